// The window's waits: how long each may last is decided by what the program can see while
// it waits.
#include "platform/sdl/pacing.h"

#include "platform/backend.h"
#include "platform/vga_memory.h"

#include <algorithm>

namespace pacing {

PaceState pace;

namespace {

constexpr int64_t DAY_MS = 86400000;
constexpr int64_t KEY_WAIT_US = 1000000; // a blocking read looks at signals and sound this often

int64_t of_day(int64_t ms) {
    return ((ms % DAY_MS) + DAY_MS) % DAY_MS;
}

// Something the program drew since the clock last caught up is still to be shown; writes
// that put back what was shown (a lamp filled over itself) are not. Once the clock is due,
// catching up is only presenting, which finds out for itself.
bool drawn_ahead() {
    if (vga::changes.count == pace.caught_up) return false;
    if (pace.due <= host_now_us() || host_picture_new()) return true;
    pace.caught_up = vga::changes.count;
    return false;
}

// The paced clock catches up with the time the program's delays have reached. What the
// program drew meanwhile belongs to that time and is not shown before it. True when it
// showed a new picture. A bell for a key with no room in the buffer rings from inside the
// wait: no wait in a wait.
bool catch_up() {
    static bool waiting = false;
    if (waiting) return false;
    waiting = true;
    const bool drawn = vga::changes.count != pace.caught_up;
    for (int64_t now = host_now_us(); now < pace.due; now = host_now_us())
        host_wait(pace.due, !drawn);
    pace.caught_up = vga::changes.count;
    const bool shown = drawn && host_present();
    waiting = false;
    return shown;
}

} // namespace

uint32_t until_next_tick(int64_t ms) {
    constexpr int64_t PIT_HZ = 1193182, TICK_COUNTS = 65536; // the timer's input, its divisor
    const int64_t day = of_day(ms);
    const int64_t tick = day * PIT_HZ / (TICK_COUNTS * 1000) + 1;
    const int64_t next_tick = (tick * TICK_COUNTS * 1000 + PIT_HZ - 1) / PIT_HZ;
    const int64_t next_second = (day / 1000 + 1) * 1000;
    return static_cast<uint32_t>(std::max<int64_t>(1, std::min(next_tick, next_second) - day));
}

uint32_t until_next_second(int64_t ms) {
    return static_cast<uint32_t>(1000 - of_day(ms) % 1000);
}

// A bare poll (no delay since the poll before) sees keys, the lock states and the clock,
// which the program reads in whole seconds (pc_time): when the poll before it changed
// nothing (nothing new to show, no tone, no key read), it waits for a host event or the next
// whole second. The first poll after a change presents it and comes back at once; a second
// one in a row waits for the next tick of the PC clock, so that a loop that draws on every
// poll cannot spin.
bool poll() {
    const bool after_delay = pace.delayed;
    const bool wrote = vga::changes.count != pace.polled;
    const bool sounded_or_keyed = pace.sounded || pace.keyed;
    pace.delayed = pace.sounded = pace.keyed = false;
    pace.polled = vga::changes.count;
    if (after_delay) {
        // Running ahead, the poll is answered from the buffer; the host's events are taken
        // in when the clock catches up, at most a frame later.
        if (pace.due > host_now_us()) return host_keys() > 0;
        host_wait(0, true);
        return host_keys() > 0;
    }
    // What the program drew since the clock last caught up is shown at its time.
    bool shown = drawn_ahead() && catch_up();
    shown = host_present() || shown;
    if (host_keys() > 0) return true;
    // Writes that put back what was there (a lamp filled over itself) are no change.
    const bool changed = sounded_or_keyed || (wrote && (shown || host_picture_new()));
    const int64_t day = backend::now_ms();
    const int64_t now = host_now_us();
    // The first poll after a change, shown by now, comes back at once, and the program's
    // next step, which most often changes nothing, then waits long. The plain machine would
    // wait for the next tick here: what that step draws or times is counted from then.
    if (changed && !pace.hurried) {
        pace.hurried = true;
        pace.due = std::max(pace.due, now + int64_t{until_next_tick(day)} * 1000);
        return false;
    }
    pace.hurried = false;
    const uint32_t ms = changed ? until_next_tick(day) : until_next_second(day);
    const int64_t until = now + int64_t{ms} * 1000;
    host_wait(until, true);
    // A host event ended the wait, as it would have ended the plain machine's: what the
    // program does about it is not held back for that tick.
    if (const int64_t woke = host_now_us(); woke < until) pace.due = std::min(pace.due, woke);
    return host_keys() > 0;
}

// Delays run on a paced clock, each ending a fixed time after the one before, so that a loop
// timed by its delays (the F10 menu counts polls, each after a delay of 1 ms) keeps its pace.
// While it neither draws nor sounds, the program may run up to a frame ahead of the clock;
// before what it drew is shown, a tone changes or a key is waited for, the clock catches up.
void delay(unsigned ms) {
    pace.delayed = true;
    if (drawn_ahead()) catch_up();
    const int64_t now = host_now_us();
    pace.due = std::max(pace.due, now) + int64_t{ms} * 1000;
    if (pace.due - now > FRAME_US) catch_up();
}

void wait_for_key() {
    catch_up();
    for (;;) {
        host_wait(0, false);
        if (host_keys() > 0) return;
        host_wait(host_now_us() + KEY_WAIT_US, true);
    }
}

void key_read() {
    pace.keyed = true;
}

void before_sound() {
    catch_up();
    pace.sounded = true;
}

} // namespace pacing
