// The delivered font file: its length, and every cell's ink where the glyph engine draws and
// measures it for the code's class.
#include "face.h"
#include "takorin/thai/thai_code.h"
#include "takorin/thai/unicode_map.h"

#include <gtest/gtest.h>

using namespace takorin;

namespace {

using face::Box;
using face::Geometry;

struct Face {
    Geometry g;
    const std::vector<uint8_t>* bits;
    int baseline; // last row of a consonant's body
    int rear_20;
    int up;        // Shift_up
    int tone_lift; // Shift_highest - Shift_up
    int width() const { return g.bytes * 8; }
    Box all(int code) const { return face::box(*bits, g, code, 0, g.high, 0, width()); }
    // The ranges are half-open and the box comes back in cell coordinates, so part() equals all()
    // exactly when no ink lies outside the part.
    Box part(int code, int r0, int r1, int c0, int c1) const {
        return face::box(*bits, g, code, r0, r1, c0, c1);
    }
    const char* name() const { return g.is_big ? "big" : "small"; }
};

class FontFile : public ::testing::Test {
  protected:
    // Loaded once and shared by the tests of this fixture. With a missing or short file the blocks
    // stay zeroed and the cells read as empty, which HasTheFixedLength tells apart from bad
    // glyphs.
    static inline face::Blocks blocks;
    // After the bits come baseline, rear_20, up and tone_lift. The lift is the difference of two
    // shifts: 52 - 39 = 13 in the big face, 30 - 23 = 7 in the small one.
    const Face faces[2] = {{face::BIG, &blocks.big, 32, 20, 39, 13},
                           {face::SMALL, &blocks.small, 13, 10, 23, 7}};
};

bool is_consonant(int c) {
    return c >= 0xA1 && c <= 0xCB;
}

TEST_F(FontFile, HasTheFixedLength) {
    EXPECT_EQ(face::file().size(), static_cast<size_t>(FONT_FILE_LENGTH));
}

TEST_F(FontFile, CodesWithoutACharacterAndTheGapsAreEmpty) {
    for (const Face& f : faces) {
        for (int c = 0; c < 256; ++c) {
            // 0xA0 and some control codes have a code point of their own, so the Unicode map alone
            // cannot tell which cells are blank. 0x0D is let through because its cell holds the
            // line end sign.
            const bool blank = (c < 0x20 && c != 0x0D) || c == 0x20 || c == 0x7F || c == 0xA0 ||
                               thai_to_unicode(static_cast<uint8_t>(c)) < 0;
            EXPECT_EQ(f.all(c).empty(), blank) << f.name() << std::hex << " 0x" << c;
        }
    }
}

TEST_F(FontFile, LowerVowelsHangInTheTopLeftQuarter) {
    for (const Face& f : faces) {
        for (int c : {0xD7, 0xD8}) {
            const Box b = f.all(c);
            EXPECT_EQ(b, f.part(c, 0, f.g.half_rows(), 0, f.g.half_bytes() * 8)) << f.name();
            EXPECT_LE(b.top, 1) << f.name(); // just below the line's baseline
            // A lower vowel is measured from row 1 down, so ink in row 0 alone would give it no
            // width.
            EXPECT_FALSE(f.part(c, 1, f.g.half_rows(), 0, b.width()).empty());
        }
    }
}

TEST_F(FontFile, UpperMarksInTheBottomHalfTonesReachTheLastRow) {
    for (const Face& f : faces) {
        const int half = f.g.half_rows(), left = f.g.half_bytes() * 8;
        for (int c = 0xD9; c <= 0xE4; ++c) {
            const uint8_t level = level_of(static_cast<uint8_t>(c));
            const Box b = f.all(c);
            // Two empty boxes compare equal, so without this check a blank mark would pass the
            // comparison below.
            ASSERT_FALSE(b.empty()) << f.name() << std::hex << c;
            // ◌ั is drawn over all bytes; every other upper mark is measured on the left half.
            const int columns = level == LEVEL_HIGH_MID ? f.width() : left;
            EXPECT_EQ(b, f.part(c, half, f.g.high, 0, columns)) << f.name() << std::hex << c;
            if (level == LEVEL_TONE || level == LEVEL_TONE_MID) {
                // A tone such as mai ek is right-aligned by the ink of its last row; a blank row
                // there would measure 0.
                EXPECT_EQ(b.bottom, f.g.high - 1) << f.name() << std::hex << c;
            }
        }
    }
}

TEST_F(FontFile, AnUpperMarkAloneEndsAboveEveryBase) {
    for (const Face& f : faces) {
        for (int base = 0x90; base <= 0xD6; ++base) {
            const uint8_t level = level_of(static_cast<uint8_t>(base));
            const Box b = f.all(base);
            if (b.empty() || level == LEVEL_RAISED || level == LEVEL_ASCENDER) continue;
            // Mark row r lands on row r - up of the base's cell. A big mark ending in row 39
            // reaches 39 - 39 = 0, so the base's ink may start no higher than row 1.
            for (int mark = 0xD9; mark <= 0xE4; ++mark)
                EXPECT_LT(f.all(mark).bottom - f.up, b.top)
                    << f.name() << std::hex << mark << " over " << base;
        }
    }
}

TEST_F(FontFile, ATonePlacedOverAnUpperVowelClearsIt) {
    for (const Face& f : faces) {
        for (int tone : {0xE0, 0xE1, 0xE2, 0xE3, 0xE4}) {
            // Not over ◌็, which takes no tone mark: it stands taller than the other vowels.
            for (int vowel : {0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE}) {
                // Vowel and tone are both shifted up, so just the difference counts: a big tone
                // ending in row 39 lands on vowel row 39 - 13 = 26, and the vowel must start at
                // row 27 or lower.
                EXPECT_LT(f.all(tone).bottom - f.tone_lift, f.all(vowel).top)
                    << f.name() << std::hex << tone << " " << vowel;
            }
        }
    }
}

TEST_F(FontFile, BasesShareOneBaselineAndCrossTheReferenceRow) {
    for (const Face& f : faces) {
        for (int c = 0x90; c <= 0xD4; ++c) {
            if (thai_to_unicode(static_cast<uint8_t>(c)) < 0 || c == 0xA0) continue;
            const uint8_t level = level_of(static_cast<uint8_t>(c));
            const Box b = f.all(c);
            if (level == LEVEL_RAISED || level == LEVEL_ASCENDER) {
                // Drawn Shift_down higher: the body ends in the last row.
                EXPECT_EQ(b.bottom, f.g.high - 1) << f.name() << std::hex << c;
            } else if (is_consonant(c)) {
                // Ink in the baseline row is enough here, since the bottom of the box would fail
                // for consonants with a tail below it.
                EXPECT_FALSE(f.part(c, f.baseline, f.baseline + 1, 0, f.width()).empty())
                    << f.name() << std::hex << c;
            }
            // ะ is two small loops, the row between them empty: marks never follow it.
            if (c != 0xCC) {
                // Marks are right-aligned to the base's ink in this row. If it were blank, the pen
                // would keep the width of an earlier base and the mark would land by that.
                EXPECT_FALSE(f.part(c, f.rear_20, f.rear_20 + 1, 0, f.width()).empty())
                    << f.name() << std::hex << c;
            }
        }
    }
}

TEST_F(FontFile, PrintableAsciiAndTheLineEndSignAreInked) {
    for (const Face& f : faces) {
        for (int c = 0x21; c <= 0x7E; ++c) EXPECT_FALSE(f.all(c).empty()) << f.name() << c;
        EXPECT_EQ(f.all('x').bottom, f.baseline) << f.name();
        EXPECT_EQ(f.all('H').bottom, f.baseline) << f.name();
        EXPECT_GT(f.all('g').bottom, f.baseline) << f.name();
    }
    EXPECT_FALSE(faces[0].all(0x0D).empty());
}

} // namespace
