// The practice loop run in-process through main1: what it counts, where the lesson stands
// after Enter, F8, the end of the lesson and its dialog, and what a dialog does to time.
#include "fixture.h"
#include "support/temp_dir.h"

#include "takorin/practice/scoreboard.h"
#include "takorin/practice/timer.h"
#include "takorin/practice/tr3.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"

#include <algorithm>

using namespace takorin;

using namespace fixture;

namespace {

std::string session(const std::string& keys) {
    return "Esc wait 2 " + keys + " Ctrl+Z Esc";
}

struct Typing {
    const char* what;
    uint8_t lesson;
    const char* keys;
    int32_t right, wrong;
    int32_t position; // the typing position afterwards
    int16_t lines_left;
};

class Counting : public Practice, public ::testing::WithParamInterface<Typing> {};

TEST_P(Counting, RightAndWrong) {
    const Typing& t = GetParam();
    settings(t.lesson);
    ASSERT_EQ(run_main(session(t.keys)), 0);
    EXPECT_EQ(score.kcount, t.right);
    EXPECT_EQ(score.kcount1, t.wrong);
    EXPECT_EQ(lines.Cur_pointer, t.position);
    EXPECT_EQ(lesson.countline, t.lines_left);
}

// Thai lesson "ฟ2ฟห": "a" is ฟ on Kedmanee; the keypad's "2" under Num Lock is the digit
// itself, the main block's "2" is translated (to "/", and so wrong); without Num Lock the
// keypad key is Down and does nothing. English lesson "abc" / "def" / "ghi".
INSTANTIATE_TEST_SUITE_P(
    Cases, Counting,
    ::testing::Values(Typing{"keypad_digit_in_thai", THAI, "NumLock a KP2 a", 3, 0, 3, 3},
                      Typing{"main_block_digit_in_thai", THAI, "a 2", 1, 1, 1, 3},
                      Typing{"keypad_without_numlock", THAI, "a KP2 F11 Left Alt+X", 1, 0, 1, 3},
                      Typing{"control_keys_not_counted", ENGLISH, "a Tab Backspace", 1, 0, 1, 3},
                      Typing{"wrong_key_keeps_position", ENGLISH, "a x c", 1, 2, 1, 3},
                      Typing{"enter_mid_line", ENGLISH, "a Enter d", 2, 0, 6, 2},
                      Typing{"line_end_moves_on", ENGLISH, "a b c d", 4, 0, 6, 2},
                      Typing{"f8_restarts", ENGLISH, "a b x Enter d F8", 0, 0, 0, 3}),
    [](const auto& p) { return std::string(p.param.what); });

TEST_F(Counting, KeypadDigitCountsAsTheDigit) {
    settings(THAI);
    ASSERT_EQ(run_main(session("NumLock a KP2")), 0);
    EXPECT_EQ(lesson.pRight['2'], 1);
    EXPECT_EQ(lesson.pRight[0xBD], 1); // ฟ
}

// F8 after a counted minute: the countdown is back at the set time, the seconds start anew.
TEST_F(Practice, F8ResetsTheCountdown) {
    ASSERT_EQ(run_main(session("a wait 65 shot minute F8")), 0);
    EXPECT_EQ(timer.min2, 5);
    EXPECT_EQ(timer.timesec, 0);
    EXPECT_EQ(timer.tmin, 0);
    const auto minute = runner::screenshot(shots("inprocess") / "minute.png");
    ASSERT_FALSE(minute.empty());
    EXPECT_EQ(minute, drawn_over(minute, [] { countdown_digit(602, 4); }));
    EXPECT_GE(practice.elapsed_minutes * 60 + practice.elapsed_seconds, 65); // not reset
}

// What the end-of-practice dialog chooses, after Enter on the last line of "abc/def/ghi".
struct Ending {
    const char* what;
    const char* dialog_keys;
    uint16_t lesson_after;
};

class LessonEnd : public Practice, public ::testing::WithParamInterface<Ending> {};

TEST_P(LessonEnd, Restarts) {
    const Ending& e = GetParam();
    settings(ENGLISH);
    const std::string shot_name = std::string("lesson_end_") + e.what;
    ASSERT_EQ(
        run_main(session("a Enter Enter Enter wait 0.5 shot " + shot_name + " " + e.dialog_keys)),
        0);
    EXPECT_EQ(lesson.now_file, e.lesson_after);
    EXPECT_EQ(lines.Cur_pointer, 0);
    EXPECT_EQ(score.kcount, 0);
    // Shown in full: the dialog adds one that the line advance takes away again.
    const std::string text = test_temp::read_file(dir / lesson.file_name);
    EXPECT_EQ(lesson.countline, std::count(text.begin(), text.end(), '\r'));

    const auto dialog = runner::screenshot(shots("inprocess") / (shot_name + ".png"));
    ASSERT_FALSE(dialog.empty());
    EXPECT_EQ(at(dialog, 195, 225), BLACK); // the question's band
    EXPECT_GT(count(dialog, 190, 220, 450, 255, LIGHTRED), 50);
    EXPECT_GT(count(dialog, 213, 280, 430, 288, LIGHTCYAN), 30); // GRAPHS NEXT OK
    EXPECT_EQ(count(dialog, 199, 14, 306, 47, YELLOW), 0);       // counts cleared
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LessonEnd,
    ::testing::Values(Ending{"esc_is_ok", "Esc", ENGLISH}, Ending{"ok", "Left Enter", ENGLISH},
                      Ending{"ok_by_space", "Right Right Space", ENGLISH},
                      Ending{"next", "Right Enter", ENGLISH + 1},
                      Ending{"next_by_letter", "M Enter", ENGLISH + 1},
                      Ending{"arrows_wrap", "Right Right Right Left Enter", ENGLISH},
                      Ending{"graphs_then_same_lesson", "Enter wait 0.5 shot graphs_end Esc",
                             ENGLISH}),
    [](const auto& p) { return std::string(p.param.what); });

// Ctrl+Z leaves at once through the exit sequence, whose closing key stays for DOS.
TEST_F(Practice, CtrlZLeavesTheLastKeyForDos) {
    settings(ONE_LINE);
    EXPECT_EQ(run_main(session("")), 0);
    EXPECT_EQ(sim::machine.keyboard.count, 1);
    EXPECT_EQ(settings_file(dir).at(6), ONE_LINE);
}

// NEXT on the last lesson goes round to the first, and the exit stores it.
TEST_F(Practice, NextAfterLessonFortyNineIsLessonZero) {
    settings(LAST);
    ASSERT_EQ(run_main(session("Enter wait 0.3 Right Enter")), 0);
    EXPECT_EQ(lesson.now_file, 0);
    EXPECT_EQ(std::string(lesson.file_name), "01trthai.txt");
    EXPECT_EQ(settings_file(dir).at(6), 0);
}

// Time spent in a dialog is not counted; on return the next idle step counts one second.
TEST_F(Practice, DialogTimeIsNotCounted) {
    struct Run {
        int32_t timesec;
        int16_t seconds, minutes, min2;
    };
    auto counted = [this](const std::string& keys) {
        fresh();
        EXPECT_EQ(run_main(session(keys)), 0);
        return Run{timer.timesec, practice.elapsed_seconds, practice.elapsed_minutes, timer.min2};
    };
    const Run plain = counted("wait 3");
    const Run help = counted("wait 3 F1 wait 120 Esc");
    const Run after = counted("wait 3 F1 wait 120 Esc wait 0.05");
    EXPECT_GT(plain.timesec, 2);
    EXPECT_EQ(help.timesec, plain.timesec);
    EXPECT_EQ(help.seconds, plain.seconds);
    EXPECT_EQ(help.minutes, 0);
    EXPECT_EQ(help.min2, 5);
    EXPECT_EQ(after.timesec, plain.timesec + 1);
    EXPECT_EQ(after.seconds, plain.seconds + 1);
}

} // namespace
