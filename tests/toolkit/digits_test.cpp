// Seven-segment digits.
#include "takorin/screen/digits.h"
#include "toolkit.h"

#include <map>

using namespace takorin;

namespace {

using namespace toolkit_test;
using Digits = Screen;

// The pixels of each segment of a cell at (0, 0), from its strokes.
std::map<char, std::vector<std::pair<int, int>>> segment_pixels() {
    // Both ends are inclusive and must run upwards, x1 <= x2 and y1 <= y2, or the loops below
    // yield no pixels.
    struct Stroke {
        int x1, y1, x2, y2;
    };
    // The lettering is this program's own: a and b are the right side, c the bottom, d and e the
    // left side, f the top and g the middle bar.
    const std::map<char, std::vector<Stroke>> strokes = {
        {'a', {{15, 2, 15, 13}, {14, 3, 14, 12}}},
        {'b', {{15, 15, 15, 27}, {14, 16, 14, 26}}},
        {'c', {{2, 29, 13, 29}, {3, 28, 12, 28}, {4, 27, 11, 27}}},
        {'d', {{0, 15, 0, 27}, {1, 16, 1, 26}}},
        {'e', {{0, 2, 0, 13}, {1, 3, 1, 12}}},
        {'f', {{2, 1, 13, 1}, {3, 2, 12, 2}, {4, 3, 11, 3}}},
        {'g', {{4, 13, 11, 13}, {3, 14, 12, 14}, {4, 15, 11, 15}}},
    };
    std::map<char, std::vector<std::pair<int, int>>> out;
    for (const auto& [letter, list] : strokes)
        for (const Stroke& s : list)
            for (int x = s.x1; x <= s.x2; ++x)
                for (int y = s.y1; y <= s.y2; ++y) out[letter].emplace_back(x, y);
    return out;
}

constexpr int X = 300, Y = 200;

TEST_F(Digits, EightInGreyThenOneLeavesOnlyTheRightSegmentsRed) {
    fill_screen(BLACK);
    // The 8 lights all seven segments first. The 1 must then repaint a and b alone, as a digit
    // does not erase the segments it leaves unlit.
    digitalno(X, Y, 8, LIGHTGRAY);
    digitalno(X, Y, 1, LIGHTRED);
    int lit = 0;
    for (const auto& [letter, pixels] : segment_pixels())
        for (auto [x, y] : pixels) {
            const int expected = (letter == 'a' || letter == 'b') ? LIGHTRED : LIGHTGRAY;
            EXPECT_EQ(vga::get_pixel(X + x, Y + y), expected) << letter << " " << x << "," << y;
            lit += expected == LIGHTRED;
        }
    // Segment a has strokes of 12 and 10 pixels, b of 13 and 11.
    EXPECT_EQ(lit, 22 + 24);
    // Nothing outside the segments, which do not overlap.
    size_t segment_total = 0, drawn = 0;
    // The sizes add up to 178. A stray pixel would make the drawn count larger, and a pixel shared
    // by two segments would be counted twice here but once on the screen.
    for (const auto& [letter, pixels] : segment_pixels()) segment_total += pixels.size();
    for (uint8_t p : area(X - 2, Y - 2, X + 17, Y + 31)) drawn += p != BLACK;
    EXPECT_EQ(drawn, segment_total);
}

TEST_F(Digits, EachDigitLightsItsSegments) {
    // Indexed by the digit: lit[7] is "abf", the right side and the top.
    const std::string lit[10] = {"abcdef", "ab",     "acdfg", "abcfg",   "abeg",
                                 "bcefg",  "bcdefg", "abf",   "abcdefg", "abcefg"};
    const auto pixels = segment_pixels();
    for (int16_t n = 0; n <= 9; ++n) {
        fill_screen(BLACK);
        digitalno(X, Y, n, YELLOW);
        for (const auto& [letter, list] : pixels) {
            const bool on = lit[n].find(letter) != std::string::npos;
            for (auto [x, y] : list)
                ASSERT_EQ(vga::get_pixel(X + x, Y + y), on ? YELLOW : BLACK)
                    << "digit " << n << " segment " << letter;
        }
    }
}

TEST_F(Digits, OutOfRangeDrawsNothing) {
    // 10 and -1 lie just outside the range, 100 must not be cut to its last digit, and -32768 has
    // no positive counterpart in int16_t.
    for (int16_t n : {int16_t{10}, int16_t{-1}, int16_t{100}, int16_t{-32768}}) {
        random_screen(3);
        const sim::Screen before = sim::capture_screen();
        EXPECT_EQ(digitalno(X, Y, n, LIGHTRED), 0);
        EXPECT_EQ(sim::capture_screen(), before) << n;
    }
}

TEST_F(Digits, UnknownSegmentSetsTheColourOnly) {
    random_screen(4);
    const sim::Screen before = sim::capture_screen();
    // A colour other than the one passed, so that MAGENTA below can only come from seg7.
    setcolor(WHITE);
    EXPECT_EQ(seg7(X, Y, 'h', MAGENTA), 0);
    EXPECT_EQ(getcolor(), MAGENTA);
    EXPECT_EQ(sim::capture_screen(), before);
}

} // namespace
