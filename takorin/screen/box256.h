// The two-colour dither of panel backgrounds.
#pragma once
#include <cstdint>

namespace takorin {

extern const int16_t digit1[8];

// Checkerboard over columns x..endx-1 and rows y..endy: color2 where x + y is odd.
void box256(int16_t x, int16_t y, int16_t endx, int16_t endy, int16_t color1, int16_t color2);
void linex_256(int16_t y, int16_t bex, int16_t endx, int16_t color1, int16_t color2);

} // namespace takorin
