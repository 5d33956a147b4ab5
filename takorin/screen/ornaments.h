// Small animated ornaments: eyes, a twinkling star, the menu chevron and a face.
#pragma once
#include <cstdint>

namespace takorin {

// The pair of eyes centred at (x, y) and (x + 16, y), looking left when estat is 1.
int16_t eye(int16_t x, int16_t y, int16_t estat);
// One twinkle of a star on a light grey window; blocks about 400 ms.
int16_t starxy(int16_t x, int16_t y);
// The three-triangle chevron in colour phase nn (1, 2 or 3; other phases draw nothing).
int16_t arrow1(int16_t x, int16_t y, int16_t nn);
// The face centred at (x, y): smiling for n = 1, frowning for n = 2, else nothing.
int16_t face1(int16_t x, int16_t y, int16_t n);

} // namespace takorin
