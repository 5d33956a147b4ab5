// The column-frame backdrop.
#include "takorin/analyzer/rome.h"
#include "toolkit.h"

using namespace takorin;

namespace {

using namespace toolkit_test;
using Rome = Screen;

// Everything rome paints: all but column 639, which none of its boxes reaches.
std::vector<uint8_t> backdrop() {
    return area(0, 0, 638, 479);
}

// Both corners are inclusive. A failed ASSERT leaves only this helper, so each bad rectangle gives
// one message and the caller carries on with its other checks.
void expect_rect(int x1, int y1, int x2, int y2, int color, const char* what) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            ASSERT_EQ(vga::get_pixel(x, y), color) << what << " at " << x << "," << y;
}

// Odd x + y must be light grey and even cyan: (35, 200) sums to 235, so light grey. One point
// can't tell the pattern from a solid colour, so callers need points of both parities.
bool dithered(int x, int y) {
    const int expected = (x + y) % 2 ? LIGHTGRAY : CYAN;
    return vga::get_pixel(x, y) == expected;
}

void expect_facade() {
    expect_rect(90, 134, 545, 364, BLACK, "centre panel");
    // The two pedestal panels are the same size, 529 pixels apart: 24 + 529 = 553 and 85 + 529 =
    // 614. The "left panel frame" samples below lie one pixel outside this rectangle, at 24 - 1,
    // 405 - 1 and at 85 + 1.
    expect_rect(24, 405, 85, 460, MAGENTA, "left pedestal panel");
    expect_rect(553, 405, 614, 460, MAGENTA, "right pedestal panel");
    struct Pixel {
        int x, y, color;
        const char* what;
    };
    const Pixel pixels[] = {
        {5, 5, BLUE, "ground"},
        {5, 300, BLUE, "ground beside a column"},
        {5, 475, BLUE, "ground left of a foot"},
        {630, 475, BLUE, "ground right of a foot"},
        {600, 20, BLUE, "ground at the top right"},
        {300, 12, DARKGRAY, "cornice"},
        {300, 6, WHITE, "cornice top"},
        {300, 55, DARKGRAY, "ledge"},
        {300, 61, WHITE, "ledge step"},
        {300, 68, WHITE, "frieze stripe"},
        {300, 73, BLACK, "frieze stripe"},
        {100, 95, BLACK, "beam"},
        {100, 103, WHITE, "beam edge"},
        {316, 88, LIGHTGRAY, "boss"},
        {310, 82, LIGHTGRAY, "boss ring"},
        {50, 110, DARKGRAY, "left capital"},
        {50, 125, LIGHTBLUE, "left capital band"},
        {35, 125, BLUE, "left capital band"},
        {40, 200, WHITE, "left lit flute"},
        {30, 200, DARKGRAY, "left shaded flute"},
        {75, 200, DARKGRAY, "left shaded flute"},
        {570, 200, WHITE, "right lit flute"},
        {560, 200, DARKGRAY, "right shaded flute"},
        {50, 135, DARKGRAY, "left collar"},
        {50, 368, DARKGRAY, "left base"},
        {50, 388, DARKGRAY, "left plinth"},
        {580, 388, DARKGRAY, "right plinth"},
        {580, 125, LIGHTBLUE, "right capital band"},
        {580, 378, LIGHTBLUE, "right base band"},
        {28, 200, BLACK, "left shaft outline"},
        {14, 430, BLACK, "left pedestal outline"},
        {624, 430, BLACK, "right pedestal outline"},
        {23, 404, WHITE, "left panel frame"},
        {86, 430, BLACK, "left panel frame"},
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(vga::get_pixel(p.x, p.y), p.color) << p.what << " at " << p.x << "," << p.y;
    // Enclosed dithered areas keep the pattern: the unfilled flutes, the title panel, the
    // frieze, the pedestals around their panels, and the ground between the columns, which
    // the beam, the columns and the feet close off.
    for (auto [x, y] : {std::pair{35, 200},
                        {45, 250},
                        {60, 300},
                        {70, 200},
                        {565, 200},
                        {575, 250},
                        {300, 30},
                        {300, 65},
                        {18, 430},
                        {90, 430},
                        {548, 430},
                        {150, 120},
                        {300, 470},
                        {85, 250},
                        {550, 250},
                        {30, 475},
                        {610, 475}})
        EXPECT_TRUE(dithered(x, y)) << x << "," << y;
}

TEST_F(Rome, FacadeOverAnyScreen) {
    random_screen(11);
    rome();
    expect_facade();
    // Taken only after the facade checks, so the reference for the loop has already been compared
    // with fixed colours.
    const auto look = backdrop();
    EXPECT_EQ(getcolor(), BLACK);
    for (int background : {BLACK, BLUE, MAGENTA, CYAN, LIGHTGRAY, DARKGRAY, WHITE}) {
        // Sets the fixture up again for each background, so that the colour and fill style left by
        // the previous rome() don't carry over into the next.
        SetUp();
        fill_screen(static_cast<uint8_t>(background));
        rome();
        expect_facade();
        // Compares 639 * 480 pixels, which catches differences between the sampled points. Several
        // backgrounds are colours that the facade itself contains, where a fill could stop early
        // or run too far.
        EXPECT_EQ(backdrop(), look) << "over colour " << background;
    }
}

TEST_F(Rome, LeavesBlackLinesAndASolidBlueFill) {
    fill_screen(WHITE);
    rome();
    // Has to come before setcolor below, which replaces the colour rome() left.
    EXPECT_EQ(getcolor(), BLACK);
    // The fill style is solid blue: a fill now paints blue.
    setcolor(WHITE);
    // The square lies inside the black centre panel, so blue at its middle can only come from the
    // fill. The outline must be white because floodfill stops at that colour; drawn in the black
    // left by rome(), it would not hold the fill in.
    rectangle(200, 200, 220, 220);
    floodfill(210, 210, WHITE);
    EXPECT_EQ(vga::get_pixel(210, 210), BLUE);
}

} // namespace
