// Lesson texts: the teacher's UTF-8 on one side, lesson files in the Thai code on the other,
// and the checks that tell whether every line can be practised as it is written.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One lesson line in the Thai code, without its line end.
using LessonLine = std::vector<uint8_t>;

struct Finding {
    int line = 0;       // 1-based
    int column = 0;     // 1-based, in characters; 0 when it concerns the line as a whole
    bool error = false; // errors stop encode; warnings only make check fail
    std::string text;
};

struct Lesson {
    std::vector<LessonLine> lines;
    std::vector<Finding> findings;
};

// UTF-8 text with LF or CR LF line ends (a leading BOM is dropped) in the Thai code. A
// character the Thai code has no place for, and a byte that is not UTF-8, are errors.
Lesson encode_text(std::string_view utf8);

// The lines of a lesson file, with findings about its line ends and about bytes that stand
// for no character.
Lesson parse_file(const std::vector<uint8_t>& bytes);

// The limits of the program on a lesson file's bytes: an empty lesson has nothing to
// practise, and one of 65535 bytes or more is refused by the program as too large.
void check_size(const std::vector<uint8_t>& bytes, std::vector<Finding>& findings);

// The bytes of a lesson file: every line followed by CR LF.
std::vector<uint8_t> lesson_bytes(const std::vector<LessonLine>& lines);

// A lesson file as UTF-8 with LF line ends; a byte with no character becomes U+FFFD and a
// finding.
std::string decode_file(const std::vector<uint8_t>& bytes, std::vector<Finding>& findings);

// What the learner could not type or would see misplaced: a mark with no base character
// before it, characters no key gives, empty lines.
void check_lines(const std::vector<LessonLine>& lines, std::vector<Finding>& findings);

// "FILE:LINE:COLUMN: error: TEXT" (no column for a finding about a whole line).
std::string format_finding(const std::string& file, const Finding& f);

// Appends the UTF-8 form of cp.
void append_utf8(std::string& out, char32_t cp);

// A message formatted as printf formats it. Messages with a word the optimiser could cut are
// formatted rather than joined with +: a short literal joined to a string may be stored in
// the code in 8-byte pieces, which lintian reads as misspelt words ("characte").
std::string worded(const char* format, ...) __attribute__((format(printf, 1, 2)));
