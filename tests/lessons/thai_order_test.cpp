// The Thai lessons' spelling order as libthai's strict input check knows it: no vowel or
// mark where a Thai typist's keyboard would refuse it within a word (a tone before its vowel,
// two leading vowels, a vowel sign doubled).
#include "lessons/delivered.h"
#include "takorin/thai/unicode_map.h"
#include "tools/lesson/lesson_text.h"
#include "tools/lesson/thai_order.h"

#include <gtest/gtest.h>
#include <thai/thinp.h>

using namespace takorin;

namespace {

// The Thai code in TIS-620, the character set libthai works in.
thchar_t tis620(uint8_t code) {
    const int cp = thai_to_unicode(code);
    return cp >= 0x0E01 && cp <= 0x0E5B ? static_cast<thchar_t>(cp - 0x0E00 + 0xA0)
                                        : static_cast<thchar_t>(code);
}

TEST(ThaiOrder, EveryThaiLessonPassesTheStrictInputCheck) {
    for (const std::string& name : delivered::names()) {
        if (!delivered::is_thai(name)) continue;
        const Lesson lesson = parse_file(delivered::read(delivered::lesson_path(name)));
        for (size_t n = 0; n < lesson.lines.size(); ++n) {
            const LessonLine& line = lesson.lines[n];
            for (size_t c = 1; c < line.size(); ++c) {
                if (line[c - 1] == ' ' || line[c] == ' ') continue; // drills type keys alone
                EXPECT_TRUE(th_isaccept(tis620(line[c - 1]), tis620(line[c]), ISC_STRICT))
                    << name << ":" << n + 1 << ":" << c + 1;
            }
        }
    }
}

// The course maker's own input check is libthai's strict one, for every pair of characters.
TEST(ThaiOrder, TheMakersCheckIsLibthaisStrictCheck) {
    int differ = 0;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const auto pa = static_cast<uint8_t>(a), pb = static_cast<uint8_t>(b);
            if (thai_to_unicode(pa) < 0 || thai_to_unicode(pb) < 0) continue;
            const bool theirs = th_isaccept(tis620(pa), tis620(pb), ISC_STRICT) != 0;
            if (accepted_after(pa, pb) != theirs && ++differ < 10)
                ADD_FAILURE() << std::hex << "0x" << a << " then 0x" << b << ": libthai says "
                              << theirs;
        }
    EXPECT_EQ(differ, 0);
}

} // namespace
