// Words a lesson never holds: a small built-in list of offensive Thai and English words, and
// a teacher's own additions.
#pragma once
#include "tools/lesson/lesson_text.h"

#include <string_view>
#include <vector>

// A pattern in the Thai code: the word itself, or with '*' at its end (the word begins with
// it) or at both ends (the word holds it). ASCII letters match in either case.
struct StopList {
    std::vector<LessonLine> patterns;
};

StopList builtin_stop_list();
// Adds the patterns of a one-a-line UTF-8 text (as word lists are read).
void add_stop_words(StopList& list, std::string_view utf8);
bool is_stopped(const StopList& list, const LessonLine& word);
