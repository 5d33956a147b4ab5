// The speed bar: ((right - wrong) / (minutes + 1)) / 4 pixels of red from the bottom row
// 113 up, the winner's pause at exactly 100, and nothing above the bar's top row 13.
#include "fixture.h"

#include "takorin/practice/scoreboard.h"
#include "takorin/practice/timer.h"

using namespace takorin;

using namespace fixture;

namespace {

struct Speed {
    const char* what;
    int32_t right, wrong;
    int16_t minutes;
    int height; // red rows from 113 up
    bool winner;
};

class SpeedBar : public Practice, public ::testing::WithParamInterface<Speed> {};

TEST_P(SpeedBar, Height) {
    const Speed& c = GetParam();
    practice_screen();
    const auto before = sim::capture_screen();
    score.kcount = c.right;
    score.kcount1 = c.wrong;
    timer.tmin = c.minutes;
    const std::string shot_name = std::string("speed_") + c.what;
    keys(c.winner ? "shot " + shot_name + " Space" : "");
    speed_update();
    const auto s = sim::capture_screen();

    int red = 0;
    for (int y = 13; y <= 113; ++y) red += at(s, 335, y) == LIGHTRED;
    EXPECT_EQ(red, c.height);
    if (c.height > 0) {
        EXPECT_EQ(count(s, 330, 114 - c.height, 340, 113, LIGHTRED), 11 * c.height);
        EXPECT_EQ(count(s, 330, 13, 340, 113 - c.height, LIGHTRED), 0);
    }
    // Above the bar and around it nothing changed.
    EXPECT_EQ(area(s, 300, 0, 349, 12), area(before, 300, 0, 349, 12));
    EXPECT_EQ(area(s, 341, 0, 348, 115), area(before, 341, 0, 348, 115));

    const bool paused = !sim::machine.script.empty();
    EXPECT_EQ(paused, c.winner);
    if (c.winner) {
        EXPECT_EQ(sim::machine.pos, sim::machine.script.size()); // the pause took the key
        const auto shot = runner::screenshot(shots("inprocess") / (shot_name + ".png"));
        ASSERT_FALSE(shot.empty());
        EXPECT_EQ(at(shot, 384, 80), LIGHTRED);                 // the Freeze sign
        EXPECT_GT(count(shot, 260, 240, 440, 258, YELLOW), 30); // "YOU are The Winner"
        EXPECT_EQ(at(s, 384, 88), LIGHTCYAN);                   // the Life sign is back
        EXPECT_EQ(area(s, 150, 200, 500, 300), area(before, 150, 200, 500, 300));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedBar,
    ::testing::Values(Speed{"zero", 3, 0, 0, 1, false},
                      Speed{"minus_three_truncates_to_zero", 0, 3, 0, 1, false},
                      Speed{"negative", 0, 4, 0, 0, false}, Speed{"fifty", 210, 10, 0, 51, false},
                      Speed{"ninety_nine", 399, 0, 0, 100, false},
                      Speed{"hundred_is_the_winner", 400, 0, 0, 100, true},
                      Speed{"hundred_in_the_second_minute", 800, 0, 1, 100, true},
                      Speed{"hundred_and_one", 404, 0, 0, 100, false},
                      Speed{"hundred_and_two", 408, 0, 0, 101, false},
                      Speed{"hundred_and_three", 412, 0, 0, 101, false},
                      Speed{"thousand", 4000, 0, 0, 101, false}),
    [](const auto& p) { return std::string(p.param.what); });

} // namespace
