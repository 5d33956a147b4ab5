#include "takorin/analyzer/rome.h"

#include "platform/graphics.h"
#include "takorin/screen/box256.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"

#include <initializer_list>

// The fills stop at the black outlines already on the screen, and the last one, from the
// top-left corner, turns every dithered area that is not enclosed in black into solid blue:
// so the steps keep their order.

namespace {

void fill(int c, int x, int y, int border = BLACK) {
    setfillstyle(SOLID_FILL, c);
    floodfill(x, y, border);
}

// A capital or the bottom of a base: dark blue ends, blue sides, a light blue middle.
// Each patterned box ends one column short of the black rectangle around it, which keeps
// that rectangle closed.
void bands(int16_t x, int16_t y1, int16_t y2, int16_t last) {
    const int16_t c[5] = {x, static_cast<int16_t>(x + 10), static_cast<int16_t>(x + 26),
                          static_cast<int16_t>(x + 42), static_cast<int16_t>(x + 58)};
    box256(c[0], y1, c[1], y2, BLUE, DARKGRAY);
    box256(c[1], y1, c[2], y2, BLUE, BLUE);
    box256(c[2], y1, c[3], y2, LIGHTBLUE, LIGHTBLUE);
    box256(c[3], y1, c[4], y2, BLUE, BLUE);
    box256(c[4], y1, last, y2, BLUE, DARKGRAY);
}

// The flutes of a shaft: black dividers, some flutes lit, some shaded.
void flutes(int first, std::initializer_list<int> lit, std::initializer_list<int> shaded) {
    setcolor(BLACK);
    for (int i = 0; i < 9; ++i) line(first + 5 * i, 363, first + 5 * i, 139);
    for (int x : lit) fill(WHITE, x, 200);
    for (int x : shaded) fill(DARKGRAY, x, 200);
}

} // namespace

void rome() {
    // 1. background
    setbkcolor(BLACK);
    box256(0, 0, 639, 150, CYAN, LIGHTGRAY);
    box256(0, 100, 100, 400, CYAN, LIGHTGRAY);
    box256(539, 100, 639, 400, CYAN, LIGHTGRAY);
    box256(0, 360, 639, 479, CYAN, LIGHTGRAY);

    // 2. cornice
    setcolor(BLACK);
    line(204, 9, 427, 9);
    line(215, 4, 211, 8);
    line(416, 4, 420, 8);
    line(204, 9, 210, 15);
    line(427, 9, 421, 15);
    rectangle(210, 15, 421, 52);
    fill(DARKGRAY, 215, 12);
    line(215, 4, 416, 4);
    fill(WHITE, 225, 6);
    setcolor(BLACK);
    line(215, 4, 416, 4);
    line(211, 8, 419, 8);

    // 3. title panel
    boxoff(214, 20, 203, 27);

    // 4. ledge
    setcolor(BLACK);
    line(193, 52, 438, 52);
    line(197, 59, 435, 59);
    line(199, 63, 433, 63);
    line(193, 52, 199, 63);
    line(438, 52, 433, 63);
    fill(DARKGRAY, 215, 55);
    fill(WHITE, 215, 60);

    // 5. frieze
    setcolor(BLACK);
    rectangle(204, 63, 427, 89);
    for (int stripe = 0; stripe < 4; ++stripe) {
        setcolor(stripe % 2 == 0 ? WHITE : BLACK);
        line(205, 68 + 5 * stripe, 426, 68 + 5 * stripe);
    }

    // 6. beam
    setcolor(BLACK);
    line(9, 89, 624, 89);
    line(21, 101, 612, 101);
    line(26, 105, 609, 105);
    line(9, 89, 25, 105);
    line(624, 89, 608, 105);
    fill(WHITE, 25, 102);
    fill(BLACK, 25, 90);

    // 7. boss
    setcolor(DARKGRAY);
    circle(316, 88, 12);
    circle(316, 88, 5);
    fill(LIGHTGRAY, 316, 88, DARKGRAY);
    fill(LIGHTGRAY, 316, 82, DARKGRAY);
    setcolor(WHITE);
    circle(317, 88, 12);
    circle(317, 88, 5);

    // 8. left capital
    boxfill(26, 105, 79, 117, DARKGRAY);
    setcolor(BLACK);
    rectangle(26, 105, 79, 117);
    rectangle(18, 117, 87, 130);
    bands(19, 118, 129, 87);

    // 9. right capital
    boxfill(555, 105, 609, 117, DARKGRAY);
    setcolor(BLACK);
    rectangle(555, 105, 609, 117);
    rectangle(547, 117, 616, 130);
    bands(548, 118, 129, 616);

    // 10. left collar
    setcolor(BLACK);
    rectangle(26, 131, 80, 139);
    line(25, 132, 25, 138);
    line(81, 132, 81, 138);
    boxfill(27, 132, 79, 138, DARKGRAY);

    // 11. left shaft; the flutes not filled keep the background pattern
    setcolor(BLACK);
    rectangle(28, 139, 78, 364);
    flutes(33, {40, 50, 55, 65}, {30, 75});

    // 12. left base
    setcolor(BLACK);
    rectangle(26, 364, 80, 371);
    line(25, 365, 25, 370);
    line(81, 365, 81, 370);
    boxfill(27, 365, 79, 370, DARKGRAY);
    rectangle(18, 372, 88, 384);
    bands(19, 373, 383, 88);

    // 13. left plinth and pedestal
    rectangle(6, 384, 101, 392);
    boxfill(7, 385, 100, 391, DARKGRAY);
    rectangle(14, 393, 95, 471);
    box256(15, 393, 95, 470, CYAN, LIGHTGRAY);
    boxoff(23, 404, 63, 57);
    boxfill(24, 405, 85, 460, MAGENTA);

    // 14. right collar
    rectangle(554, 131, 609, 139);
    setcolor(BLACK);
    line(553, 132, 553, 138);
    line(610, 132, 610, 138);
    boxfill(555, 132, 609, 138, DARKGRAY);

    // 15. right shaft
    setcolor(BLACK);
    rectangle(556, 139, 607, 363);
    flutes(562, {570, 580, 585, 595}, {560, 605});

    // 16. right base
    setcolor(BLACK);
    rectangle(554, 364, 609, 371);
    line(553, 365, 553, 370);
    line(610, 365, 610, 370);
    boxfill(555, 365, 609, 370, DARKGRAY);
    rectangle(548, 372, 617, 384);
    bands(549, 373, 383, 617);

    // 17. right plinth and pedestal
    rectangle(537, 384, 630, 392);
    boxfill(538, 385, 629, 391, DARKGRAY);
    rectangle(543, 393, 624, 471);
    box256(544, 394, 624, 470, CYAN, LIGHTGRAY);
    boxoff(552, 404, 63, 57);
    boxfill(553, 405, 614, 460, MAGENTA);

    // 18. feet
    setcolor(BLACK);
    line(24, 479, 24, 472);
    line(615, 472, 615, 479);

    // 19. blue ground
    setfillstyle(SOLID_FILL, BLUE);
    floodfill(0, 0, BLACK);

    // 20. centre panel
    boxfill(90, 133, 545, 364, BLACK);
    boxoff(89, 133, 457, 233);
}
