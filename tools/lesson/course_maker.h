// The course maker: graded lessons from a key order and word lists. Each lesson uses only
// the keys taught up to it, drills its new keys first in short repeated groups, then gives
// real words that hold them, and ends with phrases and sentences; every line is in typing order,
// passes the lesson checks and fits the practice screen. The same input always makes the same
// lessons.
#pragma once
#include "tools/lesson/key_order.h"
#include "tools/lesson/lesson_text.h"
#include "tools/lesson/stop_list.h"

#include <string>
#include <vector>

struct CourseInput {
    CourseLayout layout = CourseLayout::english;
    KeyOrder order;
    std::vector<std::vector<LessonLine>> word_lists; // the words of earlier lists come first
    // Phrases and sentences, each kept whole: a lesson ends with those of the keys taught so
    // far, the last lessons of the course are mostly made of them.
    std::vector<LessonLine> phrases;
    // Running text: passages of lines, each typed whole and in order by one of the last
    // lessons, the first that has room for it and the keys it needs.
    std::vector<std::vector<LessonLine>> passages;
    StopList stop;
    int lines = 20; // lines per lesson
};

struct MadeLesson {
    std::string new_keys;           // the keys this lesson brings in
    std::vector<uint8_t> new_chars; // what they give, in the order of the keys
    std::vector<LessonLine> lines;
};

// Of a course with phrases (and of ten lessons or more), the last ones are mostly running
// text: phrases and sentences.
constexpr size_t text_lessons = 5;

// Needs a loaded font: the lines are measured with it.
std::vector<MadeLesson> make_course(const CourseInput& in);

// Whether a line may stand in a made lesson: no blank at either end, in typing order, no
// finding of the lesson checks, and its last glyph well inside the practice screen.
bool line_is_sound(const LessonLine& line);
