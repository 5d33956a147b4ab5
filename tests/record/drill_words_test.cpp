// The drill of the weak keys gives only everyday words: a lesson's drill groups and its rare
// words are never taken as words, the lessons' everyday words come first and the language's
// list of everyday words fills the drill; characters no word holds make a drill of groups
// alone; Space, a weak key of the progress screen, is never drilled.
#include "loaders/fixture.h"
#include "takorin/drill/common_words.h"
#include "takorin/drill/weak_drill.h"
#include "takorin/practice/start_load.h"
#include "takorin/record/journal.h"
#include "takorin/thai/unicode_map.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Text = std::string; // in the Thai code

// UTF-8 text in the Thai code.
Text code(const std::string& utf8) {
    Text out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp = b;
        int n = 1;
        if (b >= 0xE0) {
            cp = ((b & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu);
            n = 3;
        }
        out += static_cast<char>(unicode_to_thai(cp));
        i += static_cast<size_t>(n);
    }
    return out;
}

std::vector<Text> tokens(const Text& text) {
    std::vector<Text> out(1);
    for (const char c : text) {
        if (c == ' ' || c == '\r' || c == '\n') {
            if (!out.back().empty()) out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

bool common(bool thai, const Text& t) {
    return common_word(thai, reinterpret_cast<const uint8_t*>(t.data()),
                       static_cast<int>(t.size()));
}

// Whether the token is the drill's units one after another.
bool of_units(const Text& t, const std::vector<Text>& units) {
    if (t.empty()) return true;
    for (const Text& u : units)
        if (t.compare(0, u.size(), u) == 0 && of_units(t.substr(u.size()), units)) return true;
    return false;
}

class DrillWords : public fixture::Scratch {
  protected:
    void SetUp() override {
        fixture::Scratch::SetUp();
        std::filesystem::copy_file(std::filesystem::path(TAKORIN_DATA) / "takorin.fon",
                                   "takorin.fon");
        fixture::write("takorin.set", fixture::Bytes{1, 1, 14, 15, 11, 8, 0});
    }
    // The drill of the characters made from the lessons as they stand in the folder.
    static Text drill_of(bool thai, const Text& chars) {
        vgaset();
        if (!font.pBig_font) Read_font(); // once: a second load would hold the faces twice
        layout.ThaiKey = thai ? 1 : 0;
        EXPECT_TRUE(drill_open());
        EXPECT_TRUE(make_drill(reinterpret_cast<const uint8_t*>(chars.data()),
                               static_cast<int>(chars.size())));
        EXPECT_TRUE(load_drill());
        drill_close();
        return Text(lesson.pPattern, lesson.pPattern + lesson.pattern_size - 1);
    }
};

TEST_F(DrillWords, OnlyEverydayWordsAndTheDrillsOwnGroups) {
    struct Case {
        const char* what;
        bool thai;
        const char* lesson;                    // its file and its UTF-8 text
        std::string text;                      // drill groups, rare words and everyday ones
        Text chars;                            // drilled
        std::vector<Text> units;               // the drill's units of them
        std::vector<Text> never, lesson_words; // the lesson's everyday words
    };
    const Case cases[] = {
        {"Thai: no unit of a drill (ดา, ดั, รั), no rare word",
         true,
         "01trthai.txt",
         "ดาดาดา ดา ดั รั\r\nดาว ไดโนเสาร์ กาฬาวก ดี\r\n",
         code("ดั"),
         {code("ด"), code("กั")},
         {code("ดา"), code("ดั"), code("รั"), code("ไดโนเสาร์"), code("กาฬาวก")},
         {code("ดาว"), code("ดี")}},
        {"English: no asdf, fdsa or sa as words",
         false,
         "01tr_eng.txt",
         "asdf fdsa sa sa\r\nadsf sad dads salad\r\n",
         "sa",
         {"s", "a"},
         {"asdf", "fdsa", "adsf"},
         {"sad", "salad"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::write(c.lesson, c.thai ? code(c.text) : c.text);
        const Text drill = drill_of(c.thai, c.chars);
        std::vector<Text> words; // the tokens that are no group of the drill
        for (const Text& t : tokens(drill)) {
            EXPECT_TRUE(common(c.thai, t) || of_units(t, c.units)) << t;
            if (!of_units(t, c.units)) words.push_back(t);
            for (const Text& bad : c.never) EXPECT_NE(t, bad);
        }
        // The lesson's everyday words come first; then the list fills the drill.
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words[0], c.lesson_words[0]);
        for (const Text& w : c.lesson_words)
            EXPECT_NE(std::find(words.begin(), words.end(), w), words.end()) << w;
        EXPECT_EQ(std::count(drill.begin(), drill.end(), '\n'), drill_lines);
        std::sort(words.begin(), words.end());
        EXPECT_GT(std::unique(words.begin(), words.end()) - words.begin(), 20);
    }
}

TEST_F(DrillWords, CharactersNoWordHoldsMakeADrillOfGroupsAlone) {
    struct Case {
        const char* what;
        bool thai;
        Text chars;
        std::vector<Text> units;
    };
    const Case cases[] = {
        {"English digits", false, "72", {"7", "2"}},
        {"Thai digits", true, code("๗๒"), {code("๗"), code("๒")}},
        {"a Thai sign and a digit", true, code("ฯ๙"), {code("ฯ"), code("๙")}},
    };
    // Lessons of words without those characters.
    fixture::write("01trthai.txt", code("ดาว ดี ไก่\r\n"));
    fixture::write("01tr_eng.txt", "sad salad dads\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Text drill = drill_of(c.thai, c.chars);
        const auto lines = std::count(drill.begin(), drill.end(), '\n');
        EXPECT_GE(lines, 1);
        EXPECT_LE(lines, drill_group_lines);
        const std::vector<Text> all = tokens(drill);
        ASSERT_FALSE(all.empty());
        for (const Text& t : all) EXPECT_TRUE(of_units(t, c.units)) << t;
        // Each character is drilled, the lesson ends as a lesson does.
        for (const char ch : c.chars) EXPECT_NE(drill.find(ch), Text::npos);
        EXPECT_EQ(drill.substr(drill.size() - 2), "\r\n");
        EXPECT_EQ(static_cast<uint8_t>(lesson.pPattern[lesson.pattern_size - 1]), end_of_lesson);
    }
}

// Space is typed in either language and shown among the weak keys, but a drill of it is no
// drill: the characters drilled are the other weak keys, from the record's practices of the
// layout in force or from the practice's own counts.
TEST_F(DrillWords, SpaceIsNeverDrilled) {
    struct Case {
        const char* what;
        bool thai;
        uint8_t other; // missed half the time; Space nine times in ten
        bool from_record;
    };
    const Case cases[] = {
        {"Thai, the record", true, 0xBD, true},
        {"Thai, the practice", true, 0xBD, false},
        {"English, the record", false, 'k', true},
        {"English, the practice", false, 'k', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layout.ThaiKey = c.thai ? 1 : 0;
        layout.Kasammane = 1;
        static Progress progress;
        progress = Progress{};
        uint16_t right[256] = {}, wrong[256] = {};
        right[' '] = 1;
        wrong[' '] = 9;
        right[c.other] = 5;
        wrong[c.other] = 5;
        if (c.from_record) {
            progress.key_layout = static_cast<int>(typing_layout());
            progress.key_practices = 1;
            std::copy(right, right + 256, progress.key_right[0]);
            std::copy(wrong, wrong + 256, progress.key_wrong[0]);
        } else {
            lesson.pRight = right;
            lesson.pWrong = wrong;
        }
        uint8_t out[progress_key_count];
        const int n = drill_chars(progress, out);
        lesson.pRight = lesson.pWrong = nullptr;
        EXPECT_EQ(std::vector<uint8_t>(out, out + n), std::vector<uint8_t>{c.other});
    }
}

} // namespace
