// The keyboard chart of F3 for each layout: the key of the next character lit (and the
// Shift that goes with it), a cap's characters as the face draws them, the line that
// tells what no key gives, and the practice screen given back as it was.
#include "fixture.h"

#include "takorin/chart/keyboard_chart.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/thai_code.h"

using namespace takorin;

using namespace fixture;

namespace {

// A point of a cap's face where no character is drawn: its lower left corner.
struct Cap {
    int x, y;
};
constexpr Cap key_a = {96 + 5, 188 + 47}, key_comma = {396 + 5, 244 + 47},
              left_shift = {24 + 8, 244 + 47}, right_shift = {516 + 8, 244 + 47};

class Chart : public Practice {
  protected:
    sim::Screen chart(const std::string& name) {
        keys("shot " + name + " Esc");
        keyboard_chart();
        return runner::screenshot(shots("inprocess") / (name + ".png"));
    }
};

TEST_F(Chart, KedmaneeLightsTheKeyOfTheNextCharacter) {
    settings(THAI);
    practice_screen();
    const auto s = chart("chart_kedmanee");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(at(s, key_a.x, key_a.y), WHITE); // ฟ is the "a" key, without Shift
    EXPECT_EQ(at(s, key_comma.x, key_comma.y), LIGHTGREEN);
    EXPECT_EQ(at(s, left_shift.x, left_shift.y), LIGHTRED);
    EXPECT_EQ(at(s, right_shift.x, right_shift.y), LIGHTRED);
    // The "a" cap's characters: ฟ below, ฤ (its Shift) above, as the small face draws them.
    const auto again = drawn_over(s, [] {
        Dis_char_XY(1, 0, Kasam['a'], 96 + 26, 188 + 24, BLACK);
        Dis_char_XY(1, 0, Kasam['A'], 96 + 26, 188 + 2, BLACK);
    });
    EXPECT_EQ(differing_pixels(s, again), 0u);
    EXPECT_GT(count(s, 96 + 16, 188 + 2, 96 + 36, 188 + 50, BLACK), 40);
    // Nothing to say on the line below: the key is there.
    EXPECT_EQ(count(s, 140, 424, 620, 460, BLUE), 0);
}

TEST_F(Chart, PattachoteLightsTheKeyAndTheOtherHandsShift) {
    settings(THAI);
    practice_screen();
    layout.Kasammane = 0;
    const auto s = chart("chart_pattachote");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(at(s, key_comma.x, key_comma.y), WHITE); // ฟ is Shift and ","
    EXPECT_EQ(at(s, left_shift.x, left_shift.y), WHITE);
    EXPECT_EQ(at(s, right_shift.x, right_shift.y), LIGHTRED);
    EXPECT_EQ(at(s, key_a.x, key_a.y), LIGHTRED);
    EXPECT_GT(count(s, 140, 424, 620, 460, BLUE), 0); // "with Shift"
}

TEST_F(Chart, EnglishFollowsTheSwitchAndSaysWhatNoKeyGives) {
    settings(ENGLISH);
    practice_screen();
    auto s = chart("chart_english");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(at(s, key_a.x, key_a.y), WHITE);
    EXPECT_EQ(count(s, 140, 424, 620, 460, BLUE), 0);

    fresh();
    settings(THAI);
    practice_screen();
    layout.ThaiKey = 0; // the ~ switch: English keys, and ฟ next
    s = chart("chart_english_thai_next");
    for (const Cap c : {key_a, key_comma, left_shift, right_shift})
        EXPECT_NE(at(s, c.x, c.y), WHITE) << c.x << "," << c.y;
    EXPECT_GT(count(s, 140, 424, 620, 460, BLUE), 200); // no English key gives it
}

TEST_F(Chart, KeysFindTheirPlaceInTheTablesTheProgramTypesWith) {
    KeyPlace p;
    layout.ThaiKey = 1;
    layout.Kasammane = 1;
    ASSERT_TRUE(key_place(0xCF, p)); // ำ is "e" on Kedmanee
    EXPECT_EQ(p.row, 1);
    EXPECT_EQ(p.column, 2);
    EXPECT_FALSE(p.shift);
    ASSERT_TRUE(key_place(' ', p));
    EXPECT_TRUE(p.space);
    ASSERT_TRUE(key_place('\r', p));
    EXPECT_TRUE(p.enter);
    layout.Kasammane = 0;
    ASSERT_TRUE(key_place(0xBD, p)); // ฟ is Shift and "," on Pattachote
    EXPECT_EQ(p.row, 3);
    EXPECT_EQ(p.column, 7);
    EXPECT_TRUE(p.shift);
    layout.ThaiKey = 0;
    EXPECT_FALSE(key_place(0xBD, p));
}

} // namespace

// Through the whole program: F3, Esc, Enter and F3 again each give the practice screen
// back exactly as it was.
TEST(ChartRun, EachWayBackRestoresThePracticeScreen) {
    const auto dir = stage("chart-return", THAI);
    const auto r = run(dir, "chart-return",
                       "Esc wait 1 \"a\" shot before F3 Esc shot esc F3 Enter shot enter F3 F3 "
                       "shot f3 Ctrl+Z wait 3 Space wait 1");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto before = shot("chart-return", "before");
    for (const char* back : {"esc", "enter", "f3"})
        EXPECT_EQ(differing_pixels(before, shot("chart-return", back)), 0u) << back;
}
