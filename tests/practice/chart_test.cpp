// The keyboard chart of F3 for each layout: the key of the next character lit (and the
// Shift that goes with it), a cap's characters as the face draws them, the line that
// tells what no key gives, and the practice screen given back as it was.
#include "fixture.h"

#include "takorin/chart/keyboard_chart.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"

#include <algorithm>
#include <iterator>
#include <vector>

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
        Dis_char_XY(1, 0, Kasam['a'], 96 + 26, 188 + 28, BLACK);
        Dis_char_XY(1, 0, Kasam['A'], 96 + 26, 188 + 8, BLACK);
    });
    EXPECT_EQ(differing_pixels(s, again), 0u);
    EXPECT_GT(count(s, 96 + 16, 188 + 2, 96 + 36, 188 + 50, BLACK), 40);
    // Nothing to say on the line below: the key is there.
    EXPECT_EQ(count(s, 160, 386, 620, 460, BLUE), 0);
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
    EXPECT_GT(count(s, 160, 386, 620, 420, BLUE), 100); // "with Shift" in Thai
    EXPECT_GT(count(s, 160, 421, 620, 460, BLUE), 100); // and in English
}

TEST_F(Chart, EnglishFollowsTheSwitchAndSaysWhatNoKeyGives) {
    settings(ENGLISH);
    practice_screen();
    auto s = chart("chart_english");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(at(s, key_a.x, key_a.y), WHITE);
    EXPECT_EQ(count(s, 160, 386, 620, 460, BLUE), 0);

    fresh();
    settings(THAI);
    practice_screen();
    layout.ThaiKey = 0; // the ~ switch: English keys, and ฟ next
    s = chart("chart_english_thai_next");
    for (const Cap c : {key_a, key_comma, left_shift, right_shift})
        EXPECT_NE(at(s, c.x, c.y), WHITE) << c.x << "," << c.y;
    EXPECT_GT(count(s, 160, 386, 620, 420, BLUE), 200); // no English key gives it, in Thai
    EXPECT_GT(count(s, 160, 421, 620, 460, BLUE), 200); // and in English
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

// The Shift of the other hand: the left hand's keys up to the index finger's second column
// (5, T, G, B) take the right Shift, the right hand's from its index finger's first column
// (6, Y, H, N) the left one.
TEST_F(Chart, TheOtherHandsShiftGoesWithAKey) {
    const struct {
        char key;
        bool right;
    } cases[] = {{'~', true},  {'!', true},  {'$', true},  {'%', true},  {'R', true},
                 {'T', true},  {'F', true},  {'G', true},  {'V', true},  {'B', true},
                 {'^', false}, {'Y', false}, {'H', false}, {'N', false}, {'U', false},
                 {'+', false}, {'|', false}, {'"', false}, {'?', false}, {'A', true}};
    layout.ThaiKey = 0;
    for (const auto& c : cases) {
        KeyPlace p;
        ASSERT_TRUE(key_place(static_cast<uint8_t>(c.key), p)) << c.key;
        EXPECT_TRUE(p.shift) << c.key;
        EXPECT_EQ(right_shift_for(p), c.right) << c.key;
    }
}

// Where two keys of a layout give one character, the chart lights the one the course
// teaches: the letter rows come before the digits.
TEST_F(Chart, OfTwoKeysTheOneTaughtIsLit) {
    const struct {
        uint8_t kedmanee;
        uint8_t code;
        int row, column;
        bool shift;
    } cases[] = {
        {1, 0xDE, 1, 5, true},   // ◌ํ: Shift+Y, not Shift+1
        {1, '?', 3, 6, true},    // Shift+M before Shift+/
        {0, 0xAA, 1, 11, false}, // ฌ: ]
        {0, 0xDD, 2, 4, false},  // ◌ั: g before Shift+B
    };
    layout.ThaiKey = 1;
    for (const auto& c : cases) {
        layout.Kasammane = c.kedmanee;
        KeyPlace p;
        ASSERT_TRUE(key_place(c.code, p)) << int{c.code};
        EXPECT_EQ(p.row, c.row) << int{c.code};
        EXPECT_EQ(p.column, c.column) << int{c.code};
        EXPECT_EQ(p.shift, c.shift) << int{c.code};
    }
}

// The box of the pixels of one colour in an area; empty (x1 > x2) when there are none.
struct Box {
    int x1 = 640, y1 = 480, x2 = -1, y2 = -1;
};
Box ink(const sim::Screen& s, int x1, int y1, int x2, int y2, uint8_t colour) {
    Box b;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (at(s, x, y) == colour) {
                b.x1 = std::min(b.x1, x);
                b.y1 = std::min(b.y1, y);
                b.x2 = std::max(b.x2, x);
                b.y2 = std::max(b.y2, y);
            }
    return b;
}

// Each mark of both layouts stands on the line below as it stands on a letter: the upper
// ones over their dotted circle, ◌ุ ◌ู under it, within its width.
TEST_F(Chart, MarksStandAboveTheirCircleOrBelowIt) {
    const struct {
        uint8_t code;
        bool above;
    } marks[] = {{0xE1, true}, {0xE3, true}, {0xE2, true},  {0xDF, true}, {0xDA, true},
                 {0xDC, true}, {0xDD, true}, {0xE4, true},  {0xE0, true}, {0xD9, true},
                 {0xDB, true}, {0xDE, true}, {0xD7, false}, {0xD8, false}};
    for (const int kedmanee : {1, 0})
        for (const auto& [code, above] : marks) {
            fresh();
            settings(THAI);
            practice_screen();
            layout.Kasammane = static_cast<uint8_t>(kedmanee);
            lesson.pPattern[lines.Cur_pointer] = code;
            const auto s = chart("chart_mark");
            ASSERT_FALSE(s.empty());
            const Box circle = ink(s, 90, 390, 130, 450, DARKGRAY);
            const Box mark = ink(s, 90, 390, 130, 450, RED);
            ASSERT_LE(circle.x1, circle.x2) << int{code};
            ASSERT_LE(mark.x1, mark.x2) << int{code};
            if (above)
                EXPECT_LT(mark.y2, circle.y1) << int{code} << " " << kedmanee;
            else
                EXPECT_GT(mark.y1, circle.y2) << int{code} << " " << kedmanee;
            EXPECT_GE(mark.x2, circle.x1) << int{code};
            EXPECT_LE(mark.x1, circle.x2 + 2) << int{code};
        }
}

// On the caps too: Kedmanee "h" has ◌้ without Shift and ◌็ with it; "1" its ◌ํ with Shift
// clear of the key's letter at the top left and of the 1 it types below.
TEST_F(Chart, MarksOnTheCapsStandOverTheirCirclesClearOfTheKeysLetter) {
    settings(THAI);
    practice_screen();
    const auto s = chart("chart_caps");
    ASSERT_FALSE(s.empty());
    constexpr int hx = 96 + 40 * 5, hy = 188;
    for (const int half : {0, 1}) {
        const int top = hy + 2 + 19 * half, bottom = half ? hy + 48 : hy + 20;
        const Box circle = ink(s, hx + 16, top, hx + 36, bottom, DARKGRAY);
        const Box mark = ink(s, hx + 16, top, hx + 36, bottom, BLACK);
        ASSERT_LE(circle.x1, circle.x2) << half;
        ASSERT_LE(mark.x1, mark.x2) << half;
        EXPECT_LT(mark.y2, circle.y1) << half;
        EXPECT_GT(mark.y1, hy + 1) << half; // inside the cap's frame
    }
    constexpr int ox = 24 + 40, oy = 76;
    const Box letter = ink(s, ox + 2, oy + 2, ox + 36, oy + 50, BLUE);
    const Box mark = ink(s, ox + 2, oy + 2, ox + 36, oy + 20, BLACK);
    const Box one = ink(s, ox + 2, oy + 24, ox + 36, oy + 50, BLACK);
    ASSERT_LE(letter.x1, letter.x2);
    ASSERT_LE(mark.x1, mark.x2);
    ASSERT_LE(one.x1, one.x2);
    EXPECT_GT(mark.x1, letter.x2);
    EXPECT_LT(mark.y2, one.y1);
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
