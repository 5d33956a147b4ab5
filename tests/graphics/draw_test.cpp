// Lines, rectangles, pixels and curves: end and corner pixels, thickness, arcs' quadrants
// and clipping at the screen's edges.
#include "ink.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pixel = std::pair<int, int>;

// One drawing and what it must leave on the screen. Positions are absolute screen pixels, and
// those outside the screen appear only in the drawing calls, not in the lists.
struct DrawCase {
    std::string name;
    std::function<void()> draw;
    std::vector<Pixel> lit;  // in the drawing colour
    std::vector<Pixel> dark; // untouched
    // Zero is a real expectation, used for drawings wholly off the screen, so the value for no
    // check has to be negative.
    int count = -1;          // pixels drawn, when it matters
};

class Draw : public GraphicsTest, public ::testing::WithParamInterface<DrawCase> {};

// The lists sample chosen pixels, mostly ends and their neighbours; the count then catches stray
// or missing pixels that no listed point would show.
TEST_P(Draw, LightsItsPixels) {
    const DrawCase& c = GetParam();
    setcolor(LIGHTGREEN);
    c.draw();
    for (auto [x, y] : c.lit) {
        EXPECT_EQ(getpixel(x, y), LIGHTGREEN) << "(" << x << "," << y << ")";
    }
    for (auto [x, y] : c.dark) { EXPECT_EQ(getpixel(x, y), BLACK) << "(" << x << "," << y << ")"; }
    if (c.count >= 0) { EXPECT_EQ(count_ink(), c.count); }
}

// The line style stays in force for the calls that follow, so it has to be set before the line or
// rectangle it is meant for.
void thick() {
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
}

void thick_line(int x1, int y1, int x2, int y2) {
    thick();
    line(x1, y1, x2, y2);
}

