// The glyph engine with the delivered faces: the pen, the gap, where each class of mark lands,
// ำ's two forms, the raised bases and the single-character display.
#include "face.h"
#include "platform/sim/sim.h"
#include "platform/vga_memory.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/thai_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace takorin;

namespace {

using face::Box;
using Text = std::vector<uint8_t>;

// These are the program's own Thai codes, neither Unicode nor TIS-620: SARA_A at 0xCE is U+0E32,
// which TIS-620 puts at 0xD2.
constexpr uint8_t KO = 0xA1, KHO = 0xA2, NO = 0xB7, PO = 0xB9, SARA_A = 0xCE, SARA_AM = 0xCF,
                  SARA_I = 0xD9, SARA_II = 0xDA, SARA_U = 0xD7, MAI_HAN_AKAT = 0xDD,
                  NIKHAHIT = 0xDE, MAI_EK = 0xE0, MAI_THO = 0xE1;
// At Y = 190 the highest big mark starts at row 138 and a low one at row 226, so the boxes
// compared in most tests are not cut by the screen's edges.
constexpr int16_t X = 30, Y = 190;

// The offsets of the two faces.
struct Metrics {
    int16_t big;
    // Up and highest are rows above the line for the first and second mark, low is rows below it,
    // raise lifts the raised bases, gap lies between two bases and space is a blank's own advance.
    int16_t up, highest, low, raise, gap, space, front;
};
constexpr Metrics BIG{1, 39, 52, 36, 7, 5, 16, 6};
constexpr Metrics SMALL{0, 23, 30, 15, 10, 2, 5, 3};

class Engine : public ::testing::Test {
  protected:
    // One set of faces serves every test of the fixture, and the engine gets plain pointers into
    // it.
    static inline face::Blocks blocks;

    // The order matters: resetting FontState after the two pointers are set would wipe them, so
    // use() comes last, when there is a face to select. A failed size check ends the set-up and
    // gtest skips the test body.
    void SetUp() override {
        ASSERT_EQ(face::file().size(), static_cast<size_t>(FONT_FILE_LENGTH));
        fresh();
        font = FontState{};
        font.pBig_font = blocks.big.data();
        font.pSmall_font = blocks.small.data();
        pen = Pen{};
        layout = LayoutState{};
        use(BIG);
    }
    // A test may have pointed the font at faces local to its body, which are gone by now; the
    // reset drops such pointers before the next test.
    void TearDown() override { font = FontState{}; }

    // A fresh screen; the raster colour selection a caller makes before drawing.
    static void fresh() {
        // Only the screen and adapter start over. The font, the pen and the layout stay, which is
        // why tests may call this in mid-body without choosing the face again.
        sim::reset();
        select_raster_color(15);
    }
    void use(const Metrics& m) {
        Chang_font(m.big, 1);
        select_raster_color(15);
    }
    // One pen for the lines of a test: each begins afresh, what its last base left goes on.
    Pen pen;
    // Each character is drawn in the colour of its place in the text, counted from 1, so ink_of(2)
    // finds the second one. A character that draws nothing still uses up its number.
    void line(const Text& text, int16_t x = X, int16_t y = Y) {
        pen = face::draw_line(pen, text, x, y);
    }
    // Yields the bounding box of what is still visible: pixels a later glyph painted over no
    // longer count, and a colour found nowhere gives an empty box.
    static Box ink_of(uint8_t colour) {
        Box b;
        for (int y = 0; y < vga::HEIGHT; ++y)
            for (int x = 0; x < vga::WIDTH; ++x)
                if (vga::get_pixel(x, y) == colour) b.add(x, y);
        return b;
    }

