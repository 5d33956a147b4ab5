// Where a lesson line ends on the practice screen: the model line drawn in the big face from
// x 30 by the glyph engine with the real font, as the practice screen draws it.
#pragma once
#include "tools/lesson/lesson_text.h"

#include <cstdint>
#include <string>
#include <vector>

// The font for the lesson file at lesson_path: `option` when given, else takorin.fon in the
// lesson's folder, else the font delivered in the source tree.
std::string font_for(const std::string& lesson_path, const std::string& option);

// Reads both faces of a font file for the measuring; false with a message when it cannot.
bool load_lesson_font(const std::string& path, std::string& error);

// The first character of a line whose glyph would start at x 550 or beyond, where the
// practice screen neither shows nor takes it; column 0 when the whole line fits.
struct Overflow {
    int column = 0;
    int16_t x = 0;
};
Overflow line_overflow(const LessonLine& line);

// A warning for every line that does not fit. Needs a loaded font.
void check_widths(const std::vector<LessonLine>& lines, std::vector<Finding>& findings);
