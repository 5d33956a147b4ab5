// The current lesson: the pattern buffer with its line count, which lesson it is, and
// the per-character right and wrong counters that a lesson start clears.
#pragma once
#include <cstdint>

namespace takorin {

// Lessons must stay below this size: the typing positions are 16-bit offsets.
constexpr uint32_t lesson_size_limit = 65535;

struct LessonState {
    uint8_t* pPattern = nullptr;     // the lesson's bytes followed by one 0x1A
    uint32_t pattern_size = 0;       // bytes in pPattern, the 0x1A included
    int16_t countline = 0;           // lines still to practise
    const char* file_name = nullptr; // the lesson's name, pointing into the catalogue
    uint16_t now_file = 0;           // index 0-49 of the lesson in the catalogue
    uint16_t* pRight = nullptr;      // right keys per code, 256 counters
    uint16_t* pWrong = nullptr;      // wrong keys per expected code, 256 counters
};
extern LessonState lesson;

// The byte at offset of the pattern buffer; 0 for any offset outside it (before its
// start, or past the end marker), so that no scan can read beyond the buffer.
uint8_t pattern_at(int32_t offset);
// Whether offset lies inside the pattern buffer.
bool pattern_has(int32_t offset);

// Loads the lesson file into a new pattern buffer; ends the program when the file is
// missing, too large or memory is short.
int16_t openfile(const char* fname);
// Why the lesson file cannot be loaded, in plain words ("01trthai.txt is missing", the
// cause of a failed open, "lesson file too large: 01trthai.txt"); null when it can.
const char* lesson_problem(const char* fname);
int16_t file_n(const char* name);
// Clears the counters and counts the lesson's lines.
int16_t Init_score();
void count_line(int16_t no);
void setnowfile(int16_t now);

} // namespace takorin