    // Cells of the face in use.
    static const std::vector<uint8_t>& bits() {
        // The cell height tells the faces apart: 40 rows in the big one, 24 in the small one.
        return font.charhigh == 40 ? blocks.big : blocks.small;
    }
    static face::Geometry geometry() { return font.charhigh == 40 ? face::BIG : face::SMALL; }
    // The row and column ranges exclude their ends, and the box is relative to the cell; moved()
    // then places it on the screen.
    static Box cell(uint8_t c, int r0, int r1, int c0, int c1) {
        return face::box(bits(), geometry(), c, r0, r1, c0, c1);
    }
    static int high() { return font.charhigh; }
    static int half() { return font.charhigh / 2; }
    static int cols() { return font.charwidebyte * 8; }
    // Dividing before multiplying keeps the half to whole bytes: a cell 5 bytes wide would give 16
    // columns, not 20.
    static int left_cols() { return font.charwidebyte / 2 * 8; }
    static Box whole(uint8_t c) { return cell(c, 0, high(), 0, cols()); }
    static Box bottom(uint8_t c) { return cell(c, half(), high(), 0, cols()); }
    static Box bottom_left(uint8_t c) { return cell(c, half(), high(), 0, left_cols()); }
    static Box top_left(uint8_t c) { return cell(c, 0, half(), 0, left_cols()); }
    // Widths as the engine measures them.
    static int width(uint8_t c) { return cell(c, 1, high(), 0, cols()).width(); }
    // Marks are aligned by the base's ink in this single row, not by its full width.
    static int rear20(uint8_t c) {
        return cell(c, font.rear_20, font.rear_20 + 1, 0, cols()).width();
    }
};

TEST_F(Engine, TheSecondBaseFollowsTheFirstsWidthAndTheGap) {
    line({KO, KHO});
    EXPECT_EQ(ink_of(1), whole(KO).moved(X, Y));
    const int at = X + width(KO) + 5;
    EXPECT_EQ(ink_of(2), whole(KHO).moved(at, Y));
    // The pen stays at the left x of the last base; its width waits in rear_char and is added,
    // with the gap, when the next base comes.
    EXPECT_EQ(pen.char_x, at);
    EXPECT_EQ(pen.rear_char, width(KHO));
    EXPECT_EQ(pen.chlevel0, KHO);
    EXPECT_EQ(pen.rear20, rear20(KHO));
}

TEST_F(Engine, TheSpaceAdvancesAThirdOfTheCellAndDrawsNothing) {
    for (const Metrics& m : {BIG, SMALL}) {
        fresh();
        use(m);
        line({KO, ' ', KHO});
        EXPECT_TRUE(ink_of(2).empty());
        // The blank counts as a base of fixed width, so there is a gap on both sides of it: 5 + 16
        // + 5 = 26 pixels after KO in the big face, 2 + 5 + 2 = 9 in the small one.
        EXPECT_EQ(ink_of(3), whole(KHO).moved(X + width(KO) + m.gap + m.space + m.gap, Y)) << m.big;
    }
}

TEST_F(Engine, MarksOverAndUnderAnOrdinaryBase) {
    for (const Metrics& m : {BIG, SMALL}) {
        fresh();
        use(m);
        // Has to follow use(m), since the measuring helpers read the face selected at that moment.
        const int r20 = rear20(KO);
        line({KO, SARA_II, MAI_EK});
        EXPECT_EQ(ink_of(2),
                  whole(SARA_II).moved(X + r20 - bottom_left(SARA_II).width(), Y - m.up));
        EXPECT_EQ(ink_of(2).right, X + r20 - 1); // right-aligned with the base
        // MAI_EK is aligned by the width of its bottom row alone, while the vowel above goes by
        // its whole lower left quarter.
        const int ek = cell(MAI_EK, high() - 1, high(), 0, left_cols()).width();
        EXPECT_EQ(ink_of(3), whole(MAI_EK).moved(X + r20 - ek, Y - m.highest)) << m.big;

        fresh();
        line({KO, MAI_EK});
        // With no upper vowel the tone takes the vowel's place: in the big face its cell starts at
        // row 151 instead of 138.
        EXPECT_EQ(ink_of(2), whole(MAI_EK).moved(X + r20 - ek, Y - m.up)) << m.big;

        fresh();
        line({KO, SARA_U});
        const int u = cell(SARA_U, 1, half(), 0, left_cols()).width();
        // Comparing with the top left quarter also shows that the rest of the cell has no ink. In
        // the big face the cell starts at 190 + 36 = 226.
        EXPECT_EQ(ink_of(2), top_left(SARA_U).moved(X + r20 - u, Y + m.low)) << m.big;
    }
}

TEST_F(Engine, ToneOverMaiHanAkatStartsFromTheMiddleOfTheBase) {
    line({KO, MAI_HAN_AKAT, MAI_EK});
    const int mid = width(KO) / 2;
    EXPECT_EQ(ink_of(2), bottom(MAI_HAN_AKAT).moved(X + mid - 5, Y - 39));
    // After MAI_HAN_AKAT the tone is no longer right-aligned: over a base 21 wide the middle is
    // 10, so the vowel goes to X + 5 and the tone to X + 10.
    EXPECT_EQ(ink_of(3), whole(MAI_EK).moved(X + mid, Y - 52));
}

TEST_F(Engine, MaiThoStartsMidAndMovesRightOverAnUpperVowel) {
    const int mid = width(KO) / 2;
    line({KO, MAI_THO});
    EXPECT_EQ(ink_of(2), bottom_left(MAI_THO).moved(X + mid - 5, Y - 39));
    fresh();
    line({KO, SARA_II, MAI_THO});
    // Over a base 20 wide the tone starts at X + 5 when alone and at X + 11 above the vowel, and
    // its cell rises from row 151 to 138.
    EXPECT_EQ(ink_of(3), bottom_left(MAI_THO).moved(X + mid - 5 + 6, Y - 52));
}

TEST_F(Engine, MarksOverAnAscenderMoveLeft) {
    const int r20 = rear20(PO);
    line({PO, SARA_I});
    EXPECT_EQ(ink_of(2), whole(SARA_I).moved(X + r20 - bottom_left(SARA_I).width() - 6, Y - 39));
    fresh();
    line({PO, MAI_HAN_AKAT, MAI_THO});
    const int mid = width(PO) / 2;
    EXPECT_EQ(ink_of(2), bottom(MAI_HAN_AKAT).moved(X + mid - 5 - 6, Y - 39));
    // Over an ascender the tone takes the shift of 6 to the left in place of the 6 to the right it
    // gets above a vowel on an ordinary base.
    EXPECT_EQ(ink_of(3), bottom_left(MAI_THO).moved(X + mid - 5 - 6, Y - 52));
}

TEST_F(Engine, RaisedBasesAreDrawnShiftDownHigher) {
    for (const Metrics& m : {BIG, SMALL}) {
        // The codes cover both raised classes: the first three are of level 0, the others of level
        // 1, the ascenders.
        for (uint8_t c : Text{0xD2, 0xD3, 0xD4, 0xB9, 0xBB, 0xBD}) {
            fresh();
            use(m);
            line({c});
            EXPECT_EQ(ink_of(1), whole(c).moved(X, Y - m.raise)) << m.big << " " << int{c};
            // A raised base counts its top row too.
            EXPECT_EQ(pen.rear_char, whole(c).width());
        }
        fresh();
        line({KO});
        // An ordinary base drawn right after the raised ones shows that the lift does not carry
        // over.
        EXPECT_EQ(ink_of(1), whole(KO).moved(X, Y));
    }
}

TEST_F(Engine, SaraAmSplitsOverAConsonantWithTheToneRaised) {
    line({NO, MAI_THO, SARA_AM});
    const int w = width(NO);
    // The tone is drawn before SARA_AM, yet already stands at the upper height, because the coming
    // NIKHAHIT needs the lower one.
    EXPECT_EQ(ink_of(2), bottom_left(MAI_THO).moved(X + w / 2 - 5 + 6, Y - 52));
    Box am = whole(NIKHAHIT).moved(X + rear20(NO) - bottom_left(NIKHAHIT).width(), Y - 39);
    am.add(whole(SARA_A).moved(X + w, Y)); // า directly after น, without the gap
    // Both parts are painted in the one colour of SARA_AM, so the expected box is the union of the
    // two.
    EXPECT_EQ(ink_of(3), am);
    EXPECT_EQ(pen.char_x, X + w);
    // After the split the last base is SARA_A, not SARA_AM, and the NIKHAHIT is not kept as an
    // upper vowel, so the next character starts from a plain base.
    EXPECT_EQ(pen.chlevel0, SARA_A);
    EXPECT_EQ(pen.ch_high1, 0);

    fresh();
    line({NO, MAI_EK, SARA_AM});
    const int ek = cell(MAI_EK, high() - 1, high(), 0, left_cols()).width();
    EXPECT_EQ(ink_of(2), whole(MAI_EK).moved(X + rear20(NO) - ek, Y - 52));
}

TEST_F(Engine, SaraAmStandsWholeAfterAVowelBase) {
    line({KO, SARA_A, SARA_AM});
    const int aa = X + width(KO) + 5;
    EXPECT_EQ(ink_of(3), whole(SARA_AM).moved(aa + width(SARA_A) + 5, Y));
    EXPECT_EQ(pen.chlevel0, SARA_AM);
    // Some of these bases are raised themselves; SARA_AM still stands on the line, one gap behind
    // them.
    for (uint8_t before : Text{0xD0, 0xD1, 0xD2, 0xD5, 0xD6}) {
        fresh();
        line({before, SARA_AM});
        EXPECT_EQ(ink_of(2), whole(SARA_AM).moved(X + width(before) + 5, Y)) << int{before};
    }
}

TEST_F(Engine, SaraAmStandsWholeAfterAnUpperVowel) {
    line({KO, SARA_I, SARA_AM});
    // The place above KO is taken, so nothing is split. The vowel did not move the pen, and the
    // distance is still KO's width plus the gap.
    EXPECT_EQ(ink_of(3), whole(SARA_AM).moved(X + width(KO) + 5, Y));
    fresh();
    line({KO, MAI_HAN_AKAT, SARA_AM});
    EXPECT_EQ(ink_of(3), whole(SARA_AM).moved(X + width(KO) + 5, Y));
}

TEST_F(Engine, ANewBaseForgetsTheUpperVowel) {
    line({KO, SARA_I, KHO, MAI_EK});
    const int at = X + width(KO) + 5;
    const int ek = cell(MAI_EK, high() - 1, high(), 0, left_cols()).width();
    // A height of 39, not 52, shows that the SARA_I over KO no longer counts for KHO.
    EXPECT_EQ(ink_of(4), whole(MAI_EK).moved(at + rear20(KHO) - ek, Y - 39));
}

TEST_F(Engine, EnglishKeepsTheThaiReferenceWidth) {
    line({KO});
    // Clears what a new line clears and leaves rear20 alone, so the value checked below can only
    // come from KO.
    pen.char_x = X;
    pen.rear_char = 0;
    pen.chlevel0 = 0;
    pen = Dis_char(pen, 'A', 0, 0, 300, 7);
    EXPECT_EQ(pen.rear20, rear20(KO));
    // A mark first on a line goes by the line's left x and the last Thai base.
    pen.char_x = 100;
    Dis_char(pen, SARA_I, 0, 0, 400, 9);
    EXPECT_EQ(ink_of(9),
              whole(SARA_I).moved(100 + rear20(KO) - bottom_left(SARA_I).width(), 400 - 39));
}

// The two codes use up colours 2 and 3 but leave the pen where it was, so KHO follows KO with a
// single gap.
TEST_F(Engine, CodesAboveTheMarksDrawNothing) {
    line({KO, 0xE5, 0xFF, KHO});
    EXPECT_TRUE(ink_of(2).empty());
    EXPECT_TRUE(ink_of(3).empty());
    EXPECT_EQ(ink_of(4), whole(KHO).moved(X + width(KO) + 5, Y));
}

TEST_F(Engine, GlyphsAreTransparentAndLeaveTheirColourSelected) {
    // A filled background makes any cell background painted by the glyph show up as lost pixels of
    // colour 8.
    boxfill(0, 0, 639, 479, 8);
    line({KO});
    const Box first = ink_of(1);
    pen.char_x = X;
    // With no base before it the glyph lands on char_x itself, although rear_char still holds KO's
    // width.
    pen.chlevel0 = 0;
    Dis_char(pen, KO, 0, 0, Y, 12); // the same glyph again: exactly its ink recoloured
    EXPECT_TRUE(ink_of(1).empty());
    EXPECT_EQ(ink_of(12), first);
    EXPECT_EQ(vga::get_pixel(X + 1, Y + 39), 8);
    EXPECT_EQ(vga::adapter.raster, 12);
}

TEST_F(Engine, GlyphsPartlyOffTheScreenAreCut) {
    // The tone's cell starts at 20 - 52 = -32, so just its last 8 rows can reach the screen.
    line({KO, SARA_II, MAI_EK}, X, 20); // the tone would start above row 0
    EXPECT_FALSE(ink_of(2).empty());
    EXPECT_EQ(ink_of(3).top, 0);
    Dis_char_XY(1, 1, 'W', 0, 300, 9); // centred on x 0: its left half would be left of it
    EXPECT_EQ(ink_of(9).left, 0);
    Dis_char_XY(1, 1, 'W', 639, 300, 11);
    EXPECT_EQ(ink_of(11).right, 639);
}

// One call of Dis_char_XY and what it should show: the key goes in under the given language, and
// shown is the code whose glyph must appear.
struct Echo {
    int16_t direct, big;
    uint8_t thai_key;
    uint8_t key;
    uint8_t shown;
    int16_t dy; // cell top against the y given
};

TEST_F(Engine, SingleCharsAreCentredAndMarksShiftedHalfACell) {
    // A key goes through the layout only when direct is 0, the face is big and ThaiKey is 1; a
    // code that is already Thai is shown as it is. Marks move by half a cell, 20 rows big and 12
    // small, up for upper marks and down for low ones. PO is lifted by 10 in the small face but
    // not in the big one. The default layout is Kedmanee, so '6' gives SARA_U.
    const Echo cases[] = {
        {0, 1, 1, '6', SARA_U, 20},    {0, 1, 1, 'h', MAI_THO, -20},
        {1, 1, 1, '6', '6', 0},        {1, 1, 1, 'h', 'h', 0},
        {0, 1, 1, 'd', KO, 0},         {0, 1, 0, 'd', 'd', 0},
        {0, 1, 1, 'x', PO, 0},         {0, 0, 0, PO, PO, -10},
        {0, 0, 1, 'A', 'A', 0},        {0, 0, 0, SARA_II, SARA_II, -12},
        {0, 0, 0, SARA_U, SARA_U, 12}, {0, 1, 0, PO, PO, 0},
    };
    for (const Echo& e : cases) {
        fresh();
        layout.ThaiKey = e.thai_key;
        EXPECT_EQ(Dis_char_XY(e.direct, e.big, e.key, 81, 38, 10), 0);
        // Centring uses the ink width of the left half of the cell, rounded down: a glyph 21 wide
        // starts at 81 - 10 = 71.
        const int w = cell(e.shown, 1, high(), 0, left_cols()).width();
        EXPECT_EQ(ink_of(10), whole(e.shown).moved(81 - w / 2, 38 + e.dy))
            << int{e.key} << " big " << e.big << " direct " << e.direct;
        EXPECT_EQ(font.charhigh, e.big ? 40 : 24); // the face stays selected
        EXPECT_EQ(layout.ThaiKey, e.thai_key);
    }
}

TEST_F(Engine, TheLanguageToggleKeyIsNeverShown) {
    layout.ThaiKey = 1;
    EXPECT_EQ(Dis_char_XY(0, 1, '`', 81, 38, 10), 0);
    layout.ThaiKey = 0;
    EXPECT_EQ(Dis_char_XY(1, 0, '`', 81, 38, 10), 0);
    EXPECT_TRUE(ink_of(10).empty());
}

} // namespace

