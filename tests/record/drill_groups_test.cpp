// The drill groups and the line packing that the program's drill and the course maker
// share, over a line rule of a plain length limit; and the rule itself, sound_line, over a
// font whose every glyph is one solid block.
#include "loaders/fixture.h"
#include "takorin/drill/drill.h"
#include "takorin/practice/start_load.h"
#include "takorin/screen/raster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace takorin;

namespace {

using Texts = std::vector<std::string>;

// Storage and TextList in one object, so a case can build a list in one step. The start array has
// 33 entries for a limit of 32 pieces, one more than the limit, as AFullListRefusesAndSaysSo
// passes 3 entries for 2 pieces.
struct List {
    uint8_t bytes[512];
    int start[33];
    TextList list;
    // With no argument the list starts empty, ready to receive output. The results of
    // text_list_add are not looked at here, so a case's texts must fit in 512 bytes and 32 pieces.
    explicit List(const Texts& texts = {}) {
        text_list_init(list, bytes, sizeof bytes, start, 32);
        for (const std::string& t : texts)
            text_list_add(list, reinterpret_cast<const uint8_t*>(t.data()),
                          static_cast<int>(t.size()));
    }
    // Copies each piece by its length, not up to a terminator, so the strings can be compared
    // whole with the expected ones.
    Texts texts() const {
        Texts out;
        for (int i = 0; i < list.count; ++i)
            out.emplace_back(reinterpret_cast<const char*>(text_list_at(list, i)),
                             static_cast<size_t>(text_list_length(list, i)));
        return out;
    }
};

// The length limit sits outside short_enough because the tests pass nullptr as the rule's context.
// It has to be set before either packer runs.
int limit = 0;
// The length counts the joining spaces too: at a limit of 5, "aa bb" just fits. An empty line is
// refused whatever the limit.
bool short_enough(const uint8_t*, int length, void*) {
    return length > 0 && length <= limit;
}

// Both packers return the number of lines they made. Sharing out evenly keeps the number of lines
// and moves tokens between them: seven "a" at limit 9 fill one line with five (5 letters and 4
// spaces) and leave two, while the even version gives four and three.
TEST(DrillGroups, TokensArePackedIntoFullLinesOrSharedOutEvenly) {
    struct Case {
        const char* what;
        Texts tokens;
        int limit;
        Texts greedy, evenly;
    };
    // The token left out still ends the line before it: "aa bb" would fit in 5, yet "aa" and "bb"
    // are expected on separate lines.
    const Case cases[] = {
        {"lines as full as they may be",
         {"aa", "bb", "cc", "dd"},
         5,
         {"aa bb", "cc dd"},
         {"aa bb", "cc dd"}},
        {"a lone token's line shared out",
         {"a", "a", "a", "a", "a", "a", "a"},
         9,
         {"a a a a a", "a a"},
         {"a a a a", "a a a"}},
        {"a token too long for any line left out",
         {"aa", "toolong", "bb"},
         5,
         {"aa", "bb"},
         {"aa", "bb"}},
        {"one line stays one line", {"ab", "cd"}, 20, {"ab cd"}, {"ab cd"}},
        {"nothing sound, no line", {"toolong"}, 5, {}, {}},
        {"no tokens, no line", {}, 5, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        limit = c.limit;
        const List tokens(c.tokens);
        List greedy, evenly;
        EXPECT_EQ(
            pack_tokens(tokens.list, 0, tokens.list.count, short_enough, nullptr, &greedy.list),
            static_cast<int>(c.greedy.size()));
        EXPECT_EQ(greedy.texts(), c.greedy);
        EXPECT_EQ(pack_tokens_evenly(tokens.list, short_enough, nullptr, evenly.list),
                  static_cast<int>(c.evenly.size()));
        EXPECT_EQ(evenly.texts(), c.evenly);
    }
}

// Units, not bytes, are repeated and reversed, so a two-code unit keeps its codes in order. The
// pairs take units two at a time: from a, b, c comes "ab" twice, and c is left without a partner.
TEST(DrillGroups, EachPatternRepeatsTheUnitsAsTheDeliveredLessonsBegin) {
    const std::string ki = "\xA1\xD7"; // ก with an upper vowel: a unit of two codes
    struct Case {
        const char* what;
        Texts units;
        // Indexed by the numeric value of DrillPattern through the cast in the loop, so these rows
        // must stay in the enumerators' order.
        Texts patterns[drill_pattern_count];
    };
    const Case cases[] = {
        {"single keys",
         {"a", "b", "c"},
         {{"aaa", "bbb", "ccc"},
          {"ccc", "bbb", "aaa"},
          {"aa", "bb", "cc"},
          {"abc", "abc", "abc"},
          {"cba", "cba", "cba"},
          {"ab", "ab"}}},
        {"one key: nothing backwards, no row, no pairs", {"a"}, {{"aaa"}, {}, {"aa"}, {}, {}, {}}},
        {"a key with its base: no row, no pairs",
         {ki, "b"},
         {{ki + ki + ki, "bbb"}, {"bbb", ki + ki + ki}, {ki + ki, "bb"}, {}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const List units(c.units);
        for (int p = 0; p < drill_pattern_count; ++p) {
            // A fresh list for each pattern, or the tokens of the patterns before it would be
            // compared as well.
            List tokens;
            drill_pattern(units.list, static_cast<DrillPattern>(p), tokens.list);
            EXPECT_EQ(tokens.texts(), c.patterns[p]) << "pattern " << p;
        }
    }
}

TEST(DrillGroups, AUnitShowsTheCharacterAsItIsTyped) {
    struct Case {
        const char* what;
        uint8_t c;
        // -1 stands for no base; otherwise this is the code of the character that carries the mark
        // or vowel.
        int base;
        bool thai;
        std::string unit;
    };
    const Case cases[] = {
        {"an English key alone", 'q', -1, false, "q"},
        {"a Thai consonant alone", 0xBD, -1, true, "\xBD"},
        {"an upper vowel after its base", 0xD7, 0xA1, true, "\xA1\xD7"},
        {"a tone mark after its base", 0xE0, 0xA1, true, "\xA1\xE0"},
        {"a leading vowel before its base", 0xD4, 0xA1, true, "\xD4\xA1"},
        {"a mark without a base: no unit", 0xE0, -1, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A unit is at most two codes, the character and its base. drill_unit returns how many it
        // wrote, and 0 means no unit.
        uint8_t out[2];
        const int n = drill_unit(c.c, c.base, c.thai, out);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(out), static_cast<size_t>(n)), c.unit);
    }
}

// Room for 4 bytes and 2 pieces. "abc" takes 3 bytes, so 2 more are refused, but that refusal uses
// nothing up and 1 more byte still fits. Then even an empty piece is refused, because the count
// has reached 2.
TEST(DrillGroups, AFullListRefusesAndSaysSo) {
    uint8_t bytes[4];
    int start[3];
    TextList list;
    text_list_init(list, bytes, sizeof bytes, start, 2);
    const uint8_t text[] = "abc";
    EXPECT_TRUE(text_list_add(list, text, 3));
    EXPECT_FALSE(text_list_add(list, text, 2)); // no room for the bytes
    EXPECT_TRUE(text_list_add(list, text, 1));
    EXPECT_FALSE(text_list_add(list, text, 0)); // no room for a third piece
    EXPECT_TRUE(list.full);
    EXPECT_EQ(list.count, 2);
    // Only whole pieces match: "a" was added as a piece, while "ab" is merely the beginning of
    // "abc".
    EXPECT_TRUE(text_list_has(list, text, 1));
    EXPECT_FALSE(text_list_has(list, text, 2));
}

class SoundLine : public fixture::Scratch {
  protected:
    // The files are written before Read_font is called, so the font the tests measure with is the
    // solid one.
    void SetUp() override {
        fixture::Scratch::SetUp();
        fixture::write("takorin.fon", fixture::solid_font());
        fixture::write("takorin.set", fixture::Bytes{1, 1, 14, 15, 11, 8, 0});
        fixture::write("01trthai.txt", fixture::Bytes{0xA1, 0x0D, 0x0A});
        vgaset();
        Read_font();
    }
};

// In the solid font every base glyph advances 25 pixels: a line's last glyph starts at
// 30 + 25 (n - 1), and a made line's must start left of 520.
TEST_F(SoundLine, MadeLinesKeepTheLessonChecksAndTheWidth) {
    const std::string a20(20, 'a'), a21(21, 'a');
    // Some literals are split after a hex escape because the escape takes every hex digit that
    // follows, and b is one: "\x7Fb" would be a single number.
    const struct {
        const char* what;
        std::string text;
        bool sound;
    } cases[] = {
        {"letters", "ab cd", true},
        {"nothing", "", false},
        {"a blank first", " ab", false},
        {"a blank last", "ab ", false},
        {"a control character", "a\tb", false},
        {"DEL",
         "a\x7F"
         "b",
         false},
        {"the grave accent", "a`b", false},
        {"the word gap",
         "a\xA0"
         "b",
         false},
        {"a tone mark on its consonant", "\xA1\xE0", true},       // ก่
        {"a tone mark first", "\xE0\xA1", false},                 // ่ก
        {"a tone mark after a space", "\xA1 \xE0", false},        // ก ่
        {"sara aa after its consonant", "\xA1\xCE", true},        // กา
        {"sara aa first", "\xCE\xA1", false},                     // าก
        {"sara a after a space", "\xA1 \xCC", false},             // ก ะ
        {"sara am after a space", "\xA1 \xCF", false},            // ก ำ
        {"a leading vowel first", "\xD0\xA1", true},              // เก
        {"a lower vowel on a plain consonant", "\xA1\xD7", true}, // กุ
        {"a lower vowel under a tail", "\xAB\xD7", false},        // ญุ
        {"20 glyphs: the last at 505", a20, true},
        {"21 glyphs: the last at 530", a21, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sound_line(reinterpret_cast<const uint8_t*>(c.text.data()),
                             static_cast<int>(c.text.size())),
                  c.sound);
    }
}

// The measure as the practice screen takes a line: each character while the pen stands left
// of 550; control characters are not drawn. Nothing reaches the screen.
TEST_F(SoundLine, TheMeasureTakesWhatThePracticeScreenShows) {
    // The pen test looks at where the previous glyph started. The 21st starts at 530, left of 550,
    // so a 22nd is taken at 30 + 25 * 21 = 555; that is past 550, so the 23rd is not. The cut is
    // counted from 1 and comes with the x of the last glyph shown; both are 0 when the whole line
    // fits.
    const struct {
        const char* what;
        std::string text;
        int16_t last_x;
        int cut;
        int16_t cut_x;
    } cases[] = {
        {"one glyph", "a", 30, 0, 0},
        {"21 glyphs", std::string(21, 'a'), 530, 0, 0},
        {"22 glyphs: the last at 555, still shown", std::string(22, 'a'), 555, 0, 0},
        {"23 glyphs: the 23rd not", std::string(23, 'a'), 555, 23, 555},
        {"a tab takes no room", "a\tb", 55, 0, 0},
    };
    boxfill(0, 0, 639, 479, WHITE); // ink of any colour would show on it
    // Taken after the fill, so the comparison at the end sees only what measure_line might have
    // drawn.
    const sim::Screen before = sim::capture_screen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LineMeasure m = measure_line(reinterpret_cast<const uint8_t*>(c.text.data()),
                                           static_cast<int>(c.text.size()));
        EXPECT_EQ(m.last_x, c.last_x);
        EXPECT_EQ(m.cut, c.cut);
        EXPECT_EQ(m.cut_x, c.cut_x);
    }
    EXPECT_EQ(sim::capture_screen(), before);
}

} // namespace
