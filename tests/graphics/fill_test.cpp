// Flood fill: the region bounded by the border colour, over any other colour; leaks
// through gaps; EMPTY_FILL paints BLACK.
#include "ink.h"

#include <functional>
#include <string>
#include <vector>

namespace {

struct Expect {
    int x, y, color;
};

struct FillCase {
    std::string name;
    std::function<void()> picture; // drawn before the fill
    int pattern, fill_color;
    int seed_x, seed_y, border;
    std::vector<Expect> after;
};

class Fill : public GraphicsTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, PaintsTheRegion) {
    const FillCase& c = GetParam();
    c.picture();
    setfillstyle(c.pattern, c.fill_color);
    floodfill(c.seed_x, c.seed_y, c.border);
    for (const Expect& e : c.after)
        EXPECT_EQ(getpixel(e.x, e.y), static_cast<unsigned>(e.color))
            << "(" << e.x << "," << e.y << ")";
}

void white_box() {
    setcolor(WHITE);
    rectangle(50, 50, 100, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, Fill,
    ::testing::Values(
        FillCase{"InsideTheBorder",
                 white_box,
                 SOLID_FILL,
                 RED,
                 75,
                 75,
                 WHITE,
                 {{75, 75, RED},
                  {51, 51, RED},
                  {99, 99, RED},
                  {50, 50, WHITE},
                  {100, 75, WHITE},
                  {49, 75, BLACK},
                  {101, 75, BLACK},
                  {0, 0, BLACK}}},
        FillCase{"LeaksThroughAGap",
                 [] {
                     white_box();
                     putpixel(100, 75, BLACK);
                 },
                 SOLID_FILL,
                 RED,
                 75,
                 75,
                 WHITE,
                 {{75, 75, RED},
                  {100, 75, RED},
                  {120, 75, RED},
                  {0, 0, RED},
                  {639, 479, RED},
                  {50, 50, WHITE}}},
        FillCase{"OverOtherColours",
                 [] {
                     white_box();
                     setcolor(YELLOW);
                     line(60, 60, 90, 60);
                     putpixel(70, 80, BLUE);
                     setcolor(LIGHTGRAY);
                     line(20, 20, 40, 20); // outside: stays
                 },
                 SOLID_FILL,
                 RED,
                 75,
                 75,
                 WHITE,
                 {{60, 60, RED}, {90, 60, RED}, {70, 80, RED}, {30, 20, LIGHTGRAY}}},
        FillCase{"BorderOfAnotherColourDoesNotStopIt",
                 [] {
                     white_box();
                     setcolor(YELLOW);
                     rectangle(60, 60, 70, 70);
                 },
                 SOLID_FILL,
                 RED,
                 65,
                 65,
                 WHITE,
                 {{65, 65, RED}, {60, 60, RED}, {80, 80, RED}, {50, 50, WHITE}}},
        FillCase{"EmptyFillPaintsBlack",
                 [] {
                     white_box();
                     setfillstyle(SOLID_FILL, CYAN);
                     floodfill(75, 75, WHITE);
                 },
                 EMPTY_FILL,
                 LIGHTGRAY,
                 75,
                 75,
                 WHITE,
                 {{75, 75, BLACK}, {51, 99, BLACK}, {50, 50, WHITE}}},
        FillCase{"FillColourAlreadyThere",
                 [] {
                     white_box();
                     setfillstyle(SOLID_FILL, RED);
                     floodfill(75, 75, WHITE);
                 },
                 SOLID_FILL,
                 RED,
                 75,
                 75,
                 WHITE,
                 {{75, 75, RED}, {49, 49, BLACK}}},
        FillCase{"FillColourIsTheBorderColour",
                 [] {
                     setcolor(MAGENTA);
                     line(130, 60, 200, 60);
                     line(200, 60, 165, 110);
                     line(165, 110, 130, 60);
                 },
                 SOLID_FILL,
                 MAGENTA,
                 165,
                 80,
                 MAGENTA,
                 {{165, 80, MAGENTA}, {165, 100, MAGENTA}, {165, 120, BLACK}, {10, 10, BLACK}}},
        FillCase{"SeedOnTheBorderDoesNothing",
                 white_box,
                 SOLID_FILL,
                 RED,
                 50,
                 75,
                 WHITE,
                 {{75, 75, BLACK}, {0, 0, BLACK}, {50, 75, WHITE}}},
        FillCase{"DiagonalLineClosesFourConnectedRegions",
                 [] {
                     white_box();
                     line(50, 50, 100, 100);
                 },
                 SOLID_FILL,
                 RED,
                 55,
                 90,
                 WHITE,
                 {{55, 90, RED}, {90, 55, BLACK}}},
        FillCase{"BlackBorderOverPatternedGround",
                 [] {
                     for (int y = 0; y < 480; y += 2) {
                         setcolor(CYAN);
                         line(0, y, 639, y);
                         setcolor(LIGHTGRAY);
                         line(0, y + 1, 639, y + 1);
                     }
                     setcolor(BLACK);
                     rectangle(10, 10, 30, 30);
                 },
                 SOLID_FILL,
                 BLUE,
                 0,
                 0,
                 BLACK,
                 {{0, 0, BLUE},
                  {0, 1, BLUE},
                  {639, 479, BLUE},
                  {20, 20, CYAN},
                  {20, 21, LIGHTGRAY},
                  {10, 10, BLACK}}}),
    [](const auto& p) { return p.param.name; });

TEST_F(GraphicsTest, FillOffTheScreenDoesNothing) {
    white_box();
    floodfill(-1, 75, WHITE);
    floodfill(75, 480, WHITE);
    EXPECT_EQ(getpixel(75, 75), BLACK);
    EXPECT_EQ(getpixel(0, 0), BLACK);
}

} // namespace