namespace {

// Pixels of colour `from` that a later drawing turned into colour `to`.
int overdrawn(const std::vector<uint8_t>& before, uint8_t from, uint8_t to) {
    // The saved screen must be stored row by row, as screen() does, for the index to match the
    // pixel.
    int n = 0;
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x)
            if (before[static_cast<size_t>(y * vga::WIDTH + x)] == from &&
                vga::get_pixel(x, y) == to)
                ++n;
    return n;
}

std::vector<uint8_t> screen() {
    std::vector<uint8_t> s(static_cast<size_t>(vga::WIDTH * vga::HEIGHT));
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x)
            s[static_cast<size_t>(y * vga::WIDTH + x)] = vga::get_pixel(x, y);
    return s;
}

TEST_F(Engine, NoMarkTouchesItsConsonant) {
    // ฎ ฏ ฐ ญ ฤ hang into the lower vowels' rows.
    const Text descenders = {0xAB, 0xAC, 0xAD, 0xAE, 0xC2};
    for (const Metrics& m : {BIG, SMALL}) {
        for (int base = 0xA1; base <= 0xCB; ++base) {
            for (int mark = 0xD7; mark <= 0xE4; ++mark) {
                const bool low = level_of(static_cast<uint8_t>(mark)) == LEVEL_LOW;
                // Just the low marks are skipped for these bases; upper vowels and tones are still
                // tried on them.
                if (low && std::count(descenders.begin(), descenders.end(), base)) continue;
                fresh();
                use(m);
                line({static_cast<uint8_t>(base)});
                // Has to be taken between base and mark, because a mark that touches the base
                // replaces its colour and the evidence would be gone.
                const auto before = screen();
                Dis_char(pen, static_cast<uint8_t>(mark), 0, 0, Y, 2);
                EXPECT_EQ(overdrawn(before, 1, 2), 0)
                    << m.big << std::hex << " 0x" << base << " 0x" << mark;
            }
        }
    }
}

