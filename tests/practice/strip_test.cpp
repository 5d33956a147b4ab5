// The keyboard strip below the screen: the caps each character takes in each layout, the
// strip drawn with the chart's caps, a key's update that repaints only the caps it changes,
// and the screen, the library's settings and the glyph engine's face left as they were.
#include "fixture.h"

#include "platform/vga_memory.h"
#include "takorin/chart/keyboard_strip.h"
#include "takorin/thai/font.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace takorin;
using namespace fixture;

namespace {

// The strip's caps as the test finds them: a point of each cap's face clear of its
// characters (its lower left corner).
constexpr int row_x[4] = {24, 84, 96, 116};
constexpr int strip_top = 5, strip_pitch = 30, strip_cap_h = 28;
struct Point {
    int x, y;
};
Point key_point(int row, int column) {
    return {row_x[row] + 40 * column + 4, strip_top + strip_pitch * row + strip_cap_h - 3};
}
const Point left_shift{24 + 8, strip_top + strip_pitch * 3 + strip_cap_h - 3};
const Point right_shift{516 + 8, left_shift.y};
const Point space_bar{176 + 200, strip_top + strip_pitch * 4 + 5};
const Point enter_key{536 + 60, strip_top + strip_pitch * 2 + strip_cap_h - 3};

uint8_t strip_pixel(Point p) {
    return vga::pixel_in(vga::strip_memory, p.x, p.y);
}

class Strip : public Practice {
  protected:
    // The practice screen on a machine with a strip, the next character CODE.
    void strip_with_next(uint8_t code) {
        lesson.pPattern[lines.Cur_pointer] = code;
        keyboard_strip();
    }
    void start(uint8_t lesson_index) {
        sim::machine.keyboard_strip = true;
        settings(lesson_index);
        practice_screen();
    }
};

// Which caps light for a character: its key, the other hand's Shift, both keys of ำ where
// the layout has no key of its own, and nothing for what no key gives.
TEST_F(Strip, TheCapsOfACharacterInEachLayout) {
    const int a = character_cap(2, 0), comma = character_cap(3, 7), e = character_cap(1, 2),
              d = character_cap(2, 2), slash = character_cap(3, 9), one = character_cap(0, 1),
              y = character_cap(1, 5);
    const CapSet left = cap_bit(caps::left_shift), right = cap_bit(caps::right_shift);
    const struct {
        uint8_t thai, kedmanee, code;
        CapSet want;
        const char* what;
    } cases[] = {
        {1, 1, 0xBD, cap_bit(a), "Kedmanee ฟ: a"},
        {1, 1, Kasam['A'], cap_bit(a) | right, "Kedmanee ฤ: Shift+a, the right Shift"},
        {1, 1, SARA_AM, cap_bit(e), "Kedmanee ำ: e"},
        {1, 1, NIKHAHIT, cap_bit(y) | left, "Kedmanee ◌ํ: Shift+Y, as taught, not Shift+1"},
        {1, 1, Kasam['!'], cap_bit(y) | left, "Kedmanee ◌ํ again"},
        {1, 0, 0xBD, cap_bit(comma) | left, "Pattachote ฟ: Shift+comma, the left Shift"},
        {1, 0, SARA_AM, cap_bit(d) | right, "Pattachote ำ: Shift+D"},
        {1, 1, ' ', cap_bit(caps::space), "space"},
        {1, 0, '\r', cap_bit(caps::enter), "the line's end"},
        {0, 1, 'A', cap_bit(a) | right, "English A"},
        {0, 1, '?', cap_bit(slash) | left, "English ?"},
        {0, 1, '!', cap_bit(one) | right, "English !"},
        {0, 1, 0xBD, 0, "English has no ฟ"},
        {0, 1, SARA_AM, 0, "nor ำ, nor its two keys"},
        {1, 1, 0, 0, "the lesson's end"},
        {1, 1, end_of_lesson, 0, "the end mark"},
    };
    for (const auto& c : cases) {
        layout.ThaiKey = c.thai;
        layout.Kasammane = c.kedmanee;
        EXPECT_EQ(strip_caps(c.code), c.want) << c.what;
    }
    // ำ made of its two keys, where a layout lacks it (the code of the layout's ◌ํ and า
    // keys, each with its Shift): English lacks both, so only the rule is left to look at.
    layout.ThaiKey = 1;
    layout.Kasammane = 1;
    KeyPlace nikhahit, aa;
    ASSERT_TRUE(key_place(NIKHAHIT, nikhahit));
    ASSERT_TRUE(key_place(SARA_AA, aa));
    EXPECT_EQ(caps_of(nikhahit) | caps_of(aa), cap_bit(y) | left | cap_bit(character_cap(2, 7)));
}

TEST_F(Strip, LightsTheNextKeyAndFollowsTheLayoutLeavingTheScreenAlone) {
    start(THAI);
    // The lesson starts with ฟ: the "a" key, no Shift.
    EXPECT_EQ(strip_pixel(key_point(2, 0)), WHITE);
    EXPECT_EQ(strip_pixel(key_point(2, 1)), YELLOW); // s: the ring finger's
    EXPECT_EQ(strip_pixel(left_shift), LIGHTRED);
    EXPECT_EQ(strip_pixel(right_shift), LIGHTRED);
    EXPECT_EQ(strip_pixel(space_bar), LIGHTMAGENTA);
    EXPECT_EQ(vga::pixel_in(vga::strip_memory, 2, 150), LIGHTGRAY);

    const std::vector<vga::Cell> screen(vga::adapter.cell, vga::adapter.cell + vga::PLANE_SIZE);
    const uint64_t screen_writes = vga::changes.count;
    auto screen_same = [&] {
        return std::memcmp(screen.data(), vga::adapter.cell, sizeof vga::adapter.cell) == 0 &&
               vga::changes.count == screen_writes;
    };

    // Pattachote's ฟ is Shift and comma: the left Shift with it, the "a" key out.
    layout.Kasammane = 0;
    strip_with_next(0xBD);
    EXPECT_EQ(strip_pixel(key_point(3, 7)), WHITE);
    EXPECT_EQ(strip_pixel(left_shift), WHITE);
    EXPECT_EQ(strip_pixel(right_shift), LIGHTRED);
    EXPECT_EQ(strip_pixel(key_point(2, 0)), LIGHTRED);
    EXPECT_TRUE(screen_same());

    // English after the switch: Shift+/ for ?, then space, then the line's end.
    layout.ThaiKey = 0;
    strip_with_next('?');
    EXPECT_EQ(strip_pixel(key_point(3, 9)), WHITE);
    EXPECT_EQ(strip_pixel(left_shift), WHITE);
    EXPECT_EQ(strip_pixel(key_point(3, 7)), LIGHTGREEN);
    strip_with_next(' ');
    EXPECT_EQ(strip_pixel(space_bar), WHITE);
    EXPECT_EQ(strip_pixel(left_shift), LIGHTRED);
    EXPECT_EQ(strip_pixel(key_point(3, 9)), LIGHTRED);
    strip_with_next('\r');
    EXPECT_EQ(strip_pixel(enter_key), WHITE);
    EXPECT_EQ(strip_pixel(space_bar), LIGHTMAGENTA);
    // What no key gives lights nothing.
    strip_with_next(0xBD);
    EXPECT_EQ(strip_pixel(enter_key), LIGHTRED);
    EXPECT_TRUE(screen_same());
}

// A key's update repaints the caps that change, not the strip; the same next character
// repaints nothing. What the program draws next on the screen finds the library's
// settings and the glyph engine's face as it left them.
TEST_F(Strip, AnUpdateRepaintsTheCapsItChangesAndKeepsTheDrawingState) {
    start(THAI);
    layout.ThaiKey = 0;
    uint64_t before = vga::strip_changes.count;
    strip_with_next('a');
    const uint64_t whole = vga::strip_changes.count - before;
    before = vga::strip_changes.count;
    strip_with_next('B');
    const uint64_t update = vga::strip_changes.count - before;
    EXPECT_GT(update, 0u);
    EXPECT_LT(update * 8, whole) << "an update of three caps took " << update << " writes of "
                                 << whole;
    before = vga::strip_changes.count;
    keyboard_strip();
    EXPECT_EQ(vga::strip_changes.count, before);

    setcolor(YELLOW);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    Chang_font(1, 1);
    const auto face = font.pFont;
    strip_with_next('Q'); // new caps
    layout.ThaiKey = 1;
    strip_with_next(0xBD); // a new layout
    EXPECT_EQ(getcolor(), YELLOW);
    textsettingstype t{};
    gettextsettings(&t);
    EXPECT_EQ(t.font, TRIPLEX_FONT);
    EXPECT_EQ(t.charsize, 3);
    EXPECT_EQ(font.pFont, face);
}

// A machine without a strip (DOS, the simulated PC unless asked) draws none.
TEST_F(Strip, AMachineWithoutAStripDrawsNone) {
    settings(THAI);
    practice_screen();
    strip_with_next('a');
    EXPECT_FALSE(strip_state.drawn);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 640; x += 7) ASSERT_EQ(vga::pixel_in(vga::strip_memory, x, y), 0);
}

// takorin-sim --keyboard-strip: its shots have the strip's 160 rows below the screen, and
// the screen above them is the shot without it.
TEST(StripShots, TheRunnersShotsShowTheStripBelowTheSameScreen) {
    const fs::path dir = stage("strip_shots", THAI);
    const std::string script = "wait 1 Esc wait 1 shot s Ctrl+Z wait 3 Space wait 1";
    ASSERT_EQ(run(dir, "strip_plain", script).status, 0);
    const fs::path again = stage("strip_shots_on", THAI);
    ASSERT_EQ(run(again, "strip_on", script, "--keyboard-strip").status, 0);
    const sim::Screen plain = shot("strip_plain", "s"), with = shot("strip_on", "s");
    ASSERT_EQ(plain.size(), 640u * 480);
    ASSERT_EQ(with.size(), 640u * 640);
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), with.begin()));
    // The first key lit (ฟ: a), among the index fingers' cyan caps.
    EXPECT_GT(std::count(with.begin() + 640 * 480, with.end(), uint8_t{WHITE}), 200);
    EXPECT_GT(std::count(with.begin() + 640 * 480, with.end(), uint8_t{LIGHTCYAN}), 2000);
}

} // namespace
