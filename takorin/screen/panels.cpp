#include "takorin/screen/panels.h"

#include "platform/graphics.h"
#include "takorin/screen/raster.h"

namespace takorin {

int16_t boxon(int16_t x, int16_t y, int16_t size, int16_t high) {
    const int r = x + size, b = y + high;
    setcolor(BLACK);
    rectangle(x, y, r, b);
    setcolor(WHITE);
    line(x, y, r, y);
    line(r, y, r, b);
    return 0;
}

int16_t boxoff(int16_t x, int16_t y, int16_t size, int16_t high) {
    const int r = x + size, b = y + high;
    setcolor(WHITE);
    rectangle(x, y, r, b);
    setcolor(BLACK);
    line(x + 1, y, r, y); // the top-left corner pixel stays white
    line(r, y, r, b);
    return 0;
}

void edged_frame(int x1, int y1, int x2, int y2, int bottom_right, int outline, int edge) {
    setcolor(outline);
    rectangle(x1, y1, x2, y2);
    setcolor(edge);
    line(x1, y1, x1, y2);
    line(x1, y2, bottom_right, y2);
}

void bevel_outline(int x, int y, int size, int inset, int fill_dx, int fill_dy) {
    const int r = x + size, b = y + size;
    setcolor(DARKGRAY);
    rectangle(x + inset, y + inset, r - inset, b - inset);
    rectangle(x, y, r, b);
    line(x, y, x + inset, y + inset);
    line(r, b, r - inset, b - inset);
    setfillstyle(EMPTY_FILL, LIGHTGRAY);
    floodfill(x + fill_dx, y + fill_dy, DARKGRAY);
}

namespace {

// A rivet: a dark disc partly covered by a white one above and to the right of it.
void rivet(int dx, int dy, int wx, int wy) {
    setcolor(DARKGRAY);
    circle(dx, dy, 2);
    setfillstyle(SOLID_FILL, DARKGRAY);
    floodfill(dx, dy, DARKGRAY);
    setcolor(WHITE);
    circle(wx, wy, 2);
    setfillstyle(SOLID_FILL, WHITE);
    floodfill(wx, wy, WHITE);
}

} // namespace

int16_t winbox(int16_t xx, int16_t yy, int16_t sx, int16_t sy) {
    const int r = xx + sx, b = yy + sy;
    boxfill(xx, yy, static_cast<int16_t>(r), static_cast<int16_t>(b), LIGHTGRAY);
    setcolor(DARKGRAY);
    rectangle(xx + 7, yy + 7, r - 7, b - 7);
    rectangle(xx, yy, r, b);
    line(xx, yy, xx + 7, yy + 7);
    line(r, b, r - 7, b - 7);
    // The mitres split the border band into a lit upper-right and a shaded lower-left half.
    // A window too small to have a band (the first frame of the growing help window) has
    // its fill seeds outside itself; filling there would flood the screen behind it.
    if (sx > 14 && sy > 14) {
        setfillstyle(EMPTY_FILL, LIGHTGRAY);
        floodfill(xx + 2, yy + 5, DARKGRAY);
        setfillstyle(SOLID_FILL, WHITE);
        floodfill(xx + 4, yy + 3, DARKGRAY);
    }
    rivet(xx + 15, yy + 18, xx + 16, yy + 16); // top-left
    rivet(r - 15, yy + 18, r - 14, yy + 16);   // top-right
    rivet(r - 15, b - 16, r - 14, b - 18);     // bottom-right
    rivet(xx + 15, b - 16, xx + 16, b - 18);   // bottom-left
    return 0;
}

} // namespace takorin