// A thin line lights one pixel for each step along its longer axis, both ends included: x 10 to 20
// gives 11, and y 10 to 30 gives 21. A thick one lights three across, so 11 steps give 33.
// Clipping leaves the visible part: x -50 to 50 keeps 0 to 50, which is 51. The thin rectangle
// counts its corners once: two rows of 11 and two columns of 4 make 30.
INSTANTIATE_TEST_SUITE_P(
    Lines, Draw,
    ::testing::Values(
        DrawCase{"ThinFlat",
                 [] { line(10, 10, 20, 10); },
                 {{10, 10}, {20, 10}},
                 {{9, 10}, {21, 10}, {15, 9}, {15, 11}},
                 11},
        DrawCase{"ThinSlopeBothWays",
                 [] {
                     // Each slope covers 11 columns with one pixel in each, so the pair makes 22;
                     // the second runs right to left.
                     line(10, 10, 20, 15);
                     line(40, 15, 30, 10);
                 },
                 {{10, 10}, {20, 15}, {40, 15}, {30, 10}},
                 {{9, 10}, {21, 15}, {29, 10}},
                 22},
        DrawCase{"ThinSteep",
                 [] { line(10, 10, 13, 30); },
                 {{10, 10}, {13, 30}},
                 {{10, 9}, {13, 31}},
                 21},
        DrawCase{"OnePoint", [] { line(5, 5, 5, 5); }, {{5, 5}}, {}, 1},
        // Level lines are made a display byte at a time: ends inside bytes, either way round.
        DrawCase{"FlatRightToLeftAcrossBytes",
                 [] { line(200, 50, 3, 50); },
                 {{3, 50}, {7, 50}, {8, 50}, {200, 50}},
                 {{2, 50}, {201, 50}, {100, 49}, {100, 51}},
                 198},
        DrawCase{"FlatWithinOneByte",
                 [] { line(13, 7, 10, 7); },
                 {{10, 7}, {13, 7}},
                 {{9, 7}, {14, 7}},
                 4},
        DrawCase{
            "FlatPastBothEdges", [] { line(700, 9, -10, 9); }, {{0, 9}, {639, 9}}, {{0, 8}}, 640},
        DrawCase{"UprightBothWaysAndClipped",
                 [] {
                     // Drawn upwards, rows 30 to 20: 11 pixels.
                     line(9, 30, 9, 20);
                     // Rows 470 to 479 are on the screen, 10 pixels; the rest is cut off.
                     line(600, 470, 600, 500);
                     // Starts above the screen, so only rows 0 to 2 remain, 3 pixels.
                     line(3, -5, 3, 2);
                 },
                 {{9, 20}, {9, 30}, {600, 470}, {600, 479}, {3, 0}, {3, 2}},
                 {{9, 19}, {9, 31}, {8, 25}, {10, 25}, {3, 3}},
                 11 + 10 + 3},
        DrawCase{"UprightBesideTheScreen",
                 [] {
                     // Columns -1 and 640 are the nearest ones off either side. Moving such a line
                     // to the edge instead of dropping it would light column 0 or 639 and break
                     // the count of 0.
                     line(-1, 10, -1, 20);
                     line(640, 10, 640, 20);
                     line(5, 480, 5, 490);
                 },
                 {},
                 {},
                 0},
        DrawCase{"FlatAboveAndBelowTheScreen",
                 [] {
                     // Rows -1 and 480 lie just outside, though the x range spans the whole width.
                     line(-5, -1, 700, -1);
                     line(-5, 480, 700, 480);
                     // Here the row is visible but the whole x range lies to the right of the
                     // screen, and in the next call to the left.
                     line(640, 5, 700, 5);
                     line(-9, 5, -1, 5);
                 },
                 {},
                 {},
                 0},
        DrawCase{"ThickFlat",
                 [] { thick_line(10, 10, 20, 10); },
                 {{10, 9}, {10, 11}, {20, 9}, {20, 11}},
                 {{10, 8}, {10, 12}, {9, 10}, {21, 10}},
                 33},
        DrawCase{"ThickSteep",
                 [] { thick_line(10, 10, 10, 20); },
                 {{9, 10}, {11, 10}, {9, 20}, {11, 20}},
                 {{8, 15}, {12, 15}, {10, 9}, {10, 21}},
                 33},
        DrawCase{"ThickDiagonal",
                 [] { thick_line(10, 10, 20, 20); },
                 {{10, 9}, {10, 11}, {20, 19}, {20, 21}},
                 {{10, 12}, {10, 8}},
                 -1},
        DrawCase{"RectangleOutlineOnly",
                 [] { rectangle(10, 10, 20, 15); },
                 {{10, 10}, {20, 10}, {20, 15}, {10, 15}, {15, 10}, {10, 12}},
                 {{15, 12}, {11, 11}, {9, 10}, {21, 15}, {10, 16}},
                 30},
        DrawCase{"RectangleThickSquareCorners",
                 [] {
                     // The thick pen reaches one pixel to each side, so the left edge at 10 covers
                     // 9 to 11 and the bottom edge at 15 covers 14 to 16. The corner (9,9) must be
                     // lit too, while (12,12) just inside stays dark.
                     thick();
                     rectangle(10, 10, 20, 15);
                 },
                 {{9, 9}, {11, 11}, {21, 9}, {21, 16}, {9, 16}, {19, 14}, {15, 9}},
                 {{12, 12}, {18, 13}, {8, 10}, {22, 15}, {15, 17}},
                 -1},
        DrawCase{
            "ClippedAtTheLeft", [] { line(-50, 100, 50, 100); }, {{0, 100}, {50, 100}}, {}, 51},
        DrawCase{"ClippedAtTheBottomRight",
                 [] { line(600, 479, 700, 479); },
                 {{600, 479}, {639, 479}},
                 {},
                 40},
        DrawCase{"RectangleAroundTheScreen", [] { rectangle(-10, -10, 700, 500); }, {}, {}, 0},
        DrawCase{"PixelsOnAndOffScreen",
                 [] {
                     putpixel(0, 0, LIGHTGREEN);
                     putpixel(639, 479, LIGHTGREEN);
                     // With 640 pixels to a row, an unchecked x of -1 or 640 would land in a
                     // neighbouring row; the count of 2 shows that neither lights anything.
                     putpixel(-1, 5, LIGHTGREEN);
                     putpixel(640, 5, LIGHTGREEN);
                     putpixel(5, 480, LIGHTGREEN);
                 },
                 {{0, 0}, {639, 479}},
                 {},
                 2},
        DrawCase{"Circle",
                 [] { circle(100, 100, 10); },
                 {{110, 100}, {90, 100}, {100, 90}, {100, 110}},
                 {{100, 100}, {111, 100}, {105, 105}},
                 -1},
        DrawCase{"EllipseFullOutline",
                 [] { ellipse(100, 100, 0, 360, 30, 10); },
                 {{130, 100}, {70, 100}, {100, 90}, {100, 110}},
                 {{100, 100}, {131, 100}, {100, 89}},
                 -1}),
    [](const auto& p) { return p.param.name; });

