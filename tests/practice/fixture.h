// Run directories with lessons the tests control, screenshots, and a fresh simulated PC
// for running the practice code in-process.
#pragma once
#include "platform/graphics.h"
#include "platform/sim/sim.h"
#include "support/machine.h"
#include "support/runner.h"
#include "support/screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fixture {

namespace fs = std::filesystem;
using test_sim::keys;

// Lessons written into every run directory (catalogue index, file):
// 0 "01trthai.txt": "ฟ2ฟห" / "หห" / "กก" (Thai, so practice starts in Thai)
// 25 "01tr_eng.txt": "abc" / "def" / "ghi"
// 30 "06tr_eng.txt" and 49 "25tr_eng.txt": the one line "ab"
constexpr uint8_t THAI = 0, ENGLISH = 25, ONE_LINE = 30, LAST = 49;

// A run directory: the delivered data, the font, the lessons above and a settings file
// with the lesson and the sound byte.
fs::path stage(const std::string& name, uint8_t lesson, bool sound = true);
// build/tests/practice/shots/NAME, where the pictures of a scenario are kept for looking.
fs::path shots(const std::string& name);
// takorin-sim in dir with its shots going to shots(name).
runner::Result run(const fs::path& dir, const std::string& name, const std::string& script,
                   const std::string& args = "");
sim::Screen shot(const std::string& name, const std::string& shot_name);

// One scripted run: a run directory staged as NAME, takorin-sim run on it with the
// script; its result and its shots by name.
struct Scenario {
    std::string name;
    fs::path dir;
    runner::Result result;
    sim::Screen shot(const std::string& shot_name) const { return fixture::shot(name, shot_name); }
};
Scenario play(const std::string& name, const std::string& script, uint8_t lesson = ENGLISH);
std::vector<uint8_t> settings_file(const fs::path& dir);

// The screen s with `draw` done over it (graphics started afresh when they are not on):
// drawing the expected element over a screen that already shows it changes nothing.
sim::Screen drawn_over(const sim::Screen& s, const std::function<void()>& draw);

// A countdown digit as every change draws it: frame, all segments grey, the digit red.
void countdown_digit(int16_t x, int16_t value);

// In-process runs: a fresh machine and program state, the current directory staged.
class Practice : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh machine and program state (the run directory stays).
    void fresh();
    void settings(uint8_t lesson, bool sound = true);
    // The practice screen as start-up leaves it (help closed), without the loop.
    void practice_screen();
    // The whole program with the script; its exit status (0 when main1 returned).
    int run_main(const std::string& script);
    void save_png(const std::string& name) const;

    fs::path dir;

  private:
    fs::path home;
};

} // namespace fixture
