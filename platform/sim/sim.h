// The simulated PC: a virtual clock, a key script, screenshots and logs. It runs the same
// program code as the window build.
#pragma once
#include "platform/keymap.h"
#include "platform/sim/png.h"
#include "platform/sim/script.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sim {

// Thrown instead of ending the process when a test runs the program in-process.
struct Exit {
    int status;
};

struct Machine {
    // Configuration.
    bool has_vga = true;
    bool keyboard_strip = false; // shots show the keyboard strip below the screen
    unsigned fail_alloc = 0;
    std::set<std::string> readonly;
    std::string shots_dir = ".";
    std::string final_png;
    std::FILE* sound_log = nullptr;
    int64_t start_ms = 946713600000; // 2000-01-01 08:00:00
    int64_t limit_ms = 600000;
    bool exit_throws = false; // tests: throw Exit rather than end the process
    bool echo_stdout = true;  // copy the program's standard output to ours
    // Tests: the far heap in use each time the program reads a key.
    std::vector<unsigned long>* heap_samples = nullptr;
    // What the samples leave out: memory a test knows the size of changes with what is
    // loaded (a lesson's own buffer), not with how long the program has run.
    unsigned long (*heap_not_sampled)() = nullptr;

    // State.
    int64_t now_ms = 946713600000;
    std::vector<Token> script;
    size_t pos = 0;
    std::optional<int64_t> wait_until;
    std::optional<int64_t> deadline; // set when the script is used up
    keymap::Keyboard keyboard;       // the BIOS flags and type-ahead buffer
    // A script types faster than anyone: what the full buffer has no room for waits here,
    // in order, rather than being lost. Never holds a key while the buffer has room.
    std::deque<uint16_t> typed;
    unsigned speaker_hz = 0;
    bool display_open = false;
    Screen last_screen;      // the graphics screen as it was when graphics closed
    std::string stdout_text; // everything the program wrote to standard output
    std::vector<std::string> shots_taken;
    std::string error; // the first output that could not be written
};
extern Machine machine;

// A fresh machine (display memory, graphics library, heap counter and all of the above).
void reset();
// Loads a key script; false with a message when it cannot be parsed.
bool load_script(const std::string& text, std::string& error);
// Milliseconds of virtual time since the start.
int64_t elapsed_ms();
// Finishes the run: final screenshot, logs. Returns the runner's exit status: the
// program's STATUS, or 2 (with a message) when a screenshot or log could not be written.
int finish(int status);

// The poll step in which virtual time passes while the program waits with no key.
constexpr int64_t POLL_STEP_MS = 20;

} // namespace sim
