// Shared set-up of the screen toolkit tests: a fresh simulated PC in graphics mode and
// the screens they draw over.
#pragma once
#include "platform/graphics.h"
#include "platform/sim/sim.h"
#include "platform/vga_memory.h"
#include "support/machine.h"
#include "support/screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace toolkit_test {

using Screen = test_sim::GraphicsTest;

inline void fill_screen(uint8_t color) {
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x) vga::set_pixel(x, y, color);
}

// Every pixel a random colour: no outline or fill can rely on what lay beneath.
inline void random_screen(unsigned seed) {
    std::mt19937 gen(seed);
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x) vga::set_pixel(x, y, static_cast<uint8_t>(gen() % 16));
}

// A cluttered screen of coloured blocks, stripes and dark-grey lines, like a practice
// screen under a window.
inline void busy_screen() {
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x)
            vga::set_pixel(x, y, static_cast<uint8_t>(((x / 40) + (y / 30)) % 2 ? 3 : 7));
    std::mt19937 gen(7);
    for (int i = 0; i < 60; ++i) {
        const int x = static_cast<int>(gen() % 600), y = static_cast<int>(gen() % 450);
        const int w = static_cast<int>(gen() % 120), h = static_cast<int>(gen() % 60);
        const auto c = static_cast<uint8_t>(gen() % 16);
        for (int yy = y; yy < std::min(y + h, vga::HEIGHT); ++yy)
            for (int xx = x; xx < std::min(x + w, vga::WIDTH); ++xx) vga::set_pixel(xx, yy, c);
    }
    setcolor(DARKGRAY);
    for (int x = 0; x < 640; x += 37) line(x, 0, 639 - x, 479);
}

// Pixels of `before` outside the rectangle that are different now, as "x,y" texts.
inline std::vector<std::string> changed_outside(const sim::Screen& before, int x1, int y1, int x2,
                                                int y2) {
    std::vector<std::string> out;
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x) {
            if (x >= x1 && x <= x2 && y >= y1 && y <= y2) continue;
            if (at(before, x, y) != vga::get_pixel(x, y))
                out.push_back(std::to_string(x) + "," + std::to_string(y));
        }
    return out;
}

// The caps of the practice screen's function-key row: x, the label's extra offset, label.
struct Cap {
    int16_t xx, x;
    const char* label;
};
inline const Cap function_key_caps[] = {{94, 0, "ESC"},  {174, 4, "F1"}, {254, 4, "F9"},
                                        {334, 0, "F10"}, {414, 9, "~"},  {494, 0, "Ins"}};

// The speaker's log of a run: (ms since the machine started, Hz; 0 = off).
inline void start_sound_log() {
    test_sim::close_sound_log();
    sim::machine.sound_log = std::tmpfile();
}
inline std::vector<std::pair<long long, unsigned>> sound_log() {
    std::vector<std::pair<long long, unsigned>> out;
    std::FILE* f = sim::machine.sound_log;
    std::fflush(f);
    std::rewind(f);
    long long ms = 0;
    unsigned hz = 0;
    while (std::fscanf(f, "%lld %u", &ms, &hz) == 2) out.emplace_back(ms, hz);
    std::fseek(f, 0, SEEK_END);
    return out;
}

using test_sim::keys;

} // namespace toolkit_test
