// Where a lesson line ends on the practice screen: the model line drawn in the big face from
// x 30 by the glyph engine with the real font, as the practice screen draws it.
#pragma once
#include "tools/lesson/lesson_text.h"

#include <cstdint>
#include <string>
#include <vector>

// The font for the lesson file at lesson_path: `option` when given, else takorin.fon in the
// lesson's folder, else the installed one (share/takorin beside the tool's bin/, or in
// $TAKORIN_DATA_DIR).
std::string font_for(const std::string& lesson_path, const std::string& option);

// Reads both faces of a font file for the measuring; false with a message when it cannot.
// The program's own font state is not touched.
bool load_lesson_font(const std::string& path, std::string& error);

// How a line lies on the practice screen. The pen is the left x of the last base glyph.
struct LineFit {
    int16_t last_x = 0;      // the pen after the whole line: where its last glyph starts
    int cut = 0;             // first character that is neither shown nor typed, 0 if none
    int16_t cut_x = 0;       // the pen before it (550 or beyond)
    bool end_missed = false; // the last character leaves the pen at 550-555, where the
                             // practice screen does not see the line end
    bool fits() const { return cut == 0 && !end_missed; }
};
// Measured without ink; keeps the font state.
LineFit line_fit(const LessonLine& line);
// Whether the line keeps the rule of a made line (the drill's sound_line), measured in the
// lesson's font.
bool made_line_sound(const LessonLine& line);

// A warning for every line that does not fit. Needs a loaded font.
void check_widths(const std::vector<LessonLine>& lines, std::vector<Finding>& findings);
