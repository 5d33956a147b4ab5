// Starting and ending graphics, the error code, and registering the linked-in items.
#include "ink.h"

namespace {

// DETECT leaves the choice to initgraph, which writes the driver and mode it chose back through
// the pointers.
TEST(Init, DetectGivesVgaHighAndNoError) {
    sim::reset();
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHI);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_TRUE(sim::machine.display_open);
}

TEST(Init, NoDisplayIsAnErrorThatGraphresultReadsOnce) {
    sim::reset();
    sim::machine.has_vga = false;
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    // Reading the result also clears it, so the second call gives grOk. Code that needs the error
    // twice has to keep it.
    EXPECT_EQ(graphresult(), grNotDetected);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_FALSE(sim::machine.display_open);
}

TEST(Init, ClosegraphClosesTheDisplayWithItsPicture) {
    sim::reset();
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    putpixel(10, 20, YELLOW);
    closegraph();
    EXPECT_FALSE(sim::machine.display_open);
    // The size is asserted first because the next line indexes into the saved picture.
    ASSERT_EQ(sim::machine.last_screen.size(), size_t{640 * 480});
    EXPECT_EQ(at(sim::machine.last_screen, 10, 20), YELLOW);
}

// Zero or more means accepted, a negative number refused. A linked item of the wrong kind is
// refused too: a font as a driver, or a driver as a font.
TEST(Init, RegisterAcceptsOnlyTheLinkedItems) {
    sim::reset();
    EXPECT_GE(registerfarbgidriver(EGAVGA_driver_far), 0);
    EXPECT_GE(registerfarbgifont(triplex_font_far), 0);
    EXPECT_GE(registerfarbgifont(small_font_far), 0);
    static const unsigned char other[] = "something else";
    EXPECT_LT(registerfarbgidriver(other), 0);
    EXPECT_LT(registerfarbgidriver(triplex_font_far), 0);
    EXPECT_LT(registerfarbgifont(other), 0);
    EXPECT_LT(registerfarbgifont(EGAVGA_driver_far), 0);
}

// Every setting is moved off its default first, then most are checked by their effect on drawing.
TEST(Init, ResetRestoresTheDefaults) {
    sim::reset();
    setcolor(RED);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    settextstyle(TRIPLEX_FONT, VERT_DIR, 4);
    settextjustify(RIGHT_TEXT, BOTTOM_TEXT);
    setfillstyle(EMPTY_FILL, 7);
    graphics_reset();
    EXPECT_EQ(getcolor(), WHITE);
    // Thin lines, 8 x 8 text at left/top, solid white fill.
    line(10, 10, 20, 10);
    // A thick line would also light row 9.
    EXPECT_EQ(getpixel(15, 9), BLACK);
    EXPECT_EQ(textwidth("ab"), 16);
    EXPECT_EQ(textheight("ab"), 8);
    // Clears the line above, so that the ink measured next is the letter's alone.
    vga::reset();
    outtextxy(100, 100, "W");
    EXPECT_TRUE(within(ink(), {100, 100, 107, 107}));
    rectangle(200, 200, 210, 210);
    // The rectangle must be in the default WHITE to stop this fill, and a leftover EMPTY_FILL
    // would leave the centre BLACK.
    floodfill(205, 205, WHITE);
    EXPECT_EQ(getpixel(205, 205), WHITE);
}

} // namespace