// The delivered faces with every fourth byte replaced by noise: ink in every row and byte.
face::Blocks noisy_faces() {
    // A new Blocks already holds the delivered faces; the loop below overwrites part of them.
    face::Blocks noisy;
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (auto* bytes : {&noisy.big, &noisy.small})
        for (uint8_t& b : *bytes) {
            // Unsigned arithmetic wraps, which the generator relies on. Two middle bits choose one
            // byte in four and the top eight bits supply its new value.
            seed = seed * 1103515245 + 12345;
            if ((seed >> 16) % 4 == 0) b = static_cast<uint8_t>(seed >> 24);
        }
    return noisy;
}

using Pixels = std::vector<std::pair<int, int>>;

// The pixels of a colour within the reach of a cell at (x, y), top row first.
Pixels painted(int x, int y, uint8_t colour) {
    // Collected row by row in the same order as expected(), so the two lists can be compared
    // directly. The window is 48 by 40 even for the small face, so stray ink just outside a small
    // cell is caught too.
    Pixels out;
    for (int py = std::max(y, 0); py < std::min(y + 40, vga::HEIGHT); ++py)
        for (int px = std::max(x, 0); px < std::min(x + 48, vga::WIDTH); ++px)
            if (vga::get_pixel(px, py) == colour) out.push_back({px, py});
    return out;
}

