// Eyes, star, chevron and face.
#include "platform/console.h"
#include "takorin/screen/ornaments.h"
#include "takorin/screen/raster.h"
#include "toolkit.h"

using namespace takorin;

namespace {

using namespace toolkit_test;
using Ornaments = Screen;

constexpr int EX = 232, EY = 129; // the eye of the practice screen

std::vector<uint8_t> eyes_area() {
    return area(EX - 8, EY - 10, EX + 24, EY + 10);
}

std::vector<uint8_t> fresh_eyes(int16_t estat) {
    boxfill(EX - 12, EY - 12, EX + 28, EY + 12, LIGHTGRAY);
    eye(EX, EY, estat);
    return eyes_area();
}

TEST_F(Ornaments, EyesGlanceWithoutTraces) {
    const auto left = fresh_eyes(1);
    const auto right = fresh_eyes(0);
    EXPECT_NE(left, right);
    // Looking left, the left part of each pupil is black and the right of the eye white.
    fresh_eyes(1);
    for (int x : {EX, EX + 16}) {
        EXPECT_EQ(vga::get_pixel(x - 3, EY + 3), BLACK);
        EXPECT_EQ(vga::get_pixel(x + 3, EY + 3), WHITE);
        EXPECT_EQ(vga::get_pixel(x + 2, EY - 4), WHITE);
    }
    // 1, 0, 1 and 0, 1, 0 on one spot look like a single call.
    boxfill(EX - 12, EY - 12, EX + 28, EY + 12, LIGHTGRAY);
    eye(EX, EY, 1);
    eye(EX, EY, 0);
    for (int x : {EX, EX + 16}) {
        EXPECT_EQ(vga::get_pixel(x + 3, EY + 3), BLACK);
        EXPECT_EQ(vga::get_pixel(x - 3, EY + 3), WHITE);
    }
    EXPECT_EQ(eyes_area(), right);
    eye(EX, EY, 1);
    EXPECT_EQ(eyes_area(), left);
    eye(EX, EY, 0);
    EXPECT_EQ(eyes_area(), right);
}

// Takes one picture of a star while it twinkles: a scripted close during the twinkle
// runs the handler, which snaps the screen, and the run ends there.
sim::Screen snapped;
void snap() {
    snapped = sim::capture_screen();
}

sim::Screen star_at(int ms) {
    boxfill(280, 180, 320, 220, LIGHTGRAY);
    keys("wait " + std::to_string(ms) + "ms close");
    (void)kbhit(); // the script starts; its clock runs 20 ms
    set_close_handler(snap);
    try {
        starxy(300, 200);
        ADD_FAILURE() << "the twinkle ended before " << ms << " ms";
    } catch (const sim::Exit&) {}
    return snapped;
}

TEST_F(Ornaments, StarTwinklesAndGoes) {
    struct Phase {
        int ms;
        std::vector<std::pair<int, int>> white, grey; // offsets from the centre along an arm
    };
    const Phase phases[] = {
        {100, {{0, 0}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}}, {{3, 0}, {0, -3}}},
        {200, {{0, 0}, {4, 0}, {-4, 0}, {0, 4}, {0, -4}, {1, 0}}, {{5, 0}, {1, 1}}},
        {300,
         {{0, 0}, {3, 0}, {4, 0}, {-3, 0}, {0, 4}, {0, -3}},
         {{1, 0}, {2, 0}, {0, -1}, {-2, 0}}},
    };
    for (const Phase& p : phases) {
        SetUp();
        const sim::Screen s = star_at(p.ms + 20);
        for (auto [dx, dy] : p.white)
            EXPECT_EQ(at(s, 300 + dx, 200 + dy), WHITE) << p.ms << " ms " << dx << "," << dy;
        for (auto [dx, dy] : p.grey)
            EXPECT_EQ(at(s, 300 + dx, 200 + dy), LIGHTGRAY) << p.ms << " ms " << dx << "," << dy;
    }
    SetUp();
    boxfill(280, 180, 320, 220, LIGHTGRAY);
    const auto window = area(280, 180, 320, 220);
    const int64_t start = sim::elapsed_ms();
    starxy(300, 200);
    EXPECT_EQ(sim::elapsed_ms() - start, 400);
    EXPECT_EQ(area(280, 180, 320, 220), window);
}

