/*
 * Draws small figures directly on the screen and keeps no state: an argument picks the look, and
 * the caller animates by calling again. The eyes, chevron and face are flood-filled, so an outline
 * in the fill's border colour has to be closed first. The star paints itself out in light grey
 * instead.
 */
#include "takorin/screen/ornaments.h"

#include "platform/console.h"
#include "platform/graphics.h"

#include <initializer_list>

namespace takorin {

int16_t eye(int16_t x, int16_t y, int16_t estat) {
    setcolor(DARKGRAY);
    ellipse(x, y, 0, 360, 6, 8);
    ellipse(x + 16, y, 0, 360, 6, 8);
    // Each look's white fill starts on the other look's pupil and so wipes it.
    const int white = estat == 1 ? 1 : -1;
    // For estat 1 the white fills start at x + 1 and x + 17, and the pupils go to x - 1 and x +
    // 15.
    const int pupil = -white;
    setfillstyle(SOLID_FILL, WHITE);
    floodfill(x + white, y + 3, DARKGRAY);
    floodfill(x + 16 + white, y + 3, DARKGRAY);
    setcolor(BLACK);
    setfillstyle(SOLID_FILL, BLACK);
    for (int cx : {x + pupil, x + 16 + pupil}) {
        circle(cx, y + 3, 2);
        floodfill(cx, y + 3, BLACK);
    }
    return 0;
}

namespace {

void cross(int x, int y, int arm) {
    line(x - arm, y, x + arm, y);
    line(x, y - arm, x, y + arm);
}

} // namespace

int16_t starxy(int16_t x, int16_t y) {
    setcolor(WHITE);
    cross(x, y, 2);
    delay(150);
    cross(x, y, 4);
    delay(100);
    setcolor(LIGHTGRAY);
    cross(x, y, 2); // the tips and the centre stay lit
    putpixel(x, y, WHITE);
    delay(150);
    cross(x, y, 4);
    return 0;
}

int16_t arrow1(int16_t x, int16_t y, int16_t nn) {
    // From phase 1 to 2 to 3, each colour moves one triangle to the right.
    static constexpr int colours[3][3] = {
        {LIGHTBLUE, LIGHTCYAN, WHITE},
        {WHITE, LIGHTBLUE, LIGHTCYAN},
        {LIGHTCYAN, WHITE, LIGHTBLUE},
    };
    if (nn < 1 || nn > 3) return 0;
    for (int k = 0; k < 3; ++k) {
        // Triangles are 9 pixels long but start 6 apart, so each covers the tip before it; that
        // tip has another colour and cannot stop the fill.
        const int c = colours[nn - 1][k], d = 6 * k;
        setcolor(c);
        line(x + d, y, x + d, y + 11);
        line(x + d, y, x + d + 9, y + 5);
        line(x + d, y + 11, x + d + 9, y + 5);
        setfillstyle(SOLID_FILL, c);
        floodfill(x + d + 2, y + 4, c);
    }
    return 0;
}

int16_t face1(int16_t x, int16_t y, int16_t n) {
    if (n != 1 && n != 2) return 0;
    setcolor(BLACK);
    circle(x, y, 10);
    setfillstyle(SOLID_FILL, YELLOW);
    setcolor(YELLOW);
    if (n == 1) {
        arc(x, y + 6, 0, 180, 5); // paints over an earlier frown
        floodfill(x + 2, y + 5, BLACK);
    } else {
        arc(x, y, 180, 0, 6); // paints over an earlier smile
        floodfill(x, y - 5, BLACK);
    }
    // Eyes and mouth are dark grey because the yellow fill stops at black: only the outline may
    // hold it in.
    setcolor(DARKGRAY);
    circle(x - 3, y - 3, 1);
    circle(x + 3, y - 3, 1);
    if (n == 1) {
        arc(x, y, 180, 0, 6);
    } else {
        arc(x, y + 6, 0, 180, 5);
    }
    return 0;
}

} // namespace takorin
