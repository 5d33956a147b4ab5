// The delivered lessons: each is what the tool makes of its source, passes the checks with
// the delivered font, starts in its own language, and teaches the keys in order.
#include "lessons/delivered.h"
#include "takorin/thai/thai_code.h"
#include "tools/lesson/key_order.h"
#include "tools/lesson/lesson_fit.h"
#include "tools/lesson/lesson_text.h"

#include <gtest/gtest.h>

#include <set>

using namespace takorin;

namespace {

using delivered::is_thai;

// Holds the 75 delivered lessons to their sources, the checks and the order of teaching. The
// parameterised tests run once per name and read the lesson from disk afresh. The font is loaded
// once before them, and the width checks take no font argument, so they rest on that earlier load.
// The two Course tests need no fixture: they walk lessons 1 to 25 of a course in order, adding the
// new keys' codes to a set and looking up the lesson's characters in it.
class Delivered : public ::testing::TestWithParam<std::string> {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(load_lesson_font(delivered::font_path(), error)) << error;
    }
    std::string name() const { return GetParam(); }
    // A file that cannot be opened comes back as an empty vector, not as an error, so a missing
    // lesson shows up in the expectations below.
    std::vector<uint8_t> bytes() const { return delivered::read(delivered::lesson_path(name())); }
};

// One formatted finding per line, so a failing lesson shows its whole list in one message.
std::string all(const std::string& file, const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) out += format_finding(file, f) + "\n";
    return out;
}

TEST_P(Delivered, IsWhatTheToolMakesOfItsSource) {
    // A missing source also reads as empty; stopping here keeps that apart from a lesson that is
    // merely stale.
    const std::vector<uint8_t> source = delivered::read(delivered::source_path(name()));
    ASSERT_FALSE(source.empty()) << "no source for " << name();
    // The view borrows the buffer of source, which must outlive the call. The explicit size takes
    // the bytes as they are, with no need of a closing zero.
    const Lesson lesson =
        encode_text(std::string_view(reinterpret_cast<const char*>(source.data()), source.size()));
    EXPECT_TRUE(lesson.findings.empty()) << all(name(), lesson.findings);
    EXPECT_EQ(lesson_bytes(lesson.lines), bytes())
        << name() << ".txt is stale: rebuild the lessons (target lessons)";
}

TEST_P(Delivered, PassesEveryCheck) {
    // Both checks are handed the list that parse_file returned with the lesson, so one expectation
    // covers the parsing and the checks.
    Lesson lesson = parse_file(bytes());
    check_lines(lesson.lines, lesson.findings);
    check_widths(lesson.lines, lesson.findings);
    EXPECT_TRUE(lesson.findings.empty()) << all(name(), lesson.findings);
    // Stricter than the practice screen needs: every glyph starts left of the limit.
    for (size_t n = 0; n < lesson.lines.size(); ++n)
        EXPECT_LT(line_fit(lesson.lines[n]).last_x, 550) << name() << ":" << n + 1;
    EXPECT_GE(lesson.lines.size(), 15u);
    EXPECT_LE(lesson.lines.size(), 40u);
}

// The first byte decides the keyboard language when the lesson starts.
TEST_P(Delivered, StartsInItsLanguage) {
    const std::vector<uint8_t> b = bytes();
    ASSERT_FALSE(b.empty());
    // The comparison works both ways: a Thai lesson starting with 'a' (0x61) fails, and so does an
    // English one starting with 0xA1.
    EXPECT_EQ(b[0] >= 0x80, is_thai(name()));
}

// GoogleTest allows only letters, digits and underscores in these suffixes, and each must be
// unique; names such as 01tr_eng fit as they are.
INSTANTIATE_TEST_SUITE_P(All, Delivered, ::testing::ValuesIn(delivered::names()),
                         [](const auto& p) { return p.param; });

