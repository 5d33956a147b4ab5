// The Thai code's tables: the classes, the two layouts, and the Unicode names of the codes.
#include "takorin/thai/thai_code.h"
#include "takorin/thai/unicode_map.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace takorin;

namespace {

// The codes that stand for a character above ASCII (0xA0, the word gap, is not typed).
std::vector<int> thai_characters() {
    std::vector<int> codes;
    for (int c = 0x90; c <= 0x99; ++c) codes.push_back(c);
    for (int c = 0xA1; c <= 0xE4; ++c)
        if (c != 0xCD) codes.push_back(c);
    return codes;
}

std::map<int, std::string> keys_of(const uint8_t (&table)[128]) {
    std::map<int, std::string> keys;
    for (int k = 0; k < 128; ++k) keys[table[k]] += static_cast<char>(k);
    return keys;
}

TEST(ThaiCode, ClassesOfTheMarksAndRaisedBases) {
    const std::map<int, std::vector<int>> classes = {
        {0, {0xD2, 0xD3, 0xD4}},
        {1, {0xB9, 0xBB, 0xBD}},
        {2, {0xCF}},
        {10, {0xD7, 0xD8}},
        {20, {0xD9, 0xDA, 0xDB, 0xDC, 0xDE, 0xDF}},
        {21, {0xDD}},
        {30, {0xE0, 0xE2, 0xE3}},
        {31, {0xE1, 0xE4}},
    };
    std::map<int, int> expected;
    for (const auto& [level, codes] : classes)
        for (int c : codes) expected[c] = level;
    for (int c = 0x80; c <= 0xFF; ++c) {
        const int want = expected.count(c) ? expected[c] : 3;
        EXPECT_EQ(Level[c - 0x80], want) << std::hex << c;
        EXPECT_EQ(level_of(static_cast<uint8_t>(c)), want) << std::hex << c;
    }
    for (int c : {0x00, 0x20, 0x41, 0x7F}) EXPECT_EQ(level_of(static_cast<uint8_t>(c)), 3);
}

TEST(ThaiCode, ControlCodesAndDelMapToThemselvesInBothLayouts) {
    for (int k = 0; k < 0x20; ++k) {
        EXPECT_EQ(Kasam[k], k);
        EXPECT_EQ(Patta[k], k);
    }
    EXPECT_EQ(Kasam[0x7F], 0x7F);
    EXPECT_EQ(Patta[0x7F], 0x7F);
    EXPECT_EQ(Kasam['`'], '`'); // the language toggle
    EXPECT_EQ(Patta['`'], '`');
}

// Every character a lesson can hold has a key in both layouts, so every lesson can be finished
// with either; the keys that share a character are the known ones, and every other Thai
// character has exactly one key (Pattachote's ฒ, ฌ and ฑ each on their own).
TEST(ThaiCode, BothLayoutsTypeEveryThaiCharacter) {
    struct Layout {
        const char* name;
        const uint8_t (&table)[128];
        std::map<int, std::string> shared; // characters with more than one key
    };
    const Layout layouts[] = {
        {"Kedmanee", Kasam, {{0xDE, "!Y"}}},
        {"Pattachote", Patta, {{0xDD, "Bg"}}},
    };
    for (const Layout& l : layouts) {
        const auto keys = keys_of(l.table);
        for (int c : thai_characters()) {
            ASSERT_TRUE(keys.count(c)) << l.name << " " << std::hex << c;
            const auto shared = l.shared.find(c);
            EXPECT_EQ(keys.at(c),
                      shared != l.shared.end() ? shared->second : keys.at(c).substr(0, 1))
                << l.name << " " << std::hex << c;
        }
        EXPECT_FALSE(keys.count(0xCD)) << l.name;
    }
    // Pattachote's mai ek, ฐ and nikhahit sit where Thai typists find them.
    EXPECT_EQ(Patta['y'], 0xE0);
    EXPECT_EQ(Patta['C'], 0xAE);
    EXPECT_EQ(Patta['|'], 0xDE);
}

TEST(ThaiCode, KeysOfTheEdgeCases) {
    struct Case {
        char key;
        uint8_t kedmanee, pattachote;
    };
    const Case cases[] = {
        {'d', 0xA1, 0xA5},  {'e', 0xCF, 0xC0}, {'1', '1', '='},   {'D', 0xAD, 0xCF},
        {'5', 0xB4, 0x95},  {'6', 0xD7, 0xD8}, {'h', 0xE1, 0xDA}, {' ', ' ', ' '},
        {'\\', '\\', '\\'}, {'|', '|', 0xDE},  {'~', '~', '~'},   {'}', ',', '}'},
        {'"', '.', 0xAF},   {'!', 0xDE, '+'},  {']', 0xC3, 0xAA}, {'P', 0xAB, 0xB0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Kasam[static_cast<int>(c.key)], c.kedmanee) << c.key;
        EXPECT_EQ(Patta[static_cast<int>(c.key)], c.pattachote) << c.key;
    }
}

TEST(ThaiCode, LayoutKeyFollowsKasammaneAndPassesHighCodes) {
    layout = LayoutState{};
    EXPECT_EQ(layout.ThaiKey, 0);
    EXPECT_EQ(layout.Kasammane, 1);
    EXPECT_EQ(layout_key('d'), 0xA1);
    layout.Kasammane = 0;
    EXPECT_EQ(layout_key('d'), 0xA5);
    EXPECT_EQ(layout_key(0xA1), 0xA1);
    layout = LayoutState{};
}

TEST(UnicodeMap, EveryCharacterRoundTrips) {
    std::set<int> seen;
    for (int c = 0; c < 256; ++c) {
        const int cp = thai_to_unicode(static_cast<uint8_t>(c));
        if (cp < 0) continue;
        EXPECT_TRUE(seen.insert(cp).second) << std::hex << c;
        EXPECT_EQ(unicode_to_thai(static_cast<char32_t>(cp)), c) << std::hex << c;
    }
}

TEST(UnicodeMap, CodesAndCodePoints) {
    struct Case {
        int code, cp;
    };
    const Case cases[] = {
        {'A', 'A'},     {0x0D, 0x0D},   {0x90, 0x0E50}, {0x99, 0x0E59}, {0xA0, 0x00A0},
        {0xA1, 0x0E01}, {0xA2, 0x0E02}, {0xA3, 0x0E04}, {0xA4, 0x0E06}, {0xC1, 0x0E23},
        {0xC2, 0x0E24}, {0xC3, 0x0E25}, {0xCB, 0x0E2E}, {0xCC, 0x0E30}, {0xCE, 0x0E32},
        {0xCF, 0x0E33}, {0xD6, 0x0E2F}, {0xD5, 0x0E46}, {0xDD, 0x0E31}, {0xDE, 0x0E4D},
        {0xDF, 0x0E47}, {0xE0, 0x0E48}, {0xE4, 0x0E4C},
    };
    for (const Case& c : cases) EXPECT_EQ(thai_to_unicode(static_cast<uint8_t>(c.code)), c.cp);
    for (int c : {0x80, 0x8F, 0x9A, 0x9F, 0xCD, 0xE5, 0xFF})
        EXPECT_EQ(thai_to_unicode(static_cast<uint8_t>(c)), -1) << std::hex << c;
    // ฃ ฅ ฦ, the currency sign and the Thai block's unassigned points have no code.
    for (char32_t cp : {0x0E03u, 0x0E05u, 0x0E26u, 0x0E3Fu, 0x0E00u, 0x0E5Au, 0x00E9u})
        EXPECT_EQ(unicode_to_thai(cp), -1) << std::hex << static_cast<unsigned>(cp);
}

// The UTF-8 encoder at each length's edges.
TEST(UnicodeMap, Utf8OfEachLength) {
    const struct {
        char32_t cp;
        const char* bytes;
    } cases[] = {
        {0x00, ""},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x0E01, "\xE0\xB8\x81"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        char out[4];
        const int n = utf8_encode(c.cp, out);
        const std::string want = c.cp == 0 ? std::string(1, '\0') : std::string(c.bytes);
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), want) << std::hex << unsigned{c.cp};
    }
}

} // namespace
