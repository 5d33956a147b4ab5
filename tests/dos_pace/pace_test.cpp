// The pace of TAKORIN.EXE's pauses, run on a clock of the test's own: each script of
// drawing (time passing), pauses, tone changes and key reads gives how long each pause
// waited.
#include "platform/dos/pace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace dos;

constexpr int64_t day = int64_t{0x1800B0} * pulses_per_tick; // the BIOS's ticks in a day
constexpr double pulses_per_ms = 1193.182;

enum class Do { draw, pause, tone, key, set_clock, misread };
struct Op {
    Do what;
    double ms = 0; // drawing, pause, or how far the clock is set (or misread) back
};

using Script = std::vector<Op>;

Script times(int n, const Script& body) {
    Script out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), body.begin(), body.end());
    return out;
}
Script operator+(Script a, const Script& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Script draw(double ms) {
    return {{Do::draw, ms}};
}
Script pause(double ms) {
    return {{Do::pause, ms}};
}
const Script tone{{Do::tone}};
const Script key{{Do::key}};

// One click of the exit: the speaker off after the click before, a tile drawn, the sweep
// of 999 tones with a 1 ms break after every 33rd, then 77 Hz for 10 ms, 405 Hz for 1 ms
// and 735 Hz for 5 ms.
Script click(double drawing) {
    return tone + draw(drawing) + times(30, times(33, tone) + pause(1)) + times(9, tone) + tone +
           pause(10) + tone + pause(1) + tone + pause(5);
}

struct Timing {
    std::vector<double> waits; // each pause's wait, ms
    double total = 0;          // ms on the clock, from the script's start
};

// Runs SCRIPT from START on the clock, the waits polled every 0.1 ms as the DOS delay
// polls its clock. Checks on the way that the program never carries more than the cap.
Timing play(const Script& script, int64_t start = day / 2) {
    Pace pace;
    int64_t clock = start, elapsed = 0, misread = 0;
    const int64_t step = 119;
    auto advance = [&](int64_t pulses) {
        clock = (clock + pulses) % day;
        elapsed += pulses;
    };
    auto read = [&] {
        const int64_t reading = clock - misread;
        misread = 0;
        return reading;
    };
    Timing out;
    for (const Op& op : script) {
        const auto pulses = static_cast<int64_t>(op.ms * pulses_per_ms);
        switch (op.what) {
        case Do::draw: advance(pulses); break;
        case Do::tone: pace_tone(pace); break;
        case Do::key: pace_key(pace, read()); break;
        case Do::set_clock: clock -= pulses; break;
        case Do::misread: misread = pulses; break;
        case Do::pause: {
            const int64_t before = elapsed;
            pace_delay(pace, read(), static_cast<unsigned>(op.ms));
            EXPECT_LE(clock - pace.due, pace_debt_cap) << "behind its pace beyond the cap";
            for (int polls = 0; pace_waiting(pace, read()); ++polls) {
                if (polls > 1000000) { // 100 s of the clock: a pause that never ends
                    ADD_FAILURE() << "the pause does not end";
                    break;
                }
                advance(step);
            }
            out.waits.push_back(static_cast<double>(elapsed - before) / pulses_per_ms);
            break;
        }
        }
    }
    out.total = static_cast<double>(elapsed) / pulses_per_ms;
    return out;
}

struct Case {
    const char* name;
    Script script;
    std::vector<double> waits;  // expected, ms; empty: only the total is checked
    double total;               // expected, ms
    double before_midnight = 0; // where the clock starts: ms before the day's end, or noon
};

TEST(DosPace, PausesKeepTheirPace) {
    const Case cases[] = {
        {"a steady loop absorbs drawing shorter than its pauses",
         times(5, draw(30) + pause(40)),
         {40, 10, 10, 10, 10},
         30 + 5 * 40},
        {"the menu's 1 ms steps with a little work in each",
         times(1000, draw(0.3) + pause(1)),
         {},
         1000.3},
        {"drawing longer than the pauses runs unpaced",
         pause(40) + times(4, draw(70) + pause(40)),
         {40, 0, 0, 0, 0},
         40 + 4 * 70},
        {"a long draw takes no more than the cap out of the pauses after it",
         pause(40) + draw(500) + times(4, pause(40)),
         {40, 0, 25, 40, 40},
         40 + 500 + 105},
        {"a pause right after a tone change lasts in full",
         pause(40) + draw(30) + tone + pause(10) + tone + pause(20),
         {40, 10, 20},
         40 + 30 + 30},
        {"a 1 ms break after a tone change pays off drawing like any pause",
         pause(40) + draw(30) + times(3, tone + pause(1)),
         {40, 0, 0, 0},
         40 + 30},
        {"an exit click: its tile drawn within its sweep, its three tones whole",
         pause(40) + times(3, click(18)),
         {},
         40 + 3 * 46},
        {"a click after drawing longer than the sweep: the sweep goes, the tones stay",
         pause(40) + click(60),
         {},
         40 + 60 + 16},
        {"a key read: the time before it is the user's, the pause after it whole",
         pause(40) + draw(5000) + key + pause(40),
         {40, 40},
         40 + 5000 + 40},
        {"drawing after a key is the program's own and comes out of the pause",
         pause(40) + draw(5000) + key + draw(30) + pause(40),
         {40, 10},
         40 + 5000 + 40},
        {"midnight inside a pause: the pause keeps its length",
         pause(40) + draw(1) + pause(40) + pause(40),
         {40, 39, 40},
         120,
         60},
        {"the clock set back: the debt before it is forgotten",
         pause(40) + draw(30) + Script{{Do::set_clock, 3600000}} + pause(40),
         {40, 40},
         40 + 30 + 40},
        {"a reading a little behind the one before is not midnight",
         pause(40) + draw(5) + Script{{Do::misread, 30}} + pause(10),
         {40, 5},
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The midnight case starts 60 ms before the day's end; the rest at noon.
        const std::string name = c.name;
        const int64_t start = name.rfind("midnight", 0) == 0
                                  ? day - static_cast<int64_t>(60 * pulses_per_ms)
                                  : day / 2;
        const Timing r = play(c.script, start);
        if (!c.waits.empty()) {
            ASSERT_EQ(r.waits.size(), c.waits.size());
            for (size_t i = 0; i < c.waits.size(); ++i)
                EXPECT_NEAR(r.waits[i], c.waits[i], 0.2) << "pause " << i;
        }
        EXPECT_NEAR(r.total, c.total, 0.5);
    }
}

// The three tones that end a click last their time whatever the drawing before them.
TEST(DosPace, AClickKeepsItsTones) {
    for (double drawing : {0.0, 18.0, 29.0, 45.0, 200.0}) {
        SCOPED_TRACE(drawing);
        const Timing r = play(pause(40) + click(drawing));
        ASSERT_GE(r.waits.size(), 3u);
        const size_t n = r.waits.size();
        EXPECT_NEAR(r.waits[n - 3], 10, 0.2);
        EXPECT_NEAR(r.waits[n - 2], 1, 0.2);
        EXPECT_NEAR(r.waits[n - 1], 5, 0.2);
    }
}

} // namespace
