// Text: metrics of the 8 x 8 font, justification, direction, and the screens' texts
// fitting the boxes drawn around them.
#include "ink.h"
#include "platform/graphics/fonts.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The 50 lesson file names, as the catalogue shows them.
std::vector<std::string> lesson_names() {
    std::vector<std::string> names;
    for (int i = 1; i <= 25; ++i) {
        char a[16], b[16];
        std::snprintf(a, sizeof a, "%02dtrthai.txt", i);
        std::snprintf(b, sizeof b, "%02dtr_eng.txt", i);
        names.push_back(a);
        names.push_back(b);
    }
    return names;
}

struct FitCase {
    std::string name;
    int font, size, horiz;
    int x, y;
    std::vector<std::string> texts;
    Box box; // where all ink must lie
};

class Fit : public GraphicsTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(Fit, InkStaysInsideTheBox) {
    const FitCase& c = GetParam();
    for (const std::string& t : c.texts) {
        vga::reset();
        settextstyle(c.font, HORIZ_DIR, c.size);
        settextjustify(c.horiz, TOP_TEXT);
        setcolor(YELLOW);
        outtextxy(c.x, c.y, t.c_str());
        const Box b = ink();
        ASSERT_FALSE(b.empty()) << t;
        EXPECT_TRUE(within(b, c.box)) << '"' << t << '"';
    }
}

const std::vector<std::string> COUNTS = {"12345", "88888", "99999", "0", "1"};

INSTANTIATE_TEST_SUITE_P(
    Screens, Fit,
    ::testing::Values(
        // Language sign: inside the white frame and its black shadow lines.
        FitCase{"LanguageSign", SMALL_FONT, 5, LEFT_TEXT, 71, 20, {"ENG", "THA"}, {68, 19, 96, 32}},
        // Right and wrong counts, right-justified into their cleared boxes.
        FitCase{"RightCount", TRIPLEX_FONT, 4, RIGHT_TEXT, 306, 15, COUNTS, {199, 14, 306, 47}},
        FitCase{"WrongCount", TRIPLEX_FONT, 4, RIGHT_TEXT, 306, 70, COUNTS, {199, 74, 306, 102}},
        FitCase{"SelectLessonTitle",
                TRIPLEX_FONT,
                3,
                LEFT_TEXT,
                229,
                20,
                {"SELECT LESSON"},
                {214, 20, 417, 47}},
        FitCase{"KeyAnalyzerTitle",
                TRIPLEX_FONT,
                3,
                LEFT_TEXT,
                212,
                20,
                {" KEY  ANALYZER"},
                {200, 20, 430, 47}},
        FitCase{"SetupTitle",
                TRIPLEX_FONT,
                3,
                LEFT_TEXT,
                220,
                20,
                {"SETUP PROGRAM"},
                {200, 20, 430, 47}},
        // The lock-key legend stays above the lamp tiles.
        FitCase{"LockKeyLegend",
                SMALL_FONT,
                4,
                LEFT_TEXT,
                355,
                3,
                {" Num   Caps  Scroll"},
                {355, 3, 639, 14}},
        // Lesson-name box of the practice screen (box256 leaves out its right column).
        FitCase{"LessonNameBox",
                SMALL_FONT,
                4,
                LEFT_TEXT,
                318,
                123,
                lesson_names(),
                {305, 121, 403, 135}},
        // The analyzer's lesson name inside its sunken frame.
        FitCase{"AnalyzerLessonName",
                TRIPLEX_FONT,
                2,
                LEFT_TEXT,
                275,
                405,
                lesson_names(),
                {231, 405, 432, 430}},
        // The catalogue's name panel, inside its raised frame.
        FitCase{"CatalogueNamePanel",
                TRIPLEX_FONT,
                3,
                LEFT_TEXT,
                248,
                108,
                lesson_names(),
                {244, 109, 387, 135}}),
    [](const auto& p) { return p.param.name; });

