// A fresh simulated PC for the tests that run code in-process.
#pragma once
#include "platform/graphics.h"
#include "platform/sim/sim.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace test_sim {

// The machine as at power-on, with the program's exit thrown as sim::Exit (the test goes
// on) and its output kept off the terminal.
inline void fresh() {
    sim::reset();
    sim::machine.exit_throws = true;
    sim::machine.echo_stdout = false;
}

// Queues a key script in place of what is left of the last one; a script that does not
// parse fails the test.
inline void keys(const std::string& script) {
    std::string error;
    ASSERT_TRUE(sim::load_script(script, error)) << error;
}

// Closes the speaker's log, if a test opened one.
inline void close_sound_log() {
    if (sim::machine.sound_log) std::fclose(sim::machine.sound_log);
    sim::machine.sound_log = nullptr;
}

// A test on a fresh machine with graphics started, as the program has them after start-up.
class GraphicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fresh();
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
    }
    void TearDown() override { close_sound_log(); }
};

} // namespace test_sim
