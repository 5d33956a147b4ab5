// Seven-segment digits drawn with lines, in a cell 16 x 30 from (x, y).
#pragma once
#include <cstdint>

namespace takorin {

// Sets the colour and draws segment nn ('a' upper right, clockwise, 'g' middle).
int16_t seg7(int16_t x, int16_t y, char nn, int16_t colo1);
// Draws the lit segments of digit no (0-9); never erases, other values draw nothing.
int16_t digitalno(int16_t x, int16_t y, int16_t no, int16_t color);

} // namespace takorin
