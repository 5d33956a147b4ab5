// The drill of the weak keys gives only everyday words: a lesson's drill groups and its rare
// words are never taken as words, the lessons' everyday words come first and the language's
// list of everyday words fills the drill.
#include "loaders/fixture.h"
#include "takorin/drill/common_words.h"
#include "takorin/drill/weak_drill.h"
#include "takorin/practice/start_load.h"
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
        Read_font();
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

} // namespace
