// Bevelled frames and the framed window with rivets, lit from the top right.
#pragma once
#include <cstdint>

namespace takorin {

// Frames around (x, y)-(x + size, y + high); the field inside is the caller's.
int16_t boxon(int16_t x, int16_t y, int16_t size, int16_t high);  // raised
int16_t boxoff(int16_t x, int16_t y, int16_t size, int16_t high); // sunken
// The frame (x1, y1)-(x2, y2) in `outline`, then its left edge and its bottom edge (up to
// bottom_right) again in `edge`: a label's frame, raised or sunken by the two colours.
void edged_frame(int x1, int y1, int x2, int y2, int bottom_right, int outline, int edge);
// The dark-grey outline of a square bevel: the square (x, y)-(x + size, y + size), the
// square inset by `inset` inside it and the diagonals joining their top-left and their
// bottom-right corners; then the left and bottom strips, found from (x + fill_dx,
// y + fill_dy), emptied to the background. Leaves the colour DARKGRAY and the fill empty.
void bevel_outline(int x, int y, int size, int inset, int fill_dx, int fill_dy);
// Window (xx, yy)-(xx + sx, yy + sy): light grey, bevelled border, four rivets.
int16_t winbox(int16_t xx, int16_t yy, int16_t sx, int16_t sy);

} // namespace takorin