TEST_F(GraphicsTest, DefaultFontIsEightByEight) {
    EXPECT_EQ(textwidth("abc"), 24);
    EXPECT_EQ(textheight("abc"), 8);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    EXPECT_EQ(textwidth("abc"), 48);
    EXPECT_EQ(textheight("abc"), 16);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(100, 100, "Mg");
    EXPECT_TRUE(within(ink(), {100, 100, 115, 107}));
}

TEST_F(GraphicsTest, PrintableAsciiHasGlyphs) {
    for (int c = 0x21; c <= 0x7E; ++c) {
        vga::reset();
        const char s[2] = {static_cast<char>(c), 0};
        outtextxy(0, 0, s);
        EXPECT_GT(count_ink(), 0) << "code " << c;
    }
    vga::reset();
    outtextxy(0, 0, " ");
    EXPECT_EQ(count_ink(), 0);
}

TEST_F(GraphicsTest, SizeTwoDoublesEveryPixel) {
    setcolor(WHITE);
    outtextxy(0, 0, "R2d");
    std::vector<uint8_t> small(24 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 24; ++x) small[y * 24 + x] = vga::get_pixel(x, y);
    vga::reset();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    outtextxy(0, 0, "R2d");
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 48; ++x)
            ASSERT_EQ(vga::get_pixel(x, y), small[(y / 2) * 24 + x / 2]) << x << "," << y;
}

struct JustifyCase {
    std::string name;
    int font, size, horiz, vert;
};

class Justify : public GraphicsTest, public ::testing::WithParamInterface<JustifyCase> {};

