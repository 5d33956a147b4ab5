// The practice lines: the model line, the typing line and the following line, and the
// judging and counting of every typed key.
#pragma once
#include "takorin/thai/line.h"

#include <cstdint>

namespace takorin {

// Judges one typed key: 0 wrong, 1 right, 2 language toggle, 3 right and the line is done.
int16_t rin_big(uint8_t ch, int8_t font);
// Shows the model line at Cur_pointer1 and the line after it; 1 when the lesson has ended.
int16_t rin_pattern0(int16_t Bfont, int16_t x1, int16_t y1, int16_t y2, int16_t color_1,
                     int16_t color_2);
// Moves on to the next line; at the end of the lesson opens the end-of-practice dialog.
void rin_pattern1(int16_t Bfont, int16_t x1, int16_t y1, int16_t y2, int16_t color1,
                  int16_t color2);
void Cur_sor(int16_t x, int16_t y, int16_t color);
int16_t trreset();
// The pen as a screen drawn over the practice finds it, and back to it when that screen
// closes; the pen's position stays as the lines left it.
Pen save_en();
void return_en(Pen saved);

} // namespace takorin
