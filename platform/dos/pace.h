// The pace of DOS's pauses. A pause ends a fixed time after the one before it, not after
// the moment it was asked for: what the program draws between two pauses is taken out of
// the second, so a loop timed by its pauses (the menu's step a millisecond, the settings
// screen's sliders, the clicks of the exit) keeps its pace on a PC that needs time to draw.
// Times are pulses of the timer's 1,193,182 Hz input since midnight. Plain arithmetic with
// no port or BIOS call, so that the host's tests compile it as it is.
#pragma once

#include <cstdint>

namespace dos {

constexpr int64_t pulses_per_tick = 65536; // one BIOS tick, 54.9 ms

// The time behind its pace the program may carry into the pauses that follow: a long
// screen draw takes at most this much out of the next pauses, and a program slower than
// its pace runs as fast as it can.
constexpr int64_t pace_debt_cap = pulses_per_tick;

// A reading less than this behind the one before is the two reads of a tick racing each
// other, not midnight.
constexpr int64_t pace_jitter = pulses_per_tick;

struct Pace {
    bool started = false;
    bool tone_changed = false; // a sound or nosound since the last pause
    int64_t due = 0;           // where the last pause ended
    int64_t last = 0;          // the last time read
};

// Pulses in MS milliseconds (in 32 bits up to about an hour).
constexpr uint32_t pulses_in_ms(unsigned ms) {
    return ms * 1193u + ms * 182u / 1000u;
}

// Takes in a reading of the clock. The time of day runs back at midnight (or when the clock
// is set): the pace starts again from the new time, a pause under way keeping what it still
// had to wait, so that none waits for the day to come round.
inline void pace_now(Pace& pace, int64_t now) {
    if (!pace.started) {
        pace.started = true;
        pace.due = now;
    } else if (now < pace.last - pace_jitter) {
        pace.due = now + (pace.due > pace.last ? pace.due - pace.last : 0);
    }
    pace.last = now;
}

// A pause of MS milliseconds asked for at NOW: the time it ends. A longer pause right after
// a tone changed holds that tone, and lasts in full, so a click is never cut short. A pause
// of one millisecond is the finest step the program paces a loop by (the menu's steps, the
// 1 ms breaks that give a sweep of tones its length): like any other pause, it takes the
// time the program is behind out of itself, up to the cap (the click's 1 ms of 405 Hz comes
// after its 10 ms held in full, with nothing left to take).
inline int64_t pace_delay(Pace& pace, int64_t now, unsigned ms) {
    pace_now(pace, now);
    const int64_t earliest = pace.tone_changed && ms > 1 ? now : now - pace_debt_cap;
    pace.tone_changed = false;
    if (pace.due < earliest) pace.due = earliest;
    pace.due += pulses_in_ms(ms);
    return pace.due;
}

// Whether the pause under way still waits at NOW.
inline bool pace_waiting(Pace& pace, int64_t now) {
    pace_now(pace, now);
    return now < pace.due;
}

// The speaker takes a new tone, or goes silent.
inline void pace_tone(Pace& pace) {
    pace.tone_changed = true;
}

// A key was read: the time the user took is no debt of the program's, and the pauses that
// follow count from now.
inline void pace_key(Pace& pace, int64_t now) {
    pace_now(pace, now);
    pace.due = now;
}

} // namespace dos
