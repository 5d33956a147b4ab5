#include "takorin/screen/digits.h"

#include "platform/graphics.h"

namespace takorin {

namespace {

// A segment: up to three parallel strokes, end points relative to the cell origin.
struct Stroke {
    int8_t x1, y1, x2, y2;
};
struct Segment {
    int count;
    Stroke strokes[3];
};

constexpr Segment segments[7] = {
    {2, {{15, 2, 15, 13}, {14, 3, 14, 12}}},                  // a upper right
    {2, {{15, 15, 15, 27}, {14, 16, 14, 26}}},                // b lower right
    {3, {{2, 29, 13, 29}, {3, 28, 12, 28}, {4, 27, 11, 27}}}, // c bottom
    {2, {{0, 15, 0, 27}, {1, 16, 1, 26}}},                    // d lower left
    {2, {{0, 2, 0, 13}, {1, 3, 1, 12}}},                      // e upper left
    {3, {{2, 1, 13, 1}, {3, 2, 12, 2}, {4, 3, 11, 3}}},       // f top
    {3, {{4, 13, 11, 13}, {3, 14, 12, 14}, {4, 15, 11, 15}}}, // g middle
};

constexpr const char* digit_segments[10] = {"abcdef", "ab",     "fagdc", "fagbc",   "eagb",
                                            "fegbc",  "fedbcg", "fab",   "abcdefg", "fegabc"};

} // namespace

int16_t seg7(int16_t x, int16_t y, char nn, int16_t colo1) {
    setcolor(colo1);
    if (nn < 'a' || nn > 'g') return 0;
    const Segment& s = segments[nn - 'a'];
    for (int i = 0; i < s.count; ++i) {
        const Stroke& k = s.strokes[i];
        line(x + k.x1, y + k.y1, x + k.x2, y + k.y2);
    }
    return 0;
}

int16_t digitalno(int16_t x, int16_t y, int16_t no, int16_t color) {
    if (no < 0 || no > 9) return 0;
    for (const char* p = digit_segments[no]; *p; ++p) seg7(x, y, *p, color);
    return 0;
}

} // namespace takorin
