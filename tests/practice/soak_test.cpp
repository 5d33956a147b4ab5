// A soak: a long stream of random keys and lock changes through every screen of the
// program (help, progress and its drill, keyboard chart, selection, analyzer, about,
// settings, menu, pause, the quit dialog with OK and CANCEL, the end-of-practice dialog),
// run after run. After every end the settings
// file must hold a whole, usable record, and the far heap must not grow from the first
// runs to the last.
#include "fixture.h"

#include "platform/heap.h"
#include "support/program.h"
#include "takorin/settings/settings_file.h"
#include "takorin/thai/lesson.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>

using namespace takorin;

using namespace fixture;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int total_keys = 10000; // the sanitizers make every key several times slower
#else
constexpr int total_keys = 100000;
#endif
constexpr int keys_per_run = 5000;

// One token of the random stream, weighted towards what a learner does: typing, with now
// and then a function key, a lock key, a pause or the way out.
std::string random_token(std::mt19937& rng) {
    static const char* const screens[] = {"F1", "F2", "F3",  "F4",  "F5",  "F6",   "F7",
                                          "F8", "F9", "F10", "Ins", "Esc", "Enter"};
    static const char* const moves[] = {"Up",    "Down",      "Left", "Right", "Home", "Tab",
                                        "Space", "Backspace", "PgUp", "PgDn",  "Del"};
    static const char* const locks[] = {"NumLock", "CapsLock", "ScrollLock"};
    const auto roll = rng() % 1000;
    if (roll < 550) {
        static const std::string typed = "abcdefghijklmnopqrstuvwxyz;',./[]=-`1234567890";
        std::string key(1, typed[rng() % typed.size()]);
        if (rng() % 8 == 0) key = "Shift+" + key;
        return key == "Shift+`" ? "~" : key;
    }
    if (roll < 700) return moves[rng() % std::size(moves)];
    if (roll < 850) return screens[rng() % std::size(screens)];
    if (roll < 900) return locks[rng() % std::size(locks)];
    if (roll < 960) return rng() % 4 ? "wait 100ms" : "wait 6"; // 6 s: the selection moves on
    if (roll < 990) return "KPEnter";
    if (roll < 997) return "Esc"; // asks to quit, or leaves a screen
    if (roll < 999) return "Ctrl+Z";
    return "close";
}

// A record as the program writes it: its writers store 0 or 1 for the layout and the
// sound, a colour of each table, and bytes 4 and 5 as the file had them.
void expect_usable_record(const std::vector<uint8_t>& r, int run) {
    ASSERT_EQ(r.size(), 7u) << "run " << run;
    EXPECT_LE(r[0], 1) << "run " << run;
    EXPECT_LE(r[1], 1) << "run " << run;
    EXPECT_NE(std::find(std::begin(SettingsState::color), std::end(SettingsState::color), r[2]),
              std::end(SettingsState::color))
        << "run " << run;
    EXPECT_NE(std::find(std::begin(SettingsState::color22), std::end(SettingsState::color22), r[3]),
              std::end(SettingsState::color22))
        << "run " << run;
    EXPECT_EQ(r[4], 11) << "run " << run;
    EXPECT_EQ(r[5], 8) << "run " << run;
    EXPECT_LE(r[6], 49) << "run " << run;
}

TEST_F(Practice, SoakOfRandomKeysThroughEveryScreen) {
    std::mt19937 rng(20261224);
    int keys = 0, run = 0, exits = 0;
    std::vector<unsigned long> in_use; // the heap at every key the program read
    while (keys < total_keys) {
        fresh();
        // What a run ended in a dialog (a close, say) still held: a process would end.
        heap_release_all();
        sim::machine.heap_samples = &in_use;
        // A lesson's buffer is as large as its file: the lessons of the two layouts and the
        // drill differ in size, which is no growth.
        sim::machine.heap_not_sampled = [] {
            return static_cast<unsigned long>(lesson.pattern_size);
        };
        std::ostringstream script;
        script << "Esc wait 1 ";
        for (int k = 0; k < keys_per_run; ++k) script << random_token(rng) << ' ';
        sim::machine.limit_ms = 2000;
        const int status = run_main(script.str());
        keys += static_cast<int>(std::min(sim::machine.pos, sim::machine.script.size()));
        // Ended by a way out (0) or by running out of keys (124): never by a failure.
        ASSERT_TRUE(status == 0 || status == 124) << "run " << run << " ended with " << status;
        const std::vector<uint8_t> record = settings_file(dir);
        expect_usable_record(record, run);
        if (status == 0) {
            ++exits;
            EXPECT_EQ(record[6], lesson.now_file) << "run " << run; // the lesson was stored
        }
        EXPECT_FALSE(fs::exists(dir / "takorin.tmp")) << "run " << run;
        if (HasFailure()) break;
        ++run;
    }
    program::reset();
    heap_release_all();
    // The heap over the last 10,000 keys is no larger than over the first (over the last
    // and first quarter in the shorter soak of a sanitizer build).
    const size_t window = std::min<size_t>(10000, in_use.size() / 4);
    ASSERT_GT(window, 0u);
    const auto first = *std::max_element(in_use.begin(), in_use.begin() + window);
    const auto last = *std::max_element(in_use.end() - window, in_use.end());
    std::printf("soak: %d keys in %d runs, %d ended by a way out; heap in use at most %lu bytes "
                "over the first %zu keys read, %lu over the last\n",
                keys, run + 1, exits, first, window, last);
    EXPECT_LE(last, first);
    EXPECT_GT(exits, run / 4); // the ways out were taken, not only the limit
}

} // namespace
