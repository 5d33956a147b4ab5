// The settings screen, run in-process over the backdrop.
#include "fixture.h"

#include "platform/graphics.h"
#include "takorin/practice/signs.h"
#include "takorin/practice/timer.h"
#include "takorin/settings/settings_file.h"
#include "takorin/settings/setup_screen.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"

#include <array>
#include <utility>

using namespace takorin;

namespace {

// Kedmanee, sound on, practice letters YELLOW (index 2), model line WHITE (index 0),
// following line LIGHTCYAN, cursor erase DARKGRAY, lesson 3.
const std::vector<uint8_t> stored = {1, 1, 14, 15, 11, 8, 3};

using Digits = std::array<int, 4>;
Digits digits() {
    return {setup.nodigit[0], setup.nodigit[1], setup.nodigit[2], setup.nodigit[3]};
}
Digits set_time() {
    return {timer.hour21, timer.hour22, timer.min21, timer.min22};
}

class SetupTest : public ScreenTest {
  protected:
    // The settings file must be in place before load reads it, and the keys must be queued before
    // trset1 asks for them. The result is trset1's own: 1 after Enter, 0 after Esc. On Enter,
    // fileno becomes the lesson byte of the file, whatever lesson the file held before.
    int run(const std::string& script, std::vector<uint8_t> file = stored, int16_t fileno = 3) {
        write_settings(std::move(file));
        load();
        keys(script);
        return trset1(fileno);
    }
};

struct DigitCase {
    const char* what;
    const char* keys;
    Digits expected;
};

class SetupDigits : public SetupTest, public ::testing::WithParamInterface<DigitCase> {};

// Every case starts from 00:05 and leaves with ESC: the edit stays in the digits, but
// neither the practice time nor the file changes.
TEST_P(SetupDigits, EditAndLeave) {
    const DigitCase& c = GetParam();
    EXPECT_EQ(run(std::string(c.keys) + " Esc"), 0);
    EXPECT_EQ(digits(), c.expected);
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(set_time(), (Digits{0, 0, 0, 5}));
    EXPECT_EQ(settings_bytes(), stored);
}

// Arrows wrap a digit between 0 and 9, but the tens of minutes between 0 and 5, where a typed 7 is
// ignored. Left and Right wrap round the four digits, so "Left 7" changes the last one. Typing
// does not advance the pointer: "4 2" leaves 2 in the first digit.
INSTANTIATE_TEST_SUITE_P(
    Rules, SetupDigits,
    ::testing::Values(DigitCase{"up", "Up", {1, 0, 0, 5}},
                      DigitCase{"up_on_9", "9 Up", {0, 0, 0, 5}},
                      DigitCase{"down_on_0", "Down", {9, 0, 0, 5}},
                      DigitCase{"down_on_0_minutes_tens", "Right Right Down", {0, 0, 5, 5}},
                      DigitCase{"up_on_5_minutes_tens", "Right Right 5 Up", {0, 0, 0, 5}},
                      DigitCase{"seven_on_minutes_tens", "Right Right 7", {0, 0, 0, 5}},
                      DigitCase{"five_on_minutes_tens", "Right Right 5", {0, 0, 5, 5}},
                      DigitCase{"left_on_first_digit", "Left 7", {0, 0, 0, 7}},
                      DigitCase{"right_on_last_digit", "Left Right 3", {3, 0, 0, 5}},
                      DigitCase{"letter_H_is_up", "H", {1, 0, 0, 5}},
                      DigitCase{"pointer_stays_after_digit", "4 2", {2, 0, 0, 5}}),
    [](const ::testing::TestParamInfo<DigitCase>& p) { return p.param.what; });

// ENTER in the time group hands the digits to the practice, which sets its time from them
// when it restarts (the menu's tests follow that through); ENTER elsewhere does not.
TEST_F(SetupTest, EnterInTheTimeGroupHandsOverThePracticeTime) {
    EXPECT_EQ(run("0 Right 1 Right 3 Right 0 Enter"), 1);
    EXPECT_TRUE(setup.time_entered);
    EXPECT_EQ(digits(), (Digits{0, 1, 3, 0}));
    EXPECT_EQ(set_time(), (Digits{0, 0, 0, 5}));
}

TEST_F(SetupTest, EnterInAnotherGroupKeepsThePracticeTime) {
    EXPECT_EQ(run("0 Right 1 Right 3 Right 0 Tab Tab Enter"), 1);
    EXPECT_FALSE(setup.time_entered);
    EXPECT_EQ(digits(), (Digits{0, 1, 3, 0}));
    // A time entered on an earlier opening is not handed over again.
    EXPECT_EQ(run("Enter"), 1);
    EXPECT_TRUE(setup.time_entered);
    EXPECT_EQ(run("Tab Enter"), 1);
    EXPECT_FALSE(setup.time_entered);
}

TEST_F(SetupTest, DigitsCarryOverToTheNextOpening) {
    EXPECT_EQ(run("9 Esc"), 0);
    // The second opening skips load, so the 9 typed before is still there. The pointer starts at
    // the first digit again, which is why one Right is enough to put the 8 in the second.
    keys("Right 8 Esc");
    EXPECT_EQ(trset1(3), 0);
    EXPECT_EQ(digits(), (Digits{9, 8, 0, 5}));
}

TEST_F(SetupTest, EscLeavesTheFileAndTheSettingsAlone) {
    EXPECT_EQ(run("Tab Down Tab Down Tab Right Tab Left Esc"), 0);
    EXPECT_EQ(settings_bytes(), stored);
    EXPECT_EQ(layout.Kasammane, 1);
    EXPECT_EQ(lines.foreground, 14);
    EXPECT_EQ(lines.foreground1, 15);
    // sstat runs opposite to the file's sound byte: 0 while the stored byte is 1, and 1 once the
    // sound is switched off.
    EXPECT_EQ(sounds.sstat, 0);
}

TEST_F(SetupTest, EnterWritesAndAppliesTheSettings) {
    // One change in each group after the time: layout to 0, sound to 0, letters from 14 to 10,
    // model line from 15 to 13. Bytes 4 and 5 have no group here and stay 11 and 8, and the lesson
    // byte becomes the 7 passed in instead of the stored 3.
    EXPECT_EQ(run("Tab Down Tab Down Tab Right Tab Left Enter", stored, 7), 1);
    EXPECT_EQ(settings_bytes(), (std::vector<uint8_t>{0, 0, 10, 13, 11, 8, 7}));
    EXPECT_EQ(layout.Kasammane, 0);
    EXPECT_EQ(lines.foreground, 10);
    EXPECT_EQ(lines.foreground1, 13);
    EXPECT_EQ(sounds.sstat, 1);
}

// ENTER saves the settings file: the bytes it then holds at the places that matter.
struct SavedCase {
    const char* what;
    std::vector<uint8_t> file;
    const char* keys;
    std::vector<std::pair<size_t, uint8_t>> bytes; // where, what
};

class SetupSaves : public SetupTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SetupSaves, OnEnter) {
    const SavedCase& c = GetParam();
    EXPECT_EQ(run(c.keys, c.file), 1);
    const auto bytes = settings_bytes();
    ASSERT_EQ(bytes.size(), 7u);
    for (const auto& [where, what] : c.bytes) EXPECT_EQ(bytes[where], what) << "byte " << where;
}

