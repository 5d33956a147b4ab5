// Bevelled frames, the riveted window and the key caps.
#include "takorin/screen/keycaps.h"
#include "takorin/screen/panels.h"
#include "toolkit.h"

using namespace takorin;

namespace {

using namespace toolkit_test;
using Panels = Screen;

// Draws frames, windows and key caps on a prepared screen and checks them in two ways. Single
// pixels are compared with expected colours through expect_pixels, and whole rectangles are
// compared with an earlier drawing of the same widget. Where a widget must stay inside its bounds,
// the screen is captured first and changed_outside lists what differs beyond them. The background
// is chosen per test: a plain colour makes untouched pixels recognisable, a random or busy one
// shows up spills and leftovers.
struct Pixel {
    int x, y, color;
};

void expect_pixels(const std::vector<Pixel>& pixels) {
    for (const Pixel& p : pixels)
        EXPECT_EQ(vga::get_pixel(p.x, p.y), p.color) << "at " << p.x << "," << p.y;
}

// The bevelled frames over cyan, (243, 108) to (388, 136): each corner, the top's second
// pixel and the middle of each side, and the face, which keeps the screen's colour.
TEST_F(Panels, BevelledFrames) {
    // The last two arguments of draw are distances to the far edge, not pixel counts: 243 + 145 =
    // 388 and 108 + 28 = 136, both edges included.
    struct Frame {
        const char* what;
        int16_t (*draw)(int16_t, int16_t, int16_t, int16_t);
        uint8_t top_left, top, top_right, right, bottom_right, bottom, bottom_left, left;
    } frames[] = {
        {"raised, lit from the top right", boxon, WHITE, WHITE, WHITE, WHITE, WHITE, BLACK, BLACK,
         BLACK},
        {"sunken, its top-left corner white", boxoff, WHITE, BLACK, BLACK, BLACK, BLACK, WHITE,
         WHITE, WHITE},
    };
    for (const Frame& f : frames) {
        // expect_pixels reports only coordinates, so the trace tells which frame failed.
        SCOPED_TRACE(f.what);
        // Refilling wipes the previous frame, and the last pixel of the list needs cyan to show
        // that the face was left alone.
        fill_screen(CYAN);
        f.draw(243, 108, 145, 28);
        expect_pixels({{243, 108, f.top_left},
                       {244, 108, f.top},
                       {300, 108, f.top},
                       {388, 108, f.top_right},
                       {388, 120, f.right},
                       {388, 136, f.bottom_right},
                       {300, 136, f.bottom},
                       {243, 136, f.bottom_left},
                       {243, 120, f.left},
                       {300, 120, CYAN}});
    }
}

TEST_F(Panels, WindowBandsRivetsAndExtent) {
    random_screen(1);
    const sim::Screen before = sim::capture_screen();
    winbox(120, 95, 400, 295); // (120, 95)-(520, 390)
    EXPECT_TRUE(changed_outside(before, 120, 95, 520, 390).empty());
    // The right and bottom edges, 120 + 400 and 95 + 295; offsets from them mirror those from the
    // top-left corner.
    const int R = 520, B = 390;
    expect_pixels({
        // outlines and mitres
        {120, 95, DARKGRAY},
        {R, B, DARKGRAY},
        {127, 102, DARKGRAY},
        {R - 7, B - 7, DARKGRAY},
        {123, 98, DARKGRAY},
        {R - 3, B - 3, DARKGRAY},
        {120, 300, DARKGRAY},
        {300, B, DARKGRAY},
        // the lit upper-right half and the shaded lower-left half of the band
        {300, 98, WHITE},
        {R - 3, 240, WHITE},
        {R - 3, 100, WHITE},
        {124, 98, WHITE},
        {123, 240, BLACK},
        {300, B - 3, BLACK},
        {123, B - 3, BLACK},
        {R - 4, B - 3, BLACK},
        // the face
        {300, 240, LIGHTGRAY},
        {128, 103, LIGHTGRAY},
        {R - 8, B - 8, LIGHTGRAY},
        // rivets: the dark disc shows below the white one
        {136, 111, WHITE},
        {135, 115, DARKGRAY}, // top-left
        {R - 14, 111, WHITE},
        {R - 15, 115, DARKGRAY}, // top-right
        {R - 14, B - 18, WHITE},
        {R - 15, B - 14, DARKGRAY}, // bottom-right
        {136, B - 18, WHITE},
        {135, B - 14, DARKGRAY}, // bottom-left
    });
}

TEST_F(Panels, WindowLooksTheSameOverAnyScreen) {
    std::vector<std::vector<uint8_t>> looks;
    // -1 is no colour and selects the random screen. The three greys and white or black here are
    // also colours the window itself is drawn in, so a fill that took its limits from the pixels
    // behind it would give a different look.
    for (int background : {-1, int{BLACK}, int{DARKGRAY}, int{WHITE}, int{LIGHTGRAY}}) {
        if (background < 0) {
            random_screen(2);
        } else {
            fill_screen(static_cast<uint8_t>(background));
        }
        winbox(120, 95, 400, 295);
        looks.push_back(area(120, 95, 520, 390));
    }
    // Each look is compared with the first, the one over the random screen, so together they must
    // all be alike.
    for (size_t i = 1; i < looks.size(); ++i) EXPECT_EQ(looks[i], looks[0]) << "screen " << i;
}

TEST_F(Panels, TinyWindowDoesNotFloodTheScreenBehindIt) {
    // The first frame of the growing help window has no band: nothing may spill out of
    // the square around it that the later frames cover.
    busy_screen();
    const sim::Screen before = sim::capture_screen();
    // With width and height 0 both corners fall on (315, 290); the square allowed below reaches 20
    // pixels from there each way, 295 to 335 and 270 to 310.
    winbox(315, 290, 0, 0);
    EXPECT_TRUE(changed_outside(before, 295, 270, 335, 310).empty());
}

const auto& row = function_key_caps;

TEST_F(Panels, PressedCap) {
    fill_screen(CYAN);
    foff(94, 421, 0, "ESC");
    const int x = 94, y = 421;
    // Offsets run from 0 to 50, so a cap covers 51 by 51 pixels.
    expect_pixels({{x, y, BLACK},
                   {x + 50, y + 50, BLACK},
                   {x + 2, y + 48, BLACK},
                   {x + 3, y + 25, BLACK},
                   {x + 25, y + 47, BLACK},
                   {x + 3, y + 3, WHITE},
                   {x + 25, y + 3, WHITE},
                   {x + 47, y + 25, WHITE},
                   {x + 2, y + 2, LIGHTGRAY},
                   {x + 25, y + 2, LIGHTGRAY},
                   {x + 48, y + 25, LIGHTGRAY},
                   {x + 48, y + 48, LIGHTGRAY},
                   {x + 1, y + 25, LIGHTGRAY}});
}

TEST_F(Panels, RaisedCap) {
    fill_screen(CYAN);
    // button takes no label, which leaves the cap's centre free to be checked as plain LIGHTGRAY.
    button(94, 421);
    const int x = 94, y = 421;
    expect_pixels({{x, y, DARKGRAY},
                   {x + 50, y + 50, DARKGRAY},
                   {x + 7, y + 7, DARKGRAY},
                   {x + 43, y + 25, DARKGRAY},
                   {x + 3, y + 3, DARKGRAY},
                   {x + 3, y + 25, BLACK},
                   {x + 25, y + 47, BLACK},
                   {x + 25, y + 3, WHITE},
                   {x + 47, y + 25, WHITE},
                   {x + 25, y + 25, LIGHTGRAY}});
}

TEST_F(Panels, CapsToggleWithoutTraces) {
    for (const Cap& c : row) {
        random_screen(static_cast<unsigned>(c.xx));
        const sim::Screen before = sim::capture_screen();
        fon(c.xx, 421, c.x, c.label);
        const auto raised = area(c.xx, 421, c.xx + 50, 471);
        // Four rounds of pressing and raising must each end in the first raised picture. The check
        // that the pressed cap differs matters too: if foff drew nothing, the comparison after fon
        // would prove nothing.
        for (int i = 0; i < 4; ++i) {
            foff(c.xx, 421, c.x, c.label);
            EXPECT_NE(area(c.xx, 421, c.xx + 50, 471), raised);
            fon(c.xx, 421, c.x, c.label);
            EXPECT_EQ(area(c.xx, 421, c.xx + 50, 471), raised) << c.label << " toggle " << i;
        }
        // Checked after all nine drawings of the cap, so a spill from either state is caught.
        EXPECT_TRUE(changed_outside(before, c.xx, 421, c.xx + 50, 471).empty()) << c.label;
        // The label is drawn on the cap, in yellow.
        bool yellow = false;
        for (uint8_t p : raised) yellow = yellow || p == YELLOW;
        EXPECT_TRUE(yellow) << c.label;
    }
}

TEST_F(Panels, MenuCapIsTheF10Cap) {
    fill_screen(CYAN);
    foff(334, 421, 0, "F10");
    const auto pressed = area(334, 421, 384, 471);
    fill_screen(CYAN);
    menuoff(334, 421);
    EXPECT_EQ(area(334, 421, 384, 471), pressed);
    // This cap is raised over the pressed one, while menuon below draws on fresh cyan. Equal
    // pictures therefore also require that nothing of the pressed cap shows through. menuon takes
    // no position, so it must place itself at (334, 421).
    fon(334, 421, 0, "F10");
    const auto raised = area(334, 421, 384, 471);
    fill_screen(CYAN);
    menuon();
    EXPECT_EQ(area(334, 421, 384, 471), raised);
}

TEST_F(Panels, Scr2ChangesNothingOnThePracticeTextArea) {
    fill_screen(DARKGRAY);
    // A colour other than the expected one is set first, so that finding DARKGRAY afterwards shows
    // scr2 changed it. On a screen already DARKGRAY, anything drawn in that colour leaves no
    // visible change.
    setcolor(YELLOW);
    scr2();
    EXPECT_EQ(getcolor(), DARKGRAY);
    for (uint8_t p : sim::capture_screen()) ASSERT_EQ(p, DARKGRAY);
}

} // namespace
