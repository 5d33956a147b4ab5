// State of the graphics library, shared by its modules.
#pragma once
#include "platform/graphics.h"

#include <cstdint>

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

} // namespace gfx
