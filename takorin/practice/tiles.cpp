// Tiles, lamps and dialog buttons of the practice screen.
#include "platform/graphics.h"
#include "takorin/practice/tr3.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"

namespace takorin {

namespace {

// A white square with a light-grey one inset in it, the light grey filled from
// (x + inner_fill, y + inner_fill): the faces of a tile before its outline.
void tile_faces(int x, int y, int size, int inset, int inner_fill) {
    setcolor(WHITE);
    rectangle(x, y, x + size, y + size);
    setfillstyle(SOLID_FILL, WHITE);
    floodfill(x + 2, y + 2, WHITE);
    setcolor(LIGHTGRAY);
    rectangle(x + inset, y + inset, x + size - inset, y + size - inset);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    floodfill(x + inner_fill, y + inner_fill, LIGHTGRAY);
}

// The 100 x 100 bevelled tile under the logo tiles, lit from the top right.
void bevelled_tile(int16_t x, int16_t y) {
    tile_faces(x, y, 100, 7, 19);
    bevel_outline(x, y, 100, 7, 1, 5);
}

} // namespace

void draw_logo(int16_t x, int16_t y, int16_t top, int16_t stroke_end) {
    bevelled_tile(x, y);
    setcolor(MAGENTA);
    triangle(x + 15, y + top, x + 85, y + top, x + 50, y + top + 60);
    setfillstyle(SOLID_FILL, MAGENTA);
    floodfill(x + 40, y + 30, MAGENTA);
    setcolor(YELLOW);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    outtextxy(x + 40, y + 25, "MOTA");
    outtextxy(x + 31, y + 35, "DorUvek");
    line(x + 50, y + 40, x + 50, y + stroke_end);
}

void triangle(int x1, int y1, int x2, int y2, int x3, int y3) {
    line(x1, y1, x2, y2);
    line(x2, y2, x3, y3);
    line(x3, y3, x1, y1);
}

int16_t trlogo(int16_t xx, int16_t yy) {
    draw_logo(xx, yy, 18, 62);
    return 0;
}

int16_t trlogo0(int16_t xx, int16_t yy) {
    bevelled_tile(xx, yy);
    boxfill(xx + 27, yy + 30, xx + 75, yy + 70, 5);
    return 0;
}

int16_t kbflag1(int16_t xx, int16_t yy, int16_t cc) {
    tile_faces(xx, yy, 40, 5, 17);
    setcolor(DARKGRAY);
    circle(xx + 20, yy + 20, 10);
    setfillstyle(SOLID_FILL, cc);
    floodfill(xx + 22, yy + 22, DARKGRAY);
    bevel_outline(xx, yy, 40, 5, 8, 4);
    return 0;
}

int16_t button1(int16_t x, int16_t y) {
    setcolor(DARKGRAY);
    line(x, y + 24, x + 50, y + 24);
    arc(x + 50, y + 12, 269, 90, 12);
    setcolor(WHITE);
    line(x, y, x + 52, y);
    arc(x, y + 12, 90, 269, 12);
    return 0;
}

} // namespace takorin
