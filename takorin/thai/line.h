// Where the practice lines stand (their colours, their place in the lesson, the typing pen),
// and rin_small, with which every screen writes Thai text from that pen.
#pragma once
#include "takorin/thai/glyph.h"

#include <cstdint>

namespace takorin {

// The practice screen's lines, which a lesson's lines and a drill's are made to fit: where a
// line starts, the model line's top, the following line's, where the model and typing lines
// show nothing more, where the following line does, the pen a right key may leave and the
// line still go on, and the limit a made line's last glyph stays left of, clear of the edge.
constexpr int16_t model_x = 30;
constexpr int16_t model_y = 190;
constexpr int16_t following_y = 363;
constexpr int16_t model_limit = 550;
constexpr int16_t following_limit = 540;
constexpr int16_t typing_slack = 555;
constexpr int16_t made_line_limit = 520;

struct LineState {
    // Colours, from the settings file: typed letters, highlight and cursor; model line;
    // following line; the colour that erases the cursor.
    uint8_t foreground = 14;
    uint8_t foreground1 = 15;
    uint8_t foreground2 = 11;
    uint8_t background = 8;

    int16_t char_y = 290;               // top of the typing line
    int16_t big_pattern_line = model_y; // top of the model line's highlight

    // Offsets into the pattern buffer (32-bit; only the low 16 bits address it).
    int32_t Cur_pointer = 0;  // next character to type
    int32_t Cur_pointer1 = 0; // byte after the line end of the current model line
    int32_t Cur = 0;          // scan position while lines are drawn
    int32_t model_start = 0;  // first byte of the current model line

    // The pen of the typing line, which also draws the highlight and the recoloured model
    // glyphs; rin_small starts from it.
    Pen pen;
};
extern LineState lines;

// Writes a NUL-terminated string of the Thai code in the small face.
int16_t rin_small(const uint8_t* ch, int16_t x, int16_t y, int16_t color);
// Convenience for string literals of the Thai code.
inline int16_t rin_small(const char* ch, int16_t x, int16_t y, int16_t color) {
    return rin_small(reinterpret_cast<const uint8_t*>(ch), x, y, color);
}

} // namespace takorin
