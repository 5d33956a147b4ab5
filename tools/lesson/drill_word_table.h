// The drill of the weak keys gives only everyday words: the project's own lists of them
// (data/lessons/thai-common-words.txt, english-common-words.txt), built into the program as
// a table in the Thai code. This writes that table's source.
#pragma once
#include "tools/lesson/lesson_text.h"
#include "tools/lesson/stop_list.h"

#include <string>
#include <string_view>
#include <vector>

// The words of a list that the table keeps: each once, none of the stop list, every one in
// typing order and free of the lesson checks' findings; sorted byte by byte.
std::vector<LessonLine> table_words(std::string_view utf8, const StopList& stop);
// The C++ source of takorin/drill/common_word_table.cpp.
std::string drill_word_table_source(std::string_view thai_utf8, std::string_view english_utf8);
