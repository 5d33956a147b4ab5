// The backend of the simulated PC.
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/sim/sim.h"
#include "platform/vga_memory.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sim {

Machine machine;

void reset() {
    Machine fresh;
    fresh.sound_log = nullptr;
    machine = fresh;
    vga::reset();
    graphics_reset();
    heap_reset();
    set_close_handler(nullptr);
}

bool load_script(const std::string& text, std::string& error) {
    std::vector<Token> tokens;
    if (!parse_script(text, tokens, error)) return false;
    machine.script = std::move(tokens);
    machine.pos = 0;
    machine.wait_until.reset();
    machine.deadline.reset();
    return true;
}

int64_t elapsed_ms() {
    return machine.now_ms - machine.start_ms;
}

int finish(int status) {
    if (!machine.final_png.empty()) {
        const Screen screen = machine.display_open ? capture_screen() : machine.last_screen;
        if (!screen.empty() && !write_png(machine.final_png, screen) && machine.error.empty())
            machine.error = "cannot write " + machine.final_png + ": " + std::strerror(errno);
    }
    if (machine.sound_log &&
        (std::fflush(machine.sound_log) != 0 || std::ferror(machine.sound_log)) &&
        machine.error.empty())
        machine.error = "cannot write the sound log";
    std::fflush(stdout);
    if (machine.error.empty()) return status;
    // The run itself went as it went; what it was to leave behind is missing.
    std::fprintf(stderr, "takorin-sim: %s (the program ended with status %d)\n",
                 machine.error.c_str(), status);
    return 2;
}

namespace {

[[noreturn]] void end_run(int status) {
    if (machine.exit_throws) throw Exit{status};
    std::exit(finish(status));
}

// A scripted keystroke: into the buffer behind those typed before it.
void type(uint16_t stroke) {
    if (!machine.typed.empty() || !keymap::put(machine.keyboard, stroke))
        machine.typed.push_back(stroke);
}

// The key of a script token, struck with the token's Shift, Ctrl and Alt held for it alone.
std::optional<uint16_t> strike(const Token& t) {
    constexpr uint8_t held = keymap::LEFT_SHIFT | keymap::RIGHT_SHIFT | keymap::CTRL | keymap::ALT;
    keymap::Keyboard& keyboard = machine.keyboard;
    const uint8_t before = keyboard.flags;
    keyboard.flags = static_cast<uint8_t>(before | t.modifiers);
    const std::optional<uint16_t> stroke = keymap::strike(keyboard, t.key, false);
    keyboard.flags = static_cast<uint8_t>((keyboard.flags & ~held) | (before & held));
    return stroke;
}

// A keystroke leaves the buffer: the next one typed takes its place.
uint16_t take() {
    const uint16_t stroke = keymap::take(machine.keyboard);
    if (!machine.typed.empty() && keymap::put(machine.keyboard, machine.typed.front()))
        machine.typed.pop_front();
    return stroke;
}

void check_deadline() {
    if (machine.deadline && machine.now_ms >= *machine.deadline) end_run(124);
}

// Moves the script on as far as it can go at the current virtual time.
void pump() {
    while (machine.pos < machine.script.size()) {
        Token& t = machine.script[machine.pos];
        switch (t.kind) {
        case Token::Key:
            if (const std::optional<uint16_t> stroke = strike(t)) type(*stroke);
            ++machine.pos;
            break;
        case Token::Lock:
            machine.keyboard.flags = static_cast<uint8_t>(machine.keyboard.flags ^ t.lock);
            ++machine.pos;
            break;
        case Token::Bios:
            type(t.bios);
            ++machine.pos;
            break;
        case Token::Wait:
            if (!machine.wait_until) machine.wait_until = machine.now_ms + t.ms;
            if (machine.now_ms < *machine.wait_until) return;
            machine.wait_until.reset();
            ++machine.pos;
            break;
        case Token::Close:
            // The keys typed before it are read first.
            if (keymap::waiting(machine.keyboard)) return;
            ++machine.pos;
            close_requested();
        case Token::Shot: return; // taken when the program next waits for a key
        }
    }
    if (!machine.deadline) machine.deadline = machine.now_ms + machine.limit_ms;
}

// The program waits for a key with nothing typed: shots due now are taken.
void take_shots() {
    while (!keymap::waiting(machine.keyboard) && machine.pos < machine.script.size() &&
           machine.script[machine.pos].kind == Token::Shot) {
        const std::string& name = machine.script[machine.pos].name;
        const std::string path = machine.shots_dir + "/" + name + ".png";
        if (!write_png(path, capture_screen()) && machine.error.empty())
            machine.error = "cannot write " + path + ": " + std::strerror(errno);
        machine.shots_taken.push_back(name);
        ++machine.pos;
        pump();
    }
}

// Lets virtual time run to `target`, stopping at the end of a scripted wait on the way.
void run_clock_to(int64_t target) {
    pump(); // a wait the script reaches now starts now
    while (machine.now_ms < target) {
        int64_t step = target;
        if (machine.wait_until)
            step = std::min(step, std::max(*machine.wait_until, machine.now_ms));
        if (machine.deadline) step = std::min(step, std::max(*machine.deadline, machine.now_ms));
        if (step <= machine.now_ms) step = target;
        machine.now_ms = step;
        pump();
        check_deadline();
    }
    // Already at the deadline (a limit of 0): a wait for a key must end the run, not spin.
    check_deadline();
}

} // namespace
} // namespace sim

