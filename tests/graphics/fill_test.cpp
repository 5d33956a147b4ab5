// Flood fill: the region bounded by the border colour, over any other colour; leaks
// through gaps; EMPTY_FILL paints BLACK.
#include "ink.h"

#include <array>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Expect {
    int x, y, color;
};

// The fill style, the seed and the border colour of one floodfill.
struct FillCall {
    int pattern, fill_color;
    int seed_x, seed_y, border;
};

struct FillCase {
    std::string name;
    std::function<void()> picture; // drawn before the fill
    FillCall fill;
    std::vector<Expect> after;
};

class Fill : public GraphicsTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, Paints) {
    const FillCase& c = GetParam();
    c.picture();
    setfillstyle(c.fill.pattern, c.fill.fill_color);
    floodfill(c.fill.seed_x, c.fill.seed_y, c.fill.border);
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
                 {SOLID_FILL, RED, 75, 75, WHITE},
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
                 {SOLID_FILL, RED, 75, 75, WHITE},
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
                 {SOLID_FILL, RED, 75, 75, WHITE},
                 {{60, 60, RED}, {90, 60, RED}, {70, 80, RED}, {30, 20, LIGHTGRAY}}},
        FillCase{"BorderOfAnotherColourDoesNotStopIt",
                 [] {
                     white_box();
                     setcolor(YELLOW);
                     rectangle(60, 60, 70, 70);
                 },
                 {SOLID_FILL, RED, 65, 65, WHITE},
                 {{65, 65, RED}, {60, 60, RED}, {80, 80, RED}, {50, 50, WHITE}}},
        FillCase{"EmptyFillPaintsBlack",
                 [] {
                     white_box();
                     setfillstyle(SOLID_FILL, CYAN);
                     floodfill(75, 75, WHITE);
                 },
                 {EMPTY_FILL, LIGHTGRAY, 75, 75, WHITE},
                 {{75, 75, BLACK}, {51, 99, BLACK}, {50, 50, WHITE}}},
        FillCase{"FillColourAlreadyThere",
                 [] {
                     white_box();
                     setfillstyle(SOLID_FILL, RED);
                     floodfill(75, 75, WHITE);
                 },
                 {SOLID_FILL, RED, 75, 75, WHITE},
                 {{75, 75, RED}, {49, 49, BLACK}}},
        FillCase{"FillColourIsTheBorderColour",
                 [] {
                     setcolor(MAGENTA);
                     line(130, 60, 200, 60);
                     line(200, 60, 165, 110);
                     line(165, 110, 130, 60);
                 },
                 {SOLID_FILL, MAGENTA, 165, 80, MAGENTA},
                 {{165, 80, MAGENTA}, {165, 100, MAGENTA}, {165, 120, BLACK}, {10, 10, BLACK}}},
        FillCase{"SeedOnTheBorderDoesNothing",
                 white_box,
                 {SOLID_FILL, RED, 50, 75, WHITE},
                 {{75, 75, BLACK}, {0, 0, BLACK}, {50, 75, WHITE}}},
        FillCase{"DiagonalClosesFourConnectedRegions",
                 [] {
                     white_box();
                     line(50, 50, 100, 100);
                 },
                 {SOLID_FILL, RED, 55, 90, WHITE},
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
                 {SOLID_FILL, BLUE, 0, 0, BLACK},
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

// A fill over what it painted (the lamps, on every idle step) stores nothing, so that the
// window finds no row to compare; in another colour it paints again.
TEST_F(GraphicsTest, AFillOverItselfStoresNothing) {
    setcolor(WHITE);
    rectangle(10, 10, 50, 40);
    circle(30, 25, 8); // a ring inside the frame: the region has a hole
    setfillstyle(SOLID_FILL, LIGHTRED);
    floodfill(12, 12, WHITE);
    const uint64_t painted = vga::changes.count;
    floodfill(12, 12, WHITE);
    floodfill(20, 12, WHITE);
    EXPECT_EQ(vga::changes.count, painted);
    setfillstyle(SOLID_FILL, GREEN);
    floodfill(12, 12, WHITE);
    EXPECT_GT(vga::changes.count, painted);
    EXPECT_EQ(getpixel(12, 12), GREEN);
    EXPECT_EQ(getpixel(30, 25), BLACK); // inside the ring
}

// The same fills again and again (as the lamps are repainted on every idle step), with the
// screen changed between them in every way it can change: each fill paints exactly what a
// fill from scratch would. Everything happens inside a frame that no change touches.
constexpr int LEFT = 70, TOP = 70, RIGHT = 230, BOTTOM = 150;
using Box = std::vector<uint8_t>;

Box box() {
    return area(LEFT, TOP, RIGHT, BOTTOM);
}

// What a fill must paint: 4-connected from the seed, up to the border colour.
Box filled(int sx, int sy, int border, uint8_t paint) {
    constexpr int W = RIGHT - LEFT + 1;
    Box px = box();
    std::vector<bool> seen(px.size());
    std::vector<std::pair<int, int>> todo{{sx - LEFT, sy - TOP}};
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        const size_t i = static_cast<size_t>(y * W + x);
        if (seen[i] || px[i] == border) continue;
        seen[i] = true;
        px[i] = paint;
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return px;
}

TEST_F(GraphicsTest, RepeatedFillsFollowEveryChangeOfTheScreen) {
    const std::array<std::pair<int, int>, 3> seeds{{{100, 100}, {140, 100}, {200, 110}}};
    setcolor(DARKGRAY);
    rectangle(LEFT, TOP, RIGHT, BOTTOM);
    circle(100, 100, 12);
    circle(140, 100, 12);
    rectangle(180, 90, 220, 130);
    std::mt19937 random(7);
    auto any = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto inside_x = [&] { return LEFT + 2 + any(RIGHT - LEFT - 3); };
    auto inside_y = [&] { return TOP + 2 + any(BOTTOM - TOP - 3); };
    for (int round = 0; round < 300; ++round) {
        switch (any(6)) {
        case 0: // a pixel, in the border colour (closing a gap) or another (opening one)
            vga::set_pixel(inside_x(), inside_y(),
                           static_cast<uint8_t>(any(2) ? DARKGRAY : any(16)));
            break;
        case 1: { // a masked write in the raster colour
            vram::set_raster_colour(static_cast<uint8_t>(any(16)));
            vram::masked_byte(
                static_cast<uint16_t>(inside_y() * vga::BYTES_PER_LINE + inside_x() / 8),
                static_cast<uint8_t>(1 << any(8)));
            break;
        }
        case 2: // a line of the graphics library
            setcolor(any(16));
            line(inside_x(), inside_y(), inside_x(), inside_y());
            break;
        default: break; // nothing: the next fill may be redundant
        }
        const auto [x, y] = seeds[static_cast<size_t>(any(3))];
        const int pattern = any(5) == 0 ? EMPTY_FILL : SOLID_FILL;
        const int colour = any(3) == 0 ? any(16) : LIGHTRED;
        if (vga::get_pixel(x, y) == DARKGRAY) continue;
        const Box want =
            filled(x, y, DARKGRAY, static_cast<uint8_t>(pattern == EMPTY_FILL ? 0 : colour));
        setfillstyle(pattern, colour);
        floodfill(x, y, DARKGRAY);
        ASSERT_EQ(box(), want) << "round " << round << ": the fill from (" << x << "," << y << ")";
    }
}

// Shapes drawn anew and filled in one of two looks, now and then disturbed (as the
// practice screen's eyes look left and right once a second): each fill, seen before or
// not, paints exactly what a fill from scratch would.
TEST_F(GraphicsTest, FillsOfAlternatingLooksFollowEveryChangeOfTheScreen) {
    setcolor(DARKGRAY);
    rectangle(LEFT, TOP, RIGHT, BOTTOM);
    std::mt19937 random(11);
    auto any = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto fill = [&](int x, int y, int border, int colour, int round) {
        const Box want = filled(x, y, border, static_cast<uint8_t>(colour));
        setfillstyle(SOLID_FILL, colour);
        floodfill(x, y, border);
        ASSERT_EQ(box(), want) << "round " << round << ": the fill from (" << x << "," << y << ")";
    };
    for (int round = 0; round < 200; ++round) {
        const int look = round % 2 == 0 ? 1 : -1;
        if (any(4) == 0) // a pixel of another colour, in the eye or just outside it
            vga::set_pixel(150 + any(20) - 10, 110 + any(24) - 12, static_cast<uint8_t>(any(16)));
        setcolor(DARKGRAY);
        ellipse(150, 110, 0, 360, 6, 8);
        fill(150 + look, 113, DARKGRAY, WHITE, round);
        setcolor(BLACK);
        circle(150 - look, 113, 2);
        fill(150 - look, 113, BLACK, BLACK, round);
    }
}

// As many fills as are remembered at once, one in a small box and the others (one colour each)
// over a box that grows and shrinks again, so that what is remembered is made again at other
// sizes, and the block of it all is packed, under the small box's too; and every fill meets
// its box again as it found it: each fill still paints exactly what a fill from scratch would.
TEST_F(GraphicsTest, ManyFillsOfChangingSizesFollowTheScreen) {
    constexpr int CX = (LEFT + RIGHT) / 2 + 10, CY = (TOP + BOTTOM) / 2, MOST_W = 60, MOST_H = 36;
    constexpr int SMALL_X = LEFT + 8, SMALL_Y = TOP + 8;
    setcolor(DARKGRAY);
    rectangle(LEFT, TOP, RIGHT, BOTTOM);
    std::mt19937 random(5);
    auto any = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto fill = [&](int x, int y, int colour, int round) {
        const Box want = filled(x, y, DARKGRAY, static_cast<uint8_t>(colour));
        setfillstyle(SOLID_FILL, colour);
        floodfill(x, y, DARKGRAY);
        ASSERT_EQ(box(), want) << "round " << round << ", colour " << colour;
    };
    for (int round = 0; round < 400; ++round) {
        const int step = round % 100 < 50 ? round % 50 : 50 - round % 50; // up, then down
        const int w = 2 + step * (MOST_W - 2) / 50, h = 2 + step * (MOST_H - 2) / 50;
        for (int y = TOP + 1; y < BOTTOM; ++y)
            for (int x = LEFT + 1; x < RIGHT; ++x) vga::set_pixel(x, y, BLACK);
        setcolor(DARKGRAY);
        rectangle(CX - w, CY - h, CX + w, CY + h);
        rectangle(SMALL_X - 5, SMALL_Y - 4, SMALL_X + 5, SMALL_Y + 4);
        fill(SMALL_X, SMALL_Y, YELLOW, round);
        const int colour = (round * 7 % 15 + 9) % 16; // every colour but the border's
        fill(CX, CY, colour, round);
        if (any(3) == 0) fill(CX, CY, colour, round); // over itself
        if (any(3) == 0) {                            // a pixel changed in the box
            vga::set_pixel(CX - w + 1 + any(2 * w - 1), CY - h + 1 + any(2 * h - 1),
                           static_cast<uint8_t>(any(16)));
            if (vga::get_pixel(CX, CY) != DARKGRAY) fill(CX, CY, colour, round);
        }
    }
}

} // namespace
