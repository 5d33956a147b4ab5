// Pictures of the toolkit's screens and widgets, written to <build>/pictures/toolkit/ to
// be looked at; each test also checks what the picture is meant to show.
#include "platform/console.h"
#include "takorin/analyzer/rome.h"
#include "takorin/screen/box256.h"
#include "takorin/screen/digits.h"
#include "takorin/screen/keycaps.h"
#include "takorin/screen/ornaments.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"
#include "takorin/settings/about.h"
#include "takorin/settings/help.h"
#include "takorin/thai/font.h"
#include "toolkit.h"

#include <filesystem>
#include <fstream>

using namespace takorin;

namespace {

using namespace toolkit_test;

const std::string dir = std::string(TAKORIN_BUILD) + "/pictures/toolkit";

// The small face from the delivered font file, when there is one; blank glyphs otherwise.
bool small_face() {
    static std::vector<uint8_t> face(12500);
    static bool loaded = [] {
        std::ifstream file(std::string(TAKORIN_DATA) + "/takorin.fon", std::ios::binary);
        if (!file) return false;
        file.seekg(2 * 598 + 61440);
        file.read(reinterpret_cast<char*>(face.data()), 12288);
        return static_cast<bool>(file);
    }();
    font.pSmall_font = face.data();
    return loaded;
}

// Writes the rectangle (x, y)-(x + w - 1, y + h - 1) of the screen enlarged `scale` times.
void save(const std::string& name, int x = 0, int y = 0, int w = 640, int h = 480, int scale = 1) {
    std::filesystem::create_directories(dir);
    const sim::Screen screen = sim::capture_screen();
    sim::Screen out;
    for (int row = 0; row < h * scale; ++row)
        for (int col = 0; col < w * scale; ++col)
            out.push_back(screen[static_cast<size_t>((y + row / scale) * 640 + x + col / scale)]);
    ASSERT_TRUE(sim::write_png(dir + "/" + name + ".png", out, w * scale, h * scale));
}

class Pictures : public Screen {
  protected:
    void SetUp() override {
        Screen::SetUp();
        small_face();
    }
};

TEST_F(Pictures, Backdrop) {
    random_screen(12);
    rome();
    save("rome");
    EXPECT_EQ(vga::get_pixel(300, 250), BLACK);
}

TEST_F(Pictures, HelpOverABusyScreen) {
    if (!small_face()) std::printf("no font file yet: the help's texts are blank\n");
    busy_screen();
    const sim::Screen before = sim::capture_screen();
    keys("Down");
    EXPECT_EQ(mainhelp(1), 0x50); // both codes of the arrow key are read
    EXPECT_EQ(kbhit(), 0);
    save("help");
    EXPECT_TRUE(changed_outside(before, 135, 110, 495, 470).empty());
}

TEST_F(Pictures, AboutBox) {
    busy_screen();
    const sim::Screen before = sim::capture_screen();
    keys("F5");
    EXPECT_EQ(abouttr(170, 140, 470, 380), 0);
    EXPECT_EQ(kbhit(), 0); // the scan code is not left behind for the practice loop
    save("about");
    // The window and the captions above the function-key row, nothing else.
    std::vector<std::string> outside;
    for (const std::string& p : changed_outside(before, 120, 40, 520, 412)) {
        const int x = std::stoi(p), y = std::stoi(p.substr(p.find(',') + 1));
        if (!(y >= 408 && y <= 419 && x >= 94 && x <= 543)) outside.push_back(p);
    }
    EXPECT_TRUE(outside.empty()) << outside.front();
    EXPECT_EQ(vga::get_pixel(120, 40), DARKGRAY);
    EXPECT_EQ(vga::get_pixel(520, 412), DARKGRAY);
    EXPECT_EQ(vga::get_pixel(300, 43), WHITE);
}

TEST_F(Pictures, KeyCaps) {
    box256(0, 0, 639, 479, CYAN, LIGHTGRAY);
    for (const Cap& c : function_key_caps) {
        fon(c.xx, 150, c.x, c.label);
        foff(c.xx, 250, c.x, c.label);
        fon(c.xx, 350, c.x, c.label);
        foff(c.xx, 350, c.x, c.label);
        fon(c.xx, 350, c.x, c.label); // toggled back: the same as the top row
    }
    EXPECT_EQ(area(94, 350, 544, 400), area(94, 150, 544, 200));
    save("keycaps", 84, 140, 470, 170, 2);
}

// The cell of a digit drawn alone at (0, 0) on black: what each pixel of it shows.
std::vector<uint8_t> digit_alone(int16_t n, int16_t color) {
    fill_screen(BLACK);
    digitalno(0, 0, n, color);
    return area(0, 0, 15, 29);
}

TEST_F(Pictures, Digits) {
    winbox(40, 40, 300, 80);
    for (int16_t n = 0; n <= 9; ++n) {
        const auto x = static_cast<int16_t>(60 + 27 * n);
        boxoff(static_cast<int16_t>(x - 4), 61, 23, 38);
        digitalno(x, 65, 8, LIGHTGRAY);
        digitalno(x, 65, n, LIGHTRED);
    }
    save("digits", 40, 40, 301, 81, 3);
    // In each frame the digit's segments are red and the rest of the eight grey; elsewhere
    // the frame's face shows, as it does beside the cell.
    const sim::Screen picture = sim::capture_screen();
    const std::vector<uint8_t> eight = digit_alone(8, LIGHTGRAY);
    for (int16_t n = 0; n <= 9; ++n) {
        const std::vector<uint8_t> lit = digit_alone(n, LIGHTRED);
        const int x = 60 + 27 * n;
        const uint8_t face = at(picture, x - 2, 80);
        for (int i = 0; i < 16 * 30; ++i) {
            uint8_t want = face;
            if (lit[static_cast<size_t>(i)] != BLACK)
                want = LIGHTRED;
            else if (eight[static_cast<size_t>(i)] != BLACK)
                want = LIGHTGRAY;
            ASSERT_EQ(at(picture, x + i % 16, 65 + i / 16), want)
                << "digit " << n << ", cell pixel (" << i % 16 << ", " << i / 16 << ")";
        }
    }
}

sim::Screen snapped;
void snap() {
    snapped = sim::capture_screen();
}

// The screen `ms` into a twinkle of the star at (x, y).
sim::Screen twinkle(int16_t x, int16_t y, int ms) {
    keys("wait " + std::to_string(ms + 20) + "ms close");
    (void)kbhit(); // the script's clock starts; 20 ms pass
    set_close_handler(snap);
    try {
        starxy(x, y);
    } catch (const sim::Exit&) {}
    return snapped;
}

TEST_F(Pictures, Ornaments) {
    winbox(40, 40, 360, 150);
    eye(80, 80, 1);
    eye(130, 80, 0);
    for (int16_t phase = 1; phase <= 3; ++phase)
        arrow1(static_cast<int16_t>(180 + 40 * (phase - 1)), 74, phase);
    face1(320, 80, 1);
    face1(355, 80, 2);
    // Three moments of one twinkle, side by side.
    const int16_t star_x[3] = {100, 140, 180};
    std::vector<sim::Screen> moments;
    for (int i = 0; i < 3; ++i) moments.push_back(twinkle(star_x[i], 140, 100 * (i + 1)));
    for (int i = 0; i < 3; ++i)
        for (int y = 134; y <= 146; ++y)
            for (int x = star_x[i] - 6; x <= star_x[i] + 6; ++x)
                vga::set_pixel(x, y, at(moments[static_cast<size_t>(i)], x, y));
    save("ornaments", 40, 40, 361, 151, 3);
    EXPECT_EQ(vga::get_pixel(180 + 4, 140), WHITE);
    EXPECT_EQ(vga::get_pixel(180 + 1, 140), LIGHTGRAY);
}

} // namespace
