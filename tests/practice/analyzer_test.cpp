// The key-press analyzer over counters the test sets: bars, pages, the time, the speed.
#include "fixture.h"

#include "takorin/analyzer/trgraph.h"
#include "takorin/screen/digits.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/lesson.h"

using namespace takorin;

using namespace fixture;

namespace {

sim::Screen picture(const std::string& name) {
    return runner::screenshot(shots("inprocess") / (name + ".png"));
}

// The LIGHTRED pixels of a framed digit of the analyzer, against those of the digit alone.
void expect_digit(const sim::Screen& s, int16_t x, int16_t value) {
    const auto alone = drawn_over(s, [&] {
        boxfill(x, 396, static_cast<int16_t>(x + 17), 428, 0);
        digitalno(x, 397, value, 12);
    });
    for (int y = 396; y <= 428; ++y)
        for (int xx = x; xx <= x + 17; ++xx)
            EXPECT_EQ(at(s, xx, y) == LIGHTRED, at(alone, xx, y) == LIGHTRED)
                << "digit at " << x << ": " << xx << "," << y;
}

class Analyzer : public Practice {
  protected:
    void SetUp() override {
        Practice::SetUp();
        practice_screen();
        lesson.pRight[32] = 1;  // page 0, column 0: all right
        lesson.pRight[150] = 3; // page 7, column 5: 3 right, 1 wrong
        lesson.pWrong[150] = 1;
        lesson.pRight[226] = 2; // page 12, column 1
        lesson.pRight['a'] = 1; // 7 right keys in all
    }
};

TEST_F(Analyzer, BarsPagesTimeAndSpeed) {
    keys("shot analyzer_p0 Left shot analyzer_left0 Right Right Right Right Right shot "
         "analyzer_p5 M shot analyzer_p7 Right Right Right Right P H Right shot analyzer_p12 "
         "Right shot analyzer_right12 x Enter");
    trgraph0(4);
    trgraph1(61, "01tr_eng.txt", 7);
    EXPECT_EQ(sim::machine.pos, sim::machine.script.size());

    const auto p0 = picture("analyzer_p0");
    ASSERT_FALSE(p0.empty());
    // Code 32: R = 1, W = 0, a green bar of 150 rows (175-325) left of the tick at 117.
    EXPECT_EQ(at(p0, 113, 175), LIGHTGREEN);
    EXPECT_NE(at(p0, 113, 174), LIGHTGREEN);
    EXPECT_EQ(at(p0, 117, 328), LIGHTRED); // the tick
    // Left on page 0 draws page 0 again.
    EXPECT_EQ(area(picture("analyzer_left0"), 110, 140, 545, 364), area(p0, 110, 140, 545, 364));

    // Right from page 5 shows page 7: code 150, column 5, bars of 112 and 37 rows.
    const auto p5 = picture("analyzer_p5"), p7 = picture("analyzer_p7");
    ASSERT_FALSE(p7.empty());
    EXPECT_EQ(count(p5, 107, 150, 545, 324, LIGHTGREEN), 0);
    EXPECT_EQ(at(p7, 243, 213), LIGHTGREEN);
    EXPECT_NE(at(p7, 243, 212), LIGHTGREEN);
    EXPECT_EQ(at(p7, 250, 288), LIGHTRED);
    EXPECT_NE(at(p7, 250, 287), LIGHTRED);
    EXPECT_GT(count(p7, 225, 150, 246, 209, LIGHTGREEN), 5); // "3" above the green bar
    EXPECT_GT(count(p7, 233, 150, 256, 284, LIGHTRED), 5);   // "1" above the red bar
    EXPECT_EQ(at(p7, 113, 324), BLACK);                      // code 145, never pressed: no bars
    EXPECT_EQ(count(p7, 107, 150, 229, 324, LIGHTGREEN), 0);

    // Page 12 (codes 225-228), and Right there draws it again.
    const auto p12 = picture("analyzer_p12");
    ASSERT_FALSE(p12.empty());
    EXPECT_EQ(at(p12, 139, 175), LIGHTGREEN);
    EXPECT_EQ(count(p12, 220, 150, 545, 324, LIGHTGREEN), 0); // four columns only
    EXPECT_EQ(area(picture("analyzer_right12"), 110, 140, 545, 364), area(p12, 110, 140, 545, 364));

    // 61 seconds: 00:01, a seconds bar of 3 pixels from x 230; 7 keys in 2 minutes: 003.
    for (int x = 230; x <= 233; ++x) EXPECT_EQ(at(p0, x, 399), RED) << x;
    EXPECT_NE(at(p0, 234, 399), RED);
    for (auto [x, v] : {std::pair<int16_t, int16_t>{110, 0},
                        {135, 0},
                        {172, 0},
                        {197, 1},
                        {454, 0},
                        {482, 0},
                        {510, 3}})
        expect_digit(p0, x, v);
}

TEST_F(Analyzer, NoTimeGivesThePlainSum) {
    keys("shot analyzer_no_time Esc");
    trgraph0(0);
    trgraph1(0, "01tr_eng.txt", 7);
    const auto s = picture("analyzer_no_time");
    ASSERT_FALSE(s.empty());
    expect_digit(s, 510, 7);
    expect_digit(s, 197, 0);
    EXPECT_EQ(count(s, 231, 398, 240, 400, RED), 0);
}

} // namespace
