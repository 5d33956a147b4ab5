// A fresh simulated PC in a scratch directory holding copies of the delivered data, with
// the program's state reset, for running the menus and dialogs in-process.
#pragma once
#include "platform/sim/sim.h"
#include "support/machine.h"
#include "support/screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using test_sim::keys;

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Graphics on and everything Read_font loads: names, counters, faces, settings, lesson.
    void load();
    // load, then the practice screen as at start-up (its help screen closed with a key).
    void practice_screen();

    void write_file(const std::string& name, const std::string& bytes);
    std::string read_file(const std::string& name) const;
    // The settings file's seven bytes.
    void write_settings(std::vector<uint8_t> bytes);
    std::vector<uint8_t> settings_bytes() const;

    // Where screenshots of the tests go (under the build tree).
    static std::filesystem::path shots_dir();
    void save_png(const std::string& name) const;

    std::filesystem::path dir;

  private:
    std::filesystem::path home;
};