// The ink bits of a cell placed at (x, y), as far as they fall on the screen.
Pixels expected(const std::vector<uint8_t>& bits, const face::Geometry& g, int code, int x, int y) {
    Pixels out;
    for (int r = 0; r < g.high; ++r)
        for (int c = 0; c < 8 * g.bytes; ++c)
            if (face::ink(bits, g, code, r, c) && x + c >= 0 && x + c < vga::WIDTH && y + r >= 0 &&
                y + r < vga::HEIGHT)
                out.push_back({x + c, y + r});
    return out;
}

// Every cell, on the screen and cut by each of its edges, paints exactly its ink bits (the
// delivered faces and noise, with ink in every row and byte) and measures them as it paints.
TEST_F(Engine, CellsPaintExactlyTheirInkCutToTheScreen) {
    const face::Blocks noisy = noisy_faces();
    // In turn: wholly inside, then cut at the top, bottom, left and right. The last one is wholly
    // off the left edge, so both lists are empty and only the measuring is tested.
    const int places[][2] = {{X, Y}, {20, -15}, {500, 470}, {-3, 300}, {630, 300}, {-60, 200}};
    for (const face::Blocks* faces : {static_cast<const face::Blocks*>(&blocks), &noisy})
        for (const Metrics& m : {BIG, SMALL}) {
            // The font's fields are pointers to non-const bytes, hence the casts. They are set
            // before use(m) so that the face it selects comes from this set.
            font.pBig_font = const_cast<uint8_t*>(faces->big.data());
            font.pSmall_font = const_cast<uint8_t*>(faces->small.data());
            use(m);
            const std::vector<uint8_t>& bits = m.big ? faces->big : faces->small;
            const face::Geometry g = m.big ? face::BIG : face::SMALL;
            const auto box = [&](int code, int r0, int r1) {
                return face::box(bits, g, code, r0, r1, 0, 8 * g.bytes);
            };
            for (int c = 0; c < 256; ++c) {
                // A space advances the pen by a fixed amount and draws no cell, so it has no ink
                // to compare.
                if (c == ' ') continue;
                const auto code = static_cast<uint8_t>(c);
                const uint8_t level = level_of(code);
                const bool raised = level == LEVEL_RAISED || level == LEVEL_ASCENDER;
                for (const auto& at : places) {
                    SCOPED_TRACE(::testing::Message()
                                 << (faces == &noisy ? "noisy" : "delivered") << " big " << m.big
                                 << " code 0x" << std::hex << c << std::dec << " at " << at[0]
                                 << "," << at[1]);
                    const int x = at[0], y = at[1];
                    fresh();
                    // The width returned is that of the full cell from row 1 down, even where the
                    // screen cuts the glyph. This call does not lift raised bases either.
                    EXPECT_EQ(putch_e(code, static_cast<int16_t>(x), static_cast<int16_t>(y), 9),
                              box(c, 1, g.high).width());
                    EXPECT_EQ(painted(x, y, 9), expected(bits, g, c, x, y));

                    fresh();
                    Pen before;
                    before.char_x = static_cast<int16_t>(x);
                    // A marker value: it shows whether the call set a new reference width or left
                    // the old one.
                    before.rear20 = 99;
                    const Pen after = ch_level0(before, code, static_cast<int16_t>(y), 10);
                    const int top = raised ? y - m.raise : y;
                    // Marks are passed here as well and are treated as ordinary bases, standing at
                    // y.
                    EXPECT_EQ(painted(x, top, 10), expected(bits, g, c, x, top));
                    EXPECT_EQ(after.rear_char, box(c, raised ? 0 : 1, g.high).width());
                    const face::Box row = box(c, font.rear_20, font.rear_20 + 1);
                    // A cell with no ink in the reference row leaves the earlier width in place,
                    // so marks that follow go by the base before it.
                    EXPECT_EQ(after.rear20, row.empty() ? 99 : row.width());
                }
            }
        }
}

} // namespace
