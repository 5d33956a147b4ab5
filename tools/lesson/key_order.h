// The order in which a course teaches the keys: one step per lesson, each the keys (as on a
// US keyboard) that lesson brings in; a step without keys is a review of what came before.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class CourseLayout { kedmanee, pattachote, english };

// "kedmanee", "pattachote", "english" (any case); false for another name.
bool layout_named(const std::string& name, CourseLayout& kind);
// The name the program loads a course of this layout by: "trthai", "trpatt", "tr_eng".
const char* course_name(CourseLayout kind);
// The character a key gives in the layout (the key itself for English).
uint8_t key_char(CourseLayout kind, uint8_t key);

struct KeyOrder {
    std::vector<std::string> steps;
};

// Home row first, index fingers first, then the rows above and below, then the shifted keys,
// digits and punctuation: 25 lessons.
KeyOrder default_order(CourseLayout kind);

// A key order file: one line per lesson, the keys it brings in, written as typed on a US
// keyboard (blanks between them are ignored); an empty line is a review lesson; a line whose
// first character is '#' is a comment. A key outside the printable ASCII keys, or the grave
// accent (the language toggle), is an error; errors name their line.
bool parse_order(const std::string& text, KeyOrder& order, std::vector<std::string>& errors);