// The reference point (300, 200) sits at the edge or the middle of the ink that the
// justification names; the text is as wide as textwidth says.
TEST_P(Justify, InkAboutTheReference) {
    const JustifyCase& c = GetParam();
    const char* text = "HHH";
    settextstyle(c.font, HORIZ_DIR, c.size);
    settextjustify(c.horiz, c.vert);
    outtextxy(300, 200, text);
    const Box b = ink();
    const int w = textwidth(text), slack = 4 * c.size;
    EXPECT_GE(b.right - b.left + 1, w - slack) << b;
    EXPECT_LE(b.right - b.left + 1, w) << b;
    switch (c.horiz) {
    case LEFT_TEXT:
        EXPECT_GE(b.left, 300) << b;
        EXPECT_LE(b.left, 300 + slack) << b;
        break;
    case RIGHT_TEXT:
        EXPECT_LE(b.right, 300) << b;
        EXPECT_GE(b.right, 300 - slack) << b;
        break;
    default: EXPECT_NEAR((b.left + b.right) / 2.0, 300, 2) << b;
    }
    if (c.vert == TOP_TEXT) {
        EXPECT_GE(b.top, 200) << b;
        EXPECT_LE(b.top, 200 + textheight(text) / 2) << b;
    } else {
        EXPECT_LE(b.bottom, 200) << b;
        EXPECT_GE(b.bottom, 200 - textheight(text) / 2) << b;
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, Justify,
                         ::testing::Values(JustifyCase{"DefaultLeftTop", 0, 1, 0, 2},
                                           JustifyCase{"DefaultRightTop", 0, 1, 2, 2},
                                           JustifyCase{"DefaultCentreTop", 0, 2, 1, 2},
                                           JustifyCase{"DefaultLeftBottom", 0, 1, 0, 0},
                                           JustifyCase{"TriplexRightTop", 1, 4, 2, 2},
                                           JustifyCase{"TriplexCentreTop", 1, 3, 1, 2},
                                           JustifyCase{"SmallLeftBottom", 2, 4, 0, 0},
                                           JustifyCase{"SmallRightTop", 2, 5, 2, 2}),
                         [](const auto& p) { return p.param.name; });

// Vertical text is the horizontal picture turned a quarter counter-clockwise: it reads
// upward, the tops of the letters to the left.
TEST_F(GraphicsTest, VerticalTextIsTurnedCounterClockwise) {
    for (int font : {DEFAULT_FONT, SMALL_FONT, TRIPLEX_FONT}) {
        vga::reset();
        const int size = font == DEFAULT_FONT ? 1 : 4;
        settextstyle(font, HORIZ_DIR, size);
        outtextxy(0, 0, "Lg5");
        const int w = textwidth("Lg5"), h = textheight("Lg5");
        std::vector<uint8_t> flat(static_cast<size_t>(w * h));
        for (int v = 0; v < h; ++v)
            for (int u = 0; u < w; ++u) flat[v * w + u] = vga::get_pixel(u, v);
        vga::reset();
        settextstyle(font, VERT_DIR, size);
        settextjustify(LEFT_TEXT, BOTTOM_TEXT);
        outtextxy(100, 300, "Lg5");
        for (int v = 0; v < h; ++v)
            for (int u = 0; u < w; ++u)
                ASSERT_EQ(vga::get_pixel(100 + v, 300 - u), flat[v * w + u])
                    << "font " << font << " u " << u << " v " << v;
        settextjustify(LEFT_TEXT, TOP_TEXT);
    }
}

TEST_F(GraphicsTest, TextLeavesTheCurrentPositionAlone) {
    outtextxy(300, 300, "moved?");
    vga::reset();
    outtext("AB");
    const Box b = ink();
    EXPECT_LE(b.right, 15) << b;
    EXPECT_LE(b.bottom, 7) << b;
    vga::reset();
    outtext("AB");
    EXPECT_LE(ink().right, 15) << "outtext moved the position";
}

TEST_F(GraphicsTest, StrokedTextIsOnePixelWideInAnyLineStyle) {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    outtextxy(100, 100, "IT");
    const int thin = count_ink();
    vga::reset();
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    outtextxy(100, 100, "IT");
    EXPECT_EQ(count_ink(), thin);
}

TEST_F(GraphicsTest, StrokedFontsGrowWithSize) {
    for (int font : {TRIPLEX_FONT, SMALL_FONT}) {
        int last_w = 0, last_h = 0;
        for (int size = 1; size <= 10; ++size) {
            settextstyle(font, HORIZ_DIR, size);
            EXPECT_GT(textwidth("Wide text"), last_w) << font << " " << size;
            EXPECT_GE(textheight("Wide text"), last_h) << font << " " << size;
            last_w = textwidth("Wide text");
            last_h = textheight("Wide text");
        }
    }
    // The sizes the screens use, about as tall as the classic fonts.
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
    EXPECT_NEAR(textheight("A"), 12, 2);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    EXPECT_NEAR(textheight("A"), 31, 2);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    EXPECT_NEAR(textheight("A"), 11, 1);
}

using gfx::Ratio;

int rounded(int value, Ratio r) { // halves upward
    const int twice = 2 * value * r.num + r.den, den = 2 * r.den;
    return twice >= 0 ? twice / den : -((-twice + den - 1) / den);
}

void walk(int x1, int y1, int x2, int y2, int color) {
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    for (int err = dx + dy;;) {
        putpixel(x1, y1, color);
        if (x1 == x2 && y1 == y2) return;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

// The plain definition of a text placed with its box's top left corner at (x, y): every
// pixel of it plotted one by one with putpixel, strokes walked with Bresenham from their
// first point.
void plain_text(int font, int size, bool vertical, int x, int y, const std::string& s, int color) {
    const int height = vertical ? textwidth(s.c_str()) : textheight(s.c_str());
    auto sx = [&](int u, int v) { return vertical ? x + v : x + u; };
    auto sy = [&](int u, int v) { return vertical ? y + height - 1 - u : y + v; };
    if (font == DEFAULT_FONT) {
        for (size_t i = 0; i < s.size(); ++i)
            for (int row = 0; row < 8 * size; ++row)
                for (int col = 0; col < 8 * size; ++col)
                    if (gfx::default_font[static_cast<unsigned char>(s[i])][row / size] &
                        (0x80 >> (col / size))) {
                        const int u = static_cast<int>(i) * 8 * size + col;
                        putpixel(sx(u, row), sy(u, row), color);
                    }
        return;
    }
    const gfx::StrokeFont& f = font == TRIPLEX_FONT ? gfx::triplex_font : gfx::small_font;
    const Ratio r = (font == TRIPLEX_FONT ? gfx::TRIPLEX_SCALE : gfx::SMALL_SCALE)[size - 1];
    int pen = 0;
    for (const char c : s) {
        const gfx::StrokeGlyph& g = f.glyph[c - gfx::FIRST_CODE];
        int last_u = 0, last_v = 0;
        for (int k = 0; k < g.count; ++k) {
            const gfx::StrokePoint& pt = f.point[g.first + k];
            const int u = rounded(pen + pt.x, r), v = rounded(pt.y - f.top, r);
            if (!pt.move)
                walk(sx(last_u, last_v), sy(last_u, last_v), sx(u, v), sy(u, v), color);
            else if (k + 1 == g.count || f.point[g.first + k + 1].move)
                putpixel(sx(u, v), sy(u, v), color);
            last_u = u;
            last_v = v;
        }
        pen += g.advance;
    }
}

std::vector<uint8_t> screen() {
    std::vector<uint8_t> pixels;
    pixels.reserve(vga::WIDTH * vga::HEIGHT);
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x) pixels.push_back(vga::get_pixel(x, y));
    return pixels;
}

// Every printable character of every font, size and direction, drawn as a long text that
// runs off the screen: three copies to a screen, each showing the next stretch of it, cut
// at both ends and across the first and last copy by the screen's edges. The copies start
// with none, one and two n's (an advance of 23 or 19 units), so that a character's pen falls
// on other fractions of a pixel.
TEST_F(GraphicsTest, TextsAreTheirPixelsPlottedOneByOne) {
    std::string all;
    for (int c = 0x20; c <= 0x7E; ++c) all += static_cast<char>(c);
    const std::string texts[3] = {all, "n" + all, "nn" + all};
    const int along_screen[2] = {vga::WIDTH, vga::HEIGHT},
              across_screen[2] = {vga::HEIGHT, vga::WIDTH};
    for (int font : {DEFAULT_FONT, TRIPLEX_FONT, SMALL_FONT})
        for (int vertical : {0, 1})
            for (int size = 1; size <= 10; ++size) {
                settextstyle(font, vertical ? VERT_DIR : HORIZ_DIR, size);
                const int across = textheight(all.c_str());
                const int sides[3] = {-across / 2, across_screen[vertical] / 2 - across / 2,
                                      across_screen[vertical] - across / 2};
                for (int shown = -7; shown < textwidth(texts[2].c_str());
                     shown += 3 * along_screen[vertical]) {
                    // Copy k shows its text from `start` on, along the screen.
                    auto draw = [&](auto&& text) {
                        for (int k = 0; k < 3; ++k) {
                            const int start = shown + k * along_screen[vertical];
                            const int length = textwidth(texts[k].c_str());
                            if (vertical)
                                text(sides[k], vga::HEIGHT - length + start, k);
                            else
                                text(-start, sides[k], k);
                        }
                    };
                    vga::reset();
                    draw([&](int x, int y, int k) {
                        setcolor(1 + k);
                        outtextxy(x, y, texts[k].c_str());
                    });
                    const std::vector<uint8_t> drawn = screen();
                    vga::reset();
                    draw([&](int x, int y, int k) {
                        plain_text(font, size, vertical, x, y, texts[k], 1 + k);
                    });
                    ASSERT_TRUE(drawn == screen()) << "font " << font << " size " << size
                                                   << " vertical " << vertical << " from " << shown;
                }
            }
}

} // namespace
