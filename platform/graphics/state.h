// State of the graphics library, shared by its modules.
#pragma once
#include "platform/graphics.h"

#include <cstdint>
#include <cstdlib>

namespace gfx {

struct GraphicsState {
    bool open = false;
    int error = grOk; // last error, until graphresult reads it
    int color = WHITE;
    int bkcolor = BLACK;
    int thickness = NORM_WIDTH;
    int fill_pattern = SOLID_FILL;
    int fill_color = WHITE;
    int font = DEFAULT_FONT;
    int direction = HORIZ_DIR;
    int charsize = 1;
    int horiz = LEFT_TEXT;
    int vert = TOP_TEXT;
    int cp_x = 0; // current position
    int cp_y = 0;
};
extern GraphicsState graphics;

// A pixel in colour 0-15; off-screen pixels are dropped.
void plot(int x, int y, int color);
// A one-pixel-wide line in the given colour, both end points included.
void thin_line(int x1, int y1, int x2, int y2, int color);

// Bresenham from the first end point to the second, both included: PLOT(x, y) on each pixel.
template <typename Plot> void walk_line(int x1, int y1, int x2, int y2, Plot plot) {
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x1, y1);
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

} // namespace gfx
