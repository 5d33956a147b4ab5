// The about box with the makers' credit lines.
#pragma once
#include <cstdint>

namespace takorin {

// Draws the box in the window (x1 - 50, y1 - 100)-(x2 + 50, y2 + 32), waits for a key and
// returns it (0 for a function or cursor key, whose second code is consumed too).
int16_t abouttr(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

} // namespace takorin