namespace backend {
using sim::machine;

bool open_display() {
    if (!machine.has_vga) return false;
    machine.display_open = true;
    return true;
}

void close_display() {
    if (machine.display_open) machine.last_screen = sim::capture_screen();
    machine.display_open = false;
}

bool has_strip() {
    return machine.keyboard_strip;
}

bool key_waiting() {
    sim::pump();
    sim::take_shots();
    if (keymap::waiting(machine.keyboard)) return true;
    sim::run_clock_to(machine.now_ms + sim::POLL_STEP_MS);
    return false;
}

uint16_t read_key() {
    for (;;) {
        sim::pump();
        sim::take_shots();
        if (keymap::waiting(machine.keyboard)) {
            const uint16_t key = sim::take();
            if (machine.heap_samples)
                machine.heap_samples->push_back(
                    heap_in_use() - (machine.heap_not_sampled ? machine.heap_not_sampled() : 0));
            return key;
        }
        // Nothing typed: the clock runs on to the next thing the script does.
        if (machine.wait_until) {
            sim::run_clock_to(*machine.wait_until);
        } else if (machine.deadline) {
            sim::run_clock_to(*machine.deadline);
        } else {
            sim::run_clock_to(machine.now_ms + sim::POLL_STEP_MS);
        }
    }
}

uint8_t keyboard_flags() {
    return machine.keyboard.flags;
}

// The virtual clock keeps UTC, so that records made on it are the same everywhere.
int utc_offset_minutes() {
    return 0;
}

int64_t now_ms() {
    return machine.now_ms;
}

void sleep_ms(unsigned ms) {
    sim::run_clock_to(machine.now_ms + ms);
}

void speaker(unsigned hz) {
    if (hz == machine.speaker_hz) return;
    machine.speaker_hz = hz;
    if (machine.sound_log)
        std::fprintf(machine.sound_log, "%lld %u\n", static_cast<long long>(sim::elapsed_ms()), hz);
}

void bell() {
    if (machine.sound_log)
        std::fprintf(machine.sound_log, "%lld bell\n", static_cast<long long>(sim::elapsed_ms()));
}

void write_stdout(const char* text, size_t length) {
    machine.stdout_text.append(text, length);
    if (machine.echo_stdout) std::fwrite(text, 1, length, stdout);
}

bool file_readonly(const char* name) {
    return machine.readonly.count(name) > 0;
}

unsigned failing_allocation() {
    return machine.fail_alloc;
}

void terminate(int status) {
    sim::end_run(status);
}

} // namespace backend
