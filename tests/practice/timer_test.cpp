// The practice timer, one counted second at a time over the practice screen: the time bar,
// the minute step with its borrowing, the end of the practice time and the elapsed time.
#include "fixture.h"

#include "takorin/practice/scoreboard.h"
#include "takorin/practice/timer.h"
#include "takorin/practice/tr3.h"
#include "takorin/screen/raster.h"

#include <climits>
#include <cstdio>

using namespace takorin;

using namespace fixture;

namespace {

class Timer : public Practice {
  protected:
    void SetUp() override {
        Practice::SetUp();
        practice_screen();
    }
    void seconds(int n) {
        for (int i = 0; i < n; ++i) once_per_second();
    }
    // The four countdown digits look as a fresh drawing of these values.
    void expect_countdown(int16_t h1, int16_t h2, int16_t m1, int16_t m2) {
        EXPECT_EQ(timer.hour1, h1);
        EXPECT_EQ(timer.hour2, h2);
        EXPECT_EQ(timer.min1, m1);
        EXPECT_EQ(timer.min2, m2);
        const auto s = sim::capture_screen();
        const auto fresh = drawn_over(s, [&] {
            countdown_digit(20, h1);
            countdown_digit(45, h2);
            countdown_digit(577, m1);
            countdown_digit(602, m2);
        });
        EXPECT_EQ(area(fresh, 0, 425, 639, 475), area(s, 0, 425, 639, 475));
    }
};

TEST_F(Timer, FiftyNineSegmentsThenTheMinute) {
    seconds(59);
    EXPECT_EQ(timer.tsec, 59);
    EXPECT_EQ(timer.tbarx, 79 + 8 * 59);
    auto s = sim::capture_screen();
    for (int k = 0; k < 59; ++k) EXPECT_EQ(at(s, 83 + 8 * k, 388), LIGHTRED) << k;
    EXPECT_EQ(at(s, 553, 391), LIGHTGRAY); // the slider
    expect_countdown(0, 0, 0, 5);

    seconds(1);
    EXPECT_EQ(timer.tsec, 0);
    EXPECT_EQ(timer.tbarx, 79);
    EXPECT_EQ(timer.tmin, 1);
    s = sim::capture_screen();
    EXPECT_EQ(count(s, 79, 386, 566, 397, LIGHTRED), 0);
    expect_countdown(0, 0, 0, 4);
    save_png("timer_one_minute");
}

struct Borrow {
    const char* what;
    int16_t from[4], to[4];
};

class Borrowing : public Timer, public ::testing::WithParamInterface<Borrow> {};

TEST_P(Borrowing, MinuteStep) {
    const Borrow& b = GetParam();
    set_time(b.from[0], b.from[1], b.from[2], b.from[3]);
    set_time1();
    timer.timesec = 59;
    seconds(1);
    expect_countdown(b.to[0], b.to[1], b.to[2], b.to[3]);
}

INSTANTIATE_TEST_SUITE_P(Cases, Borrowing,
                         ::testing::Values(Borrow{"units", {0, 0, 1, 3}, {0, 0, 1, 2}},
                                           Borrow{"tens", {0, 0, 1, 0}, {0, 0, 0, 9}},
                                           Borrow{"one_hour", {0, 1, 0, 0}, {0, 0, 5, 9}},
                                           Borrow{"ten_hours", {1, 0, 0, 0}, {0, 9, 5, 9}},
                                           Borrow{"hours_left", {2, 3, 0, 0}, {2, 2, 5, 9}}),
                         [](const auto& p) { return std::string(p.param.what); });

// The 300th counted second of 00:05 opens the end-of-practice dialog; OK restarts the time.
TEST_F(Timer, FiveMinutesEndThePractice) {
    score.kcount = 7; // and on view, as the loop draws it
    setcolor(YELLOW);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    outtextxy(306, 15, "7");
    settextjustify(LEFT_TEXT, TOP_TEXT);
    seconds(299);
    expect_countdown(0, 0, 0, 1);
    keys("shot time_up Esc");
    seconds(1);
    EXPECT_FALSE(keymap::waiting(sim::machine.keyboard));
    EXPECT_EQ(sim::machine.pos, sim::machine.script.size()); // the dialog read the Esc
    EXPECT_EQ(timer.timesec, 0);
    EXPECT_EQ(timer.tmin, 0);
    EXPECT_EQ(score.kcount, 0);
    expect_countdown(0, 0, 0, 5);
    // The time-up dialog left the counts on view while it was up.
    const auto up = runner::screenshot(shots("inprocess") / "time_up.png");
    ASSERT_FALSE(up.empty());
    EXPECT_GT(count(up, 190, 220, 450, 255, LIGHTRED), 50);
    EXPECT_GT(count(up, 199, 14, 306, 47, YELLOW), 0);
}

TEST_F(Timer, SetTimeZeroEndsAtTheFirstSecondOfEveryRun) {
    set_time(0, 0, 0, 0);
    restart_practice();
    keys("Esc Esc");
    seconds(1);
    EXPECT_EQ(timer.timesec, 0); // the dialog restarted the run
    seconds(1);
    EXPECT_EQ(timer.timesec, 0);
    EXPECT_EQ(sim::machine.pos, sim::machine.script.size());
}

TEST_F(Timer, ElapsedTimeWrapsAndSurvivesRestarts) {
    practice.elapsed_hours = 23;
    practice.elapsed_minutes = 59;
    practice.elapsed_seconds = 59;
    seconds(1);
    EXPECT_EQ(practice.elapsed_hours, 0);
    EXPECT_EQ(practice.elapsed_minutes, 0);
    EXPECT_EQ(practice.elapsed_seconds, 0);
    const auto s = sim::capture_screen();
    const auto fresh = drawn_over(s, [] {
        boxfill(52, 86, 110, 99, 7);
        setcolor(LIGHTCYAN);
        settextstyle(SMALL_FONT, HORIZ_DIR, 5);
        settextjustify(CENTER_TEXT, TOP_TEXT);
        outtextxy(82, 86, "0:0:0");
        settextjustify(LEFT_TEXT, TOP_TEXT);
    });
    EXPECT_EQ(area(fresh, 51, 85, 111, 100), area(s, 51, 85, 111, 100));
    EXPECT_GT(count(s, 52, 86, 110, 99, LIGHTCYAN), 10);

    seconds(6);
    restart_practice();
    EXPECT_EQ(practice.elapsed_seconds, 6);
    EXPECT_EQ(timer.timesec, 0);
}

// The elapsed time reads as the C library would print it, whatever the counts hold.
TEST(ElapsedText, AsPrinted) {
    const int cases[][3] = {{0, 0, 0},
                            {23, 59, 59},
                            {1, 2, 3},
                            {10, 0, 9},
                            {-1, -10, -305},
                            {INT_MIN, 7, 100},
                            {INT_MAX, INT_MIN, INT_MAX}};
    for (const auto& c : cases) {
        char got[elapsed_text_room], want[64];
        std::snprintf(want, sizeof want, "%d:%d:%d", c[0], c[1], c[2]);
        format_elapsed(got, c[0], c[1], c[2]);
        EXPECT_STREQ(got, want);
    }
}

TEST_F(Timer, EyeAndLogoStrokeBlink) {
    seconds(1); // phase 0 -> 1: the stroke's lower part in the triangle's magenta
    auto s = sim::capture_screen();
    EXPECT_EQ(at(s, 558, 60), MAGENTA);
    seconds(1);
    s = sim::capture_screen();
    EXPECT_EQ(at(s, 558, 60), YELLOW);
}

// The clock's whole run: after about a minute of practice the countdown reads 00:04, and
// after five minutes the end-of-practice dialog is up.
TEST(TimerRun, CountdownInTheProgram) {
    const auto countdown =
        play("countdown", "Esc wait 50 shot s50 wait 20 shot s70 wait 220 shot s290 "
                          "wait 20 shot s310 Esc Ctrl+Z Esc");
    ASSERT_EQ(countdown.result.status, 0);
    const auto s50 = countdown.shot("s50"), s70 = countdown.shot("s70"),
               s290 = countdown.shot("s290"), s310 = countdown.shot("s310");
    ASSERT_FALSE(s310.empty());
    EXPECT_EQ(s50, drawn_over(s50, [] { countdown_digit(602, 5); }));
    EXPECT_EQ(s70, drawn_over(s70, [] { countdown_digit(602, 4); }));
    EXPECT_EQ(s290, drawn_over(s290, [] { countdown_digit(602, 1); }));
    EXPECT_EQ(count(s290, 190, 220, 450, 255, BLACK), 0);
    EXPECT_GT(count(s310, 190, 220, 450, 255, LIGHTRED), 50); // "practice time is over"
}

} // namespace

namespace {

// A practice time of 10:00 set on the settings screen: the restart shows it, and the
// first counted minute borrows from the hours' tens.
TEST(TimerRun, TenHoursFromTheSettingsScreen) {
    const auto ten_hours =
        play("ten_hours", "Esc wait 2 F7 wait 0.5 1 Right 0 Right 0 Right 0 Enter "
                          "wait 1 shot set wait 65 shot borrowed Ctrl+Z Esc");
    ASSERT_EQ(ten_hours.result.status, 0);
    const auto set = ten_hours.shot("set"), borrowed = ten_hours.shot("borrowed");
    ASSERT_FALSE(borrowed.empty());
    EXPECT_EQ(set, drawn_over(set, [] {
                  countdown_digit(20, 1);
                  countdown_digit(45, 0);
                  countdown_digit(577, 0);
                  countdown_digit(602, 0);
              }));
    EXPECT_EQ(borrowed, drawn_over(borrowed, [] {
                  countdown_digit(20, 0);
                  countdown_digit(45, 9);
                  countdown_digit(577, 5);
                  countdown_digit(602, 9);
              }));
}

} // namespace
