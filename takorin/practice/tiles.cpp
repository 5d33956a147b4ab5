// Tiles, lamps and dialog buttons of the practice screen.
#include "platform/graphics.h"
#include "takorin/practice/tr3.h"
#include "takorin/screen/raster.h"

namespace {

// The 100 x 100 bevelled tile under the logo tiles, lit from the top right.
void bevelled_tile(int16_t x, int16_t y) {
    setcolor(WHITE);
    rectangle(x, y, x + 100, y + 100);
    setfillstyle(SOLID_FILL, WHITE);
    floodfill(x + 2, y + 2, WHITE);
    setcolor(LIGHTGRAY);
    rectangle(x + 7, y + 7, x + 93, y + 93);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    floodfill(x + 19, y + 19, LIGHTGRAY);
    setcolor(DARKGRAY);
    rectangle(x + 7, y + 7, x + 93, y + 93);
    rectangle(x, y, x + 100, y + 100);
    line(x, y, x + 7, y + 7);
    line(x + 100, y + 100, x + 93, y + 93);
    setfillstyle(EMPTY_FILL, LIGHTGRAY);
    floodfill(x + 1, y + 5, DARKGRAY);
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
    setcolor(WHITE);
    rectangle(xx, yy, xx + 40, yy + 40);
    setfillstyle(SOLID_FILL, WHITE);
    floodfill(xx + 2, yy + 2, WHITE);
    setcolor(LIGHTGRAY);
    rectangle(xx + 5, yy + 5, xx + 35, yy + 35);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    floodfill(xx + 17, yy + 17, LIGHTGRAY);
    setcolor(DARKGRAY);
    circle(xx + 20, yy + 20, 10);
    setfillstyle(SOLID_FILL, cc);
    floodfill(xx + 22, yy + 22, DARKGRAY);
    setcolor(DARKGRAY);
    rectangle(xx + 5, yy + 5, xx + 35, yy + 35);
    rectangle(xx, yy, xx + 40, yy + 40);
    line(xx, yy, xx + 5, yy + 5);
    line(xx + 40, yy + 40, xx + 35, yy + 35);
    setfillstyle(EMPTY_FILL, LIGHTGRAY);
    floodfill(xx + 8, yy + 4, DARKGRAY);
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