// The layout (byte 0) and the sound (byte 1).
INSTANTIATE_TEST_SUITE_P(
    Levers, SetupSaves,
    ::testing::Values(
        SavedCase{"right_selects_kedmanee",
                  {0, 1, 14, 15, 11, 8, 3},
                  "Tab Right Enter",
                  {{0, 1}, {1, 1}}},
        SavedCase{"left_selects_pattachote", stored, "Tab Left Enter", {{0, 0}, {1, 1}}},
        SavedCase{"up_keeps_kedmanee", stored, "Tab Up Enter", {{0, 1}, {1, 1}}},
        SavedCase{
            "sound_ignores_left_and_right", stored, "Tab Tab Left Right Enter", {{0, 1}, {1, 1}}},
        SavedCase{"sound_off_ignores_arrows",
                  {1, 0, 14, 15, 11, 8, 3},
                  "Tab Tab Left Right Enter",
                  {{0, 1}, {1, 0}}},
        SavedCase{
            "sound_up_turns_it_on", {1, 0, 14, 15, 11, 8, 3}, "Tab Tab Up Enter", {{0, 1}, {1, 1}}},
        SavedCase{"sound_down_turns_it_off", stored, "Tab Tab Down Enter", {{0, 1}, {1, 0}}}),
    [](const ::testing::TestParamInfo<SavedCase>& p) { return p.param.what; });