TEST_F(Ornaments, ChevronRotatesItsColours) {
    // The middle of each triangle's own part, phase by phase.
    const int expected[3][3] = {{LIGHTBLUE, LIGHTCYAN, WHITE},
                                {WHITE, LIGHTBLUE, LIGHTCYAN},
                                {LIGHTCYAN, WHITE, LIGHTBLUE}};
    fill_screen(LIGHTGRAY);
    for (int16_t phase = 1; phase <= 3; ++phase) {
        arrow1(200, 100, phase);
        EXPECT_EQ(vga::get_pixel(202, 105), expected[phase - 1][0]) << phase;
        EXPECT_EQ(vga::get_pixel(208, 105), expected[phase - 1][1]) << phase;
        EXPECT_EQ(vga::get_pixel(214, 105), expected[phase - 1][2]) << phase;
        EXPECT_EQ(vga::get_pixel(221, 105), expected[phase - 1][2]) << phase; // the tip
        EXPECT_EQ(vga::get_pixel(222, 105), LIGHTGRAY) << phase;
        EXPECT_EQ(vga::get_pixel(199, 105), LIGHTGRAY) << phase;
        EXPECT_EQ(vga::get_pixel(214, 100), LIGHTGRAY) << phase;
    }
    // A phase looks the same whatever other phase was shown before. (The menu never shows
    // one phase twice running: the fill seeds would then lie on the triangles' own colour.)
    for (int16_t phase = 1; phase <= 3; ++phase) {
        fill_screen(LIGHTGRAY);
        arrow1(200, 100, phase);
        const auto fresh = area(195, 95, 230, 115);
        for (int16_t before = 1; before <= 3; ++before) {
            if (before == phase) continue;
            arrow1(200, 100, before);
            arrow1(200, 100, phase);
            EXPECT_EQ(area(195, 95, 230, 115), fresh) << phase << " after " << before;
        }
    }
}

TEST_F(Ornaments, FacesSmileAndFrownOverEachOther) {
    fill_screen(LIGHTGRAY);
    face1(100, 100, 1);
    const auto smile = area(88, 88, 112, 112);
    EXPECT_EQ(vga::get_pixel(100, 100 + 6), DARKGRAY); // the bottom of the smile
    EXPECT_EQ(vga::get_pixel(100, 100 + 1), YELLOW);
    EXPECT_EQ(vga::get_pixel(100 - 4, 100 - 3), DARKGRAY); // an eye
    EXPECT_EQ(vga::get_pixel(100 + 10, 100), BLACK);
    EXPECT_EQ(vga::get_pixel(100 + 5, 100 - 5), YELLOW);
    fill_screen(LIGHTGRAY);
    face1(100, 100, 2);
    const auto frown = area(88, 88, 112, 112);
    EXPECT_EQ(vga::get_pixel(100, 100 + 1), DARKGRAY); // the top of the frown
    EXPECT_EQ(vga::get_pixel(100, 100 + 6), YELLOW);
    face1(100, 100, 1);
    EXPECT_EQ(area(88, 88, 112, 112), smile);
    face1(100, 100, 2);
    EXPECT_EQ(area(88, 88, 112, 112), frown);
    const sim::Screen before = sim::capture_screen();
    for (int16_t n : {int16_t{0}, int16_t{3}, int16_t{-1}}) {
        EXPECT_EQ(face1(100, 100, n), 0);
        EXPECT_EQ(sim::capture_screen(), before) << n;
    }
}

} // namespace
