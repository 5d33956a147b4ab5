#include "takorin/analyzer/rome.h"

#include "platform/graphics.h"
#include "takorin/screen/box256.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"

#include <initializer_list>

namespace takorin {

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

// One edge of a moulding, from left to right on row y.
struct Edge {
    int left, right, y;
};

// A moulding of the entablature: three edges, the ends slanting from the top edge's ends
// down to the feet on the bottom edge's row; the upper band filled with `upper` and the
// lower with `lower`, both found at x = fill_x.
void moulding(Edge top, Edge middle, Edge bottom, int foot_left, int foot_right, int fill_x,
              int upper, int lower) {
    setcolor(BLACK);
    for (const Edge& e : {top, middle, bottom}) line(e.left, e.y, e.right, e.y);
    line(top.left, top.y, foot_left, bottom.y);
    line(top.right, top.y, foot_right, bottom.y);
    fill(upper, fill_x, top.y + 1);
    fill(lower, fill_x, middle.y + 1);
}

// The flutes of a shaft: black dividers 5 apart from x = first, the 2nd, 4th, 5th and 7th
// flute lit, the strips at either edge shaded; the rest keep the background pattern.
void flutes(int first) {
    setcolor(BLACK);
    for (int i = 0; i < 9; ++i) line(first + 5 * i, 363, first + 5 * i, 139);
    for (int flute : {2, 4, 5, 7}) fill(WHITE, first + 5 * flute - 3, 200);
    fill(DARKGRAY, first - 3, 200);
    fill(DARKGRAY, first + 42, 200);
}

// The left and right edges of a part of a column.
struct Span {
    int16_t left, right;
};

// A collar or the top of a base: a black outline with a stub on either side, dark grey
// inside up to fill_right.
void ring(Span s, int16_t fill_right, int16_t top, int16_t bottom) {
    setcolor(BLACK);
    rectangle(s.left, top, s.right, bottom);
    line(s.left - 1, top + 1, s.left - 1, bottom - 1);
    line(s.right + 1, top + 1, s.right + 1, bottom - 1);
    boxfill(static_cast<int16_t>(s.left + 1), static_cast<int16_t>(top + 1), fill_right,
            static_cast<int16_t>(bottom - 1), DARKGRAY);
}

// The two columns are alike but for a pixel here and there.
struct Column {
    Span abacus, capital, collar;
    int16_t collar_fill_right;
    Span shaft;
    int16_t shaft_bottom, first_flute;
    Span base, plinth, pedestal;
    int16_t pedestal_dither_top;
};
constexpr Column left_column = {{26, 79}, {18, 87}, {26, 80}, 79,       {28, 78}, 364,
                                33,       {18, 88}, {6, 101}, {14, 95}, 393};
constexpr Column right_column = {{555, 609}, {547, 616}, {554, 609}, 609,        {556, 607}, 363,
                                 562,        {548, 617}, {537, 630}, {543, 624}, 394};

// A column from its capital down to its pedestal with the magenta panel.
void column(const Column& c) {
    boxfill(c.abacus.left, 105, c.abacus.right, 117, DARKGRAY);
    setcolor(BLACK);
    rectangle(c.abacus.left, 105, c.abacus.right, 117);
    rectangle(c.capital.left, 117, c.capital.right, 130);
    bands(static_cast<int16_t>(c.capital.left + 1), 118, 129, c.capital.right);

    ring(c.collar, c.collar_fill_right, 131, 139);
    setcolor(BLACK);
    rectangle(c.shaft.left, 139, c.shaft.right, c.shaft_bottom);
    flutes(c.first_flute);

    ring(c.collar, c.collar_fill_right, 364, 371);
    rectangle(c.base.left, 372, c.base.right, 384);
    bands(static_cast<int16_t>(c.base.left + 1), 373, 383, c.base.right);

    rectangle(c.plinth.left, 384, c.plinth.right, 392);
    boxfill(static_cast<int16_t>(c.plinth.left + 1), 385, static_cast<int16_t>(c.plinth.right - 1),
            391, DARKGRAY);
    const Span p = c.pedestal;
    rectangle(p.left, 393, p.right, 471);
    box256(static_cast<int16_t>(p.left + 1), c.pedestal_dither_top, p.right, 470, CYAN, LIGHTGRAY);
    boxoff(static_cast<int16_t>(p.left + 9), 404, 63, 57);
    boxfill(static_cast<int16_t>(p.left + 10), 405, static_cast<int16_t>(p.left + 71), 460,
            MAGENTA);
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
    moulding({193, 438, 52}, {197, 435, 59}, {199, 433, 63}, 199, 433, 215, DARKGRAY, WHITE);

    // 5. frieze
    setcolor(BLACK);
    rectangle(204, 63, 427, 89);
    for (int stripe = 0; stripe < 4; ++stripe) {
        setcolor(stripe % 2 == 0 ? WHITE : BLACK);
        line(205, 68 + 5 * stripe, 426, 68 + 5 * stripe);
    }

    // 6. beam
    moulding({9, 624, 89}, {21, 612, 101}, {26, 609, 105}, 25, 608, 25, BLACK, WHITE);

    // 7. boss
    setcolor(DARKGRAY);
    circle(316, 88, 12);
    circle(316, 88, 5);
    fill(LIGHTGRAY, 316, 88, DARKGRAY);
    fill(LIGHTGRAY, 316, 82, DARKGRAY);
    setcolor(WHITE);
    circle(317, 88, 12);
    circle(317, 88, 5);

    // 8. the columns
    column(left_column);
    column(right_column);

    // 9. feet
    setcolor(BLACK);
    line(24, 479, 24, 472);
    line(615, 472, 615, 479);

    // 10. blue ground
    setfillstyle(SOLID_FILL, BLUE);
    floodfill(0, 0, BLACK);

    // 11. centre panel
    boxfill(90, 133, 545, 364, BLACK);
    boxoff(89, 133, 457, 233);
}

} // namespace takorin