// A lever already where the key sends it does not run: the 32 steps of 40 ms are missing.
TEST_F(SetupTest, LeverRunsOnlyWhenItMoves) {
    write_settings(stored);
    load();
    keys("Tab Up Esc");
    // Both openings take the same number of keys and differ only in Up or Down, so subtracting the
    // first duration cancels the opening and closing and leaves the lever's run, 32 * 40 = 1280
    // ms. Esc in the first opening leaves the layout at 1, so Down has a real move to make.
    int64_t t0 = sim::elapsed_ms();
    EXPECT_EQ(trset1(3), 0);
    const int64_t still = sim::elapsed_ms() - t0;
    keys("Tab Down Esc");
    t0 = sim::elapsed_ms();
    EXPECT_EQ(trset1(3), 0);
    EXPECT_EQ(sim::elapsed_ms() - t0 - still, 32 * 40);
}

// The colours of the typed letters (byte 2) and of the model line (byte 3) step every 5 s
// while their group is left alone. The group is entered about 2.6 s after the screen opens
// (the levers run in first), so a wait until 15 s leaves it alone for about 12 s.
INSTANTIATE_TEST_SUITE_P(
    Idle, SetupSaves,
    ::testing::Values(
        SavedCase{"letters_twice_in_12_s", stored, "Tab Tab Tab wait 15 Enter", {{2, 11}}},
        SavedCase{
            "letters_wrap_from_7", {1, 1, 15, 15, 11, 8, 3}, "Tab Tab Tab wait 9 Enter", {{2, 13}}},
        SavedCase{"model_twice_in_12_s", stored, "Tab Tab Tab Tab wait 15 Enter", {{3, 9}}},
        SavedCase{"left_wraps_from_0", stored, "Tab Tab Tab Tab Left Enter", {{3, 13}}},
        SavedCase{"no_wait_no_step", stored, "Tab Tab Tab Enter", {{2, 14}}}),
    [](const ::testing::TestParamInfo<SavedCase>& p) { return p.param.what; });

TEST_F(SetupTest, FiveTabsComeBackToTheFirstDigit) {
    // There are five groups, so the fifth Tab returns to the time group. The digit pointer also
    // goes back to the first digit, although Right had moved it to the second, so the 7 lands
    // there.
    EXPECT_EQ(run("Right Tab Tab Tab Tab Tab 7 Esc"), 0);
    EXPECT_EQ(digits(), (Digits{7, 0, 0, 5}));
    // trset1 has already returned, so these checks rely on Esc leaving the settings screen drawn.
    const auto screen = sim::capture_screen();
    EXPECT_EQ(at(screen, 179, 276), LIGHTRED);  // digit pointer under the first digit
    EXPECT_EQ(at(screen, 214, 276), LIGHTGRAY); // and none under the second
    EXPECT_EQ(at(screen, 152, 239), LIGHTRED);  // group pointer at the time group
    EXPECT_EQ(at(screen, 337, 324), LIGHTGRAY); // none at the model-line group
}

TEST_F(SetupTest, Pictures) {
    EXPECT_EQ(run("shot setup-time Tab shot setup-key Down shot setup-key-down Tab "
                  "shot setup-sound Down shot setup-sound-down Tab shot setup-letters Tab "
                  "shot setup-model Esc"),
              0);
    EXPECT_EQ(sim::machine.shots_taken.size(), 7u);
}

// The keyboard lever caught half-way down: the run ends while it moves.
TEST_F(SetupTest, PictureOfALeverMidWay) {
    // Shorter than the 1280 ms of a full lever run, so the simulator throws sim::Exit with status
    // 124 instead of letting trset1 return.
    sim::machine.limit_ms = 600;
    try {
        run("wait 3 Tab Down");
        FAIL() << "the screen returned";
    } catch (const sim::Exit& e) { EXPECT_EQ(e.status, 124); }
    // The simulated screen keeps its last picture after the exception, and that is what gets
    // saved.
    save_png("setup-lever-mid-way");
}

} // namespace
