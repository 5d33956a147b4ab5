// The keyboard-language sign and the sound state of the practice screen.
#include "takorin/practice/signs.h"
#include "takorin/screen/box256.h"
#include "takorin/screen/keycaps.h"
#include "takorin/screen/raster.h"
#include "toolkit.h"

using namespace takorin;

namespace {

using namespace toolkit_test;

class Signs : public Screen {
  protected:
    void SetUp() override {
        Screen::SetUp();
        sounds = SoundState{};
    }
};

// A cap drawn alone on a fresh screen, to compare with.
std::vector<uint8_t> reference_cap(bool pressed, int16_t xx, int16_t x, const char* label) {
    const sim::Screen saved = sim::capture_screen();
    if (pressed) {
        foff(xx, 421, x, label);
    } else {
        fon(xx, 421, x, label);
    }
    const auto cap = area(xx, 421, xx + 50, 471);
    for (int y = 0; y < 480; ++y)
        for (int i = 0; i < 640; ++i) vga::set_pixel(i, y, at(saved, i, y));
    return cap;
}

int count(const std::vector<uint8_t>& pixels, int color) {
    int n = 0;
    for (uint8_t p : pixels) n += p == color;
    return n;
}

TEST_F(Signs, LanguageSign) {
    for (int16_t thai : {int16_t{1}, int16_t{0}, int16_t{1}, int16_t{0}}) {
        box256(0, 0, 639, 479, CYAN, LIGHTGRAY);
        const auto cap = reference_cap(thai != 0, 414, 9, "~");
        setkeythai(thai);
        const int lit = thai ? WHITE : BLACK, shade = thai ? BLACK : WHITE;
        EXPECT_EQ(vga::get_pixel(97, 18), shade);
        EXPECT_EQ(vga::get_pixel(97, 33), shade);
        EXPECT_EQ(vga::get_pixel(67, 18), lit);
        EXPECT_EQ(vga::get_pixel(67, 25), lit);
        EXPECT_EQ(vga::get_pixel(80, 33), lit);
        const auto sign = area(68, 19, 96, 32);
        EXPECT_GT(count(sign, YELLOW), 10);
        EXPECT_EQ(count(sign, YELLOW) + count(sign, LIGHTGRAY), static_cast<int>(sign.size()));
        EXPECT_EQ(area(414, 421, 464, 471), cap);
        // The caption: lit for Thai, dithered for English, with "T/E" in red.
        const auto label = area(415, 409, 464, 418);
        EXPECT_GT(count(label, RED), 10);
        EXPECT_EQ(vga::get_pixel(416, 417), thai ? LIGHTCYAN : (416 + 417) % 2 ? LIGHTGRAY : CYAN);
    }
}

TEST_F(Signs, SettingsByteDecidesWhatTheNextSwapDraws) {
    setsound(1);
    EXPECT_EQ(sounds.sstat, 0);
    EXPECT_EQ(sounds.sound2, 0);
    setsound(0);
    EXPECT_EQ(sounds.sstat, 1);
    EXPECT_EQ(sounds.sound2, 1);
    sswapsound(); // draws the off state
    EXPECT_EQ(sounds.sstat, 1);
    EXPECT_EQ(sounds.sound2, 0);
    setsound(5);
    sswapsound(); // draws the on state
    EXPECT_EQ(sounds.sstat, 0);
    EXPECT_EQ(sounds.sound2, 1);
}

// The sound sign as the practice screen first draws it: a red ring holding a red dot.
void sound_sign() {
    boxfill(352, 65, 470, 105, BLACK);
    setcolor(LIGHTRED);
    circle(443, 79, 10);
    circle(443, 79, 5);
    setfillstyle(SOLID_FILL, LIGHTRED);
    floodfill(444, 79, LIGHTRED);
}

TEST_F(Signs, SwappingTwiceGivesBackTheFirstState) {
    box256(0, 0, 639, 479, CYAN, LIGHTGRAY);
    sound_sign();
    const auto pressed = reference_cap(true, 254, 4, "F9");
    const auto raised = reference_cap(false, 254, 4, "F9");
    setsound(1);
    sswapsound(); // on
    EXPECT_EQ(vga::get_pixel(443, 79), LIGHTRED);
    EXPECT_EQ(vga::get_pixel(440, 80), LIGHTRED); // the tick
    EXPECT_EQ(area(254, 421, 304, 471), pressed);
    EXPECT_EQ(vga::get_pixel(256, 417), LIGHTCYAN);
    const auto on = sim::capture_screen();
    sswapsound(); // off: the dot and its tick go, the ring stays
    EXPECT_EQ(sounds.sstat, 1);
    EXPECT_EQ(vga::get_pixel(443, 79), BLACK);
    EXPECT_EQ(vga::get_pixel(440, 80), BLACK);
    EXPECT_EQ(vga::get_pixel(453, 79), LIGHTRED);
    EXPECT_EQ(count(area(438, 74, 448, 84), LIGHTRED), 0);
    EXPECT_EQ(area(254, 421, 304, 471), raised);
    EXPECT_NE(vga::get_pixel(256, 417), LIGHTCYAN);
    EXPECT_GT(count(area(255, 409, 304, 418), RED), 10);
    sswapsound(); // on again
    EXPECT_EQ(sounds.sstat, 0);
    EXPECT_EQ(sim::capture_screen(), on);
}

} // namespace