// Which quadrants about the centre hold ink, not counting the axes.
struct Quadrants {
    // Upper means a smaller y than the centre's, since screen rows count downwards.
    bool upper_right, upper_left, lower_left, lower_right;
    bool operator==(const Quadrants&) const = default;
};
// Lets a failed comparison print the four flags by name.
std::ostream& operator<<(std::ostream& os, const Quadrants& q) {
    return os << "UR " << q.upper_right << " UL " << q.upper_left << " LL " << q.lower_left
              << " LR " << q.lower_right;
}

// Angles are in degrees, counter-clockwise from the right: 0 to 180 is the upper half. A start
// greater than the end runs on through 360, so 180 to 0 is the lower half.
struct ArcCase {
    int start, end;
    Quadrants inked;
    // With y growing downwards, {0, -20} is the top of the circle and {0, 20} the bottom.
    std::vector<Pixel> lit; // end points on the axes, relative to the centre
};

class Arc : public GraphicsTest, public ::testing::WithParamInterface<ArcCase> {};

// Scans a box one pixel wider than the circle on each side, notes which quadrants hold ink, then
// checks the listed axis points by themselves.
TEST_P(Arc, InksItsQuadrants) {
    const ArcCase& c = GetParam();
    constexpr int cx = 200, cy = 200, r = 20;
    setcolor(YELLOW);
    arc(cx, cy, c.start, c.end, r);
    Quadrants q{};
    for (int y = cy - r - 1; y <= cy + r + 1; ++y)
        for (int x = cx - r - 1; x <= cx + r + 1; ++x) {
            // A pixel on an axis belongs to no single quadrant, and an arc that ends there would
            // otherwise seem to enter the next one.
            if (getpixel(x, y) == BLACK || x == cx || y == cy) continue;
            if (y < cy)
                (x > cx ? q.upper_right : q.upper_left) = true;
            else
                (x > cx ? q.lower_right : q.lower_left) = true;
        }
    EXPECT_EQ(q, c.inked);
    for (auto [dx, dy] : c.lit) {
        EXPECT_EQ(getpixel(cx + dx, cy + dy), YELLOW) << dx << "," << dy;
    }
    // Nothing strays off the circle.
    EXPECT_TRUE(within(ink(), {cx - r, cy - r, cx + r, cy + r}));
}

// The bottom point is at 270 degrees: 269 to 90 includes it, while 90 to 269 stops just short, so
// that case does not list it. 0 to 360 must give the full circle although both angles point the
// same way.
INSTANTIATE_TEST_SUITE_P(
    Angles, Arc,
    ::testing::Values(ArcCase{0, 180, {true, true, false, false}, {{20, 0}, {-20, 0}, {0, -20}}},
                      ArcCase{180, 0, {false, false, true, true}, {{20, 0}, {-20, 0}, {0, 20}}},
                      ArcCase{269, 90, {true, false, false, true}, {{0, -20}, {0, 20}, {20, 0}}},
                      ArcCase{90, 269, {false, true, true, false}, {{0, -20}, {-20, 0}}},
                      ArcCase{0, 360, {true, true, true, true}, {{0, -20}, {0, 20}}}));

// Ink is counted on the screen, so a pixel that both halves draw, such as the top one at 90
// degrees, counts once. A gap where the halves meet would make the sum too small.
TEST_F(GraphicsTest, HalfArcsMakeTheWholeCircle) {
    setcolor(WHITE);
    circle(300, 300, 25);
    const int whole = count_ink();
    // Clears the earlier drawing, whose pixels would otherwise fill any gap the halves leave.
    vga::reset();
    arc(300, 300, 269, 90, 25);
    arc(300, 300, 90, 269, 25);
    EXPECT_EQ(count_ink(), whole);
    vga::reset();
    arc(300, 300, 0, 180, 25);
    arc(300, 300, 180, 0, 25);
    EXPECT_EQ(count_ink(), whole);
}

// A pen three pixels wide on radius 25 covers radii 24 to 26; the dark centre shows that the
// circle is not filled.
TEST_F(GraphicsTest, ThickCircleIsWiderThanThin) {
    setcolor(WHITE);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    circle(300, 300, 25);
    for (int dx : {24, 25, 26}) EXPECT_EQ(getpixel(300 + dx, 300), WHITE) << dx;
    EXPECT_EQ(getpixel(300, 300), BLACK);
}

} // namespace