// The keys each lesson brings in, as on the US keyboard; Thai lessons type them through
// the Kedmanee layout. The later lessons review what was taught.
const char* const THAI_KEYS[25] = {
    "asdf",        "jkl;", "",       "gh",          "'",     "qwert",        "yuio",
    "p[]",         "zxcv", "bnm,./", "4567",        "890-=", "ASDFGHJKL:\"", "WERTYUIOP{}",
    "ZXCVBNM<>?^", "",     "",       "@#$%*()_+Q23"};
// Only 15 of the 25 entries are given; the rest are null pointers, which a reader must test for
// before use.
const char* const ENGLISH_KEYS[25] = {"asdf",
                                      "jkl;",
                                      "gh",
                                      "ei",
                                      "ru",
                                      "to",
                                      "nm",
                                      "wypq",
                                      "cvbxz",
                                      ",./",
                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                      "'\":?!-",
                                      "12345",
                                      "67890",
                                      "@#$%^&*()_+=[]{}<>\\|~"};

// The Pattachote course teaches the keys in the maker's order for that layout.
TEST(Course, NoPattachoteLessonNeedsAKeyBeforeTheLessonThatTeachesIt) {
    const KeyOrder order = default_order(CourseLayout::pattachote);
    // The loop indexes steps up to 24 without a check, so a shorter order has to stop the test
    // here.
    ASSERT_EQ(order.steps.size(), 25u);
    std::set<uint8_t> typable = {' '};
    for (int n = 1; n <= 25; ++n) {
        std::set<uint8_t> brought;
        // insert reports true only for a code not yet in the set, so a second key giving a known
        // character does not count as bringing it in.
        for (const char k : order.steps[n - 1])
            if (typable.insert(Patta[static_cast<uint8_t>(k)]).second)
                brought.insert(Patta[static_cast<uint8_t>(k)]);
        const std::string name = delivered::name(n, "trpatt");
        const Lesson lesson = parse_file(delivered::read(delivered::lesson_path(name)));
        std::set<uint8_t> used;
        for (size_t l = 0; l < lesson.lines.size(); ++l)
            for (size_t c = 0; c < lesson.lines[l].size(); ++c) {
                used.insert(lesson.lines[l][c]);
                EXPECT_TRUE(typable.count(lesson.lines[l][c]))
                    << name << ":" << l + 1 << ":" << c + 1 << ": code 0x" << std::hex
                    << int{lesson.lines[l][c]} << std::dec << " is not taught yet";
            }
        // Every character a lesson brings in is practised in it.
        for (const uint8_t c : brought)
            EXPECT_TRUE(used.count(c)) << name << ": 0x" << std::hex << int{c};
    }
}

TEST(Course, NoLessonNeedsAKeyBeforeTheLessonThatTeachesIt) {
    for (const bool thai : {true, false}) {
        // Declared inside the course loop, so the English course starts again from the space alone
        // and gains nothing from the Thai keys.
        std::set<uint8_t> typable = {' '};
        for (int n = 1; n <= 25; ++n) {
            const char* keys = (thai ? THAI_KEYS : ENGLISH_KEYS)[n - 1];
            // A null entry becomes an empty string and adds no key, so such a lesson may use only
            // what came before. For Thai, Kasam turns the key into its character; for English the
            // key is the code itself.
            for (const char* k = keys ? keys : ""; *k; ++k)
                typable.insert(thai ? Kasam[static_cast<uint8_t>(*k)] : static_cast<uint8_t>(*k));
            const std::string name = delivered::name(n, thai ? "trthai" : "tr_eng");
            const Lesson lesson = parse_file(delivered::read(delivered::lesson_path(name)));
            for (size_t l = 0; l < lesson.lines.size(); ++l)
                for (size_t c = 0; c < lesson.lines[l].size(); ++c)
                    EXPECT_TRUE(typable.count(lesson.lines[l][c]))
                        << name << ":" << l + 1 << ":" << c + 1 << ": code 0x" << std::hex
                        << int{lesson.lines[l][c]} << std::dec << " is not taught yet";
        }
    }
}

} // namespace
