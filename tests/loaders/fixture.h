// What the loader and practice-line tests share: a scratch current directory, data files
// written into it, a fresh machine with the program's state reset, and runs that end the
// program.
#pragma once
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/sim/sim.h"
#include "platform/vga_memory.h"
#include "support/machine.h"
#include "support/program.h"
#include "takorin/catalogue/catalogue.h"
#include "takorin/practice/lines.h"
#include "takorin/practice/signs.h"
#include "takorin/screen/raster.h"
#include "takorin/settings/settings_file.h"
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace takorin;

namespace fixture {

using Bytes = std::vector<uint8_t>;

inline void write(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
inline void write(const std::string& name, const std::string& text) {
    write(name, Bytes(text.begin(), text.end()));
}
inline Bytes read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Glyph cells of solid ink: in the big face every code is 20 pixels wide over all 40 rows,
// in the small face 10 pixels over all 24 rows, so a base glyph advances 25 and 12 pixels.
inline Bytes solid_font() {
    Bytes f(FONT_FILE_LENGTH, 0);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 256; ++c) {
            uint8_t* cell = &f[FONT_HEADER_LENGTH + (r * 256 + c) * 6];
            cell[0] = cell[1] = 0xFF;
            cell[2] = 0xF0;
        }
    const size_t small = 2 * FONT_HEADER_LENGTH + BIG_FACE_BYTES;
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 256; ++c) {
            uint8_t* cell = &f[small + (r * 256 + c) * 2];
            cell[0] = 0xFF;
            cell[1] = 0xC0;
        }
    return f;
}

// Frees what the loaders allocated and puts every module back to its start values.
inline void fresh_machine() {
    program::reset();
    test_sim::fresh();
}

// One key typed, for the program's "press any key".
inline void type_key() {
    test_sim::keys("Space");
}

// Runs f, which must end the program; returns the exit status.
inline int exit_status(const std::function<void()>& f) {
    try {
        f();
    } catch (const sim::Exit& e) { return e.status; }
    ADD_FAILURE() << "the program went on";
    return -1;
}

// The screen the program showed last: the live one, or the one at closegraph.
inline sim::Screen last_screen() {
    return sim::machine.display_open ? sim::capture_screen() : sim::machine.last_screen;
}

// A fresh graphics screen with what draw puts on it: the expected picture of a message.
// It replaces the machine's screen, so take the program's picture first.
inline sim::Screen expected_screen(const std::function<void()>& draw) {
    graphics_reset();
    vga::reset();
    vgaset();
    draw();
    sim::Screen s = sim::capture_screen();
    closegraph();
    return s;
}

// Every test runs in a scratch directory of its own, on a fresh machine.
class Scratch : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        char pattern[] = "/tmp/takorin-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
        fresh_machine();
    }
    void TearDown() override {
        fresh_machine();
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path old_, dir_;
};

} // namespace fixture
