// Word lists for the course maker: plain text, one word a line (several on a line, apart by
// blanks, are taken one by one), as Debian's dictionaries and a teacher's own list give them.
#pragma once
#include "tools/lesson/lesson_text.h"

#include <string_view>
#include <vector>

// The words of the text in the Thai code, each once, in the order of the text. A line with a
// character the Thai code has no place for, or that is not UTF-8, is left out whole. A
// hunspell dictionary reads as it is: its first line (the count) is a number and no word
// ends in a digit there, and the affix flags after a '/' are dropped; so is whatever follows
// a tab (the data column of `trietool ... list`).
// A line longer than word_line_limit bytes is no line of a word list and is left out too.
constexpr size_t word_line_limit = 1024;
std::vector<LessonLine> read_words(std::string_view utf8);

// The phrases of the text in the Thai code: each line one phrase, kept whole (its blanks
// made single spaces, none at either end), each once. Empty lines and lines with a
// character the Thai code has no place for are left out.
std::vector<LessonLine> read_phrases(std::string_view utf8);

// Passages of running text: lines as read_phrases reads them, an empty line between two
// passages.
std::vector<std::vector<LessonLine>> read_passages(std::string_view utf8);
