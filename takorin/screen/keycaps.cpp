/*
 * Draws the function-key caps and their captions. The pressed and raised forms both begin by
 * refilling the whole 51 x 51 pixel square, so one can go straight over the other. The pressed cap
 * is silent; the raised one ends with a click that blocks for about 35 ms.
 */
#include "takorin/screen/keycaps.h"

#include "platform/graphics.h"
#include "takorin/screen/box256.h"
#include "takorin/screen/effects.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"

namespace takorin {

namespace {

// With the 8 x 8 font, x = 0 centres three characters: F10 covers columns xx + 13 to xx + 36. Two
// characters need x = 4.
void label(int16_t xx, int16_t yy, int16_t x, const char* ch) {
    setcolor(YELLOW);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(xx + x + 13, yy + 22, ch);
}

} // namespace

int16_t button(int16_t xx, int16_t yy) {
    boxfill(xx, yy, static_cast<int16_t>(xx + 50), static_cast<int16_t>(yy + 50), LIGHTGRAY);
    bevel_outline(xx, yy, 50, 7, 1, 5); // left and bottom strips black
    // Set after bevel_outline, which leaves the fill style empty; its diagonals keep the white out
    // of the left and bottom strips.
    setfillstyle(SOLID_FILL, WHITE);
    floodfill(xx + 12, yy + 3, DARKGRAY); // top and right strips white
    return 0;
}

int16_t foff(int16_t xx, int16_t yy, int16_t x, const char* ch) {
    boxfill(xx, yy, static_cast<int16_t>(xx + 50), static_cast<int16_t>(yy + 50), LIGHTGRAY);
    setcolor(BLACK);
    rectangle(xx, yy, xx + 50, yy + 50);
    rectangle(xx + 2, yy + 2, xx + 48, yy + 48);
    line(xx + 3, yy + 3, xx + 3, yy + 47);
    line(xx + 3, yy + 47, xx + 47, yy + 47);
    setcolor(WHITE);
    line(xx + 3, yy + 3, xx + 47, yy + 3);
    line(xx + 47, yy + 3, xx + 47, yy + 47);
    // The top and right sides of the inner outline go back into the grey.
    setcolor(LIGHTGRAY);
    line(xx + 2, yy + 2, xx + 48, yy + 2);
    line(xx + 48, yy + 2, xx + 48, yy + 48);
    label(xx, yy, x, ch);
    return 0;
}

int16_t menuoff(int16_t xx, int16_t yy) {
    return foff(xx, yy, 0, "F10");
}

int16_t fon(int16_t xx, int16_t yy, int16_t x, const char* ch) {
    button(xx, yy);
    label(xx, yy, x, ch);
    sfire1();
    return 0;
}

int16_t menuon() {
    return fon(334, 421, 0, "F10");
}

void key_captions() {
    setcolor(RED);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    // Help is ten 8-pixel characters after the start of Exit, so it begins at x 185.
    outtextxy(105, 410, "Exit      Help");
    outtextxy(259, 410, "Sound");
    outtextxy(344, 410, "Menu ");
    outtextxy(427, 410, "T/E");
}

void key_caption(int16_t x, int16_t text_x, const char* text, bool lit) {
    if (lit)
        boxfill(x, 409, static_cast<int16_t>(x + 49), 418, LIGHTCYAN);
    else
        box256(x, 409, static_cast<int16_t>(x + 49), 418, CYAN, LIGHTGRAY);
    setcolor(RED);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(text_x, 410, text);
}

void scr2(int16_t) {
    setcolor(DARKGRAY);
    line(300, 200, 301, 201);
}

} // namespace takorin
