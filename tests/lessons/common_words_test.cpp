// The everyday Thai and English words of data/lessons/: every Thai word is one that
// hunspell-th or libthai knows, none is a word of the stop lists, and the drill's table in
// the program is what the tool makes of the lists and finds its words and nothing else.
#include "lessons/delivered.h"
#include "takorin/drill/common_words.h"
#include "takorin/thai/unicode_map.h"
#include "tools/lesson/drill_word_table.h"
#include "tools/lesson/stop_list.h"
#include "tools/lesson/word_list.h"

#include <gtest/gtest.h>
#include <thai/thbrk.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

using namespace takorin;

namespace {

std::string read_text(const std::string& path) {
    const std::vector<uint8_t> b = delivered::read(path);
    return std::string(b.begin(), b.end());
}

std::string data_file(const std::string& name) {
    return read_text(std::string(TAKORIN_DATA) + "/lessons/" + name);
}

// The built-in stop words together with those of the Thai file. The table test below uses the
// built-in ones alone.
StopList stop_lists() {
    StopList stop = builtin_stop_list();
    add_stop_words(stop, data_file("thai-stop-words.txt"));
    return stop;
}

// Copies the codes unchanged, one char for each, so a word can be looked up among the table's C
// strings.
std::string bytes(const LessonLine& w) {
    return std::string(w.begin(), w.end());
}

// Generates the table's source in memory and compares it with the source file as text, so a list
// edited without a rebuild fails here.
TEST(CommonWords, TheDrillsTableIsWhatTheToolMakesOfTheLists) {
    const std::string made = drill_word_table_source(data_file("thai-common-words.txt"),
                                                     data_file("english-common-words.txt"));
    EXPECT_EQ(read_text(std::string(TAKORIN_DATA) + "/../takorin/drill/common_word_table.cpp"),
              made)
        << "rebuild it: cmake --build BUILD --target drill_words";
}

TEST(CommonWords, TheTableFindsItsWordsAndNothingElse) {
    struct Table {
        bool thai;
        const char* list;
        const char* const* words;
        int count;
    };
    const Table tables[] = {
        {true, "thai-common-words.txt", common_thai_words, common_thai_words_count},
        {false, "english-common-words.txt", common_english_words, common_english_words_count},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.list);
        const std::vector<LessonLine> listed = table_words(data_file(t.list), builtin_stop_list());
        // The counts must agree before the words are looked up: together with the lookups below,
        // this shows that the table holds no extra entries.
        ASSERT_EQ(static_cast<int>(listed.size()), t.count);
        // Guards against an empty list and an empty table agreeing with each other, which would
        // let the loops pass without checking anything.
        ASSERT_GT(t.count, 400);
        std::set<std::string> in_table;
        for (int i = 0; i < t.count; ++i) in_table.insert(t.words[i]);
        for (const LessonLine& w : listed) {
            const std::string s = bytes(w);
            EXPECT_TRUE(common_word(t.thai, w.data(), static_cast<int>(w.size()))) << s;
            // The flag picks the language, so a word must not be found when asked for in the other
            // one.
            EXPECT_FALSE(common_word(!t.thai, w.data(), static_cast<int>(w.size()))) << s;
            // A word cut short or made longer is no word of the table, unless it is one too.
            const std::string shorter = s.substr(0, s.size() - 1), longer = s + s.back();
            // A word "cat" would be tried as "ca" and "catt". This catches a lookup that matches
            // only a beginning or ignores the length; the set tells whether such a neighbour is a
            // listed word in its own right.
            for (const std::string& near : {shorter, longer})
                EXPECT_EQ(common_word(t.thai, reinterpret_cast<const uint8_t*>(near.data()),
                                      static_cast<int>(near.size())),
                          in_table.count(near) > 0)
                    << near;
        }
    }
    for (const char* drill_group : {"asdf", "fdsa", "sa", "jkl;", ""})
        EXPECT_FALSE(common_word(false, reinterpret_cast<const uint8_t*>(drill_group),
                                 static_cast<int>(std::strlen(drill_group))))
            << drill_group;
}

// hunspell-th's words, and whether libthai's dictionary takes the word whole (a word it
// knows is not broken up).
class Dictionaries : public ::testing::Test {
  protected:
    static constexpr const char* hunspell = "/usr/share/hunspell/th_TH.dic";
    void SetUp() override {
        // Skipping here keeps the test body from running, but TearDown still runs, so brk_ has to
        // start as null and be checked there.
        if (!std::filesystem::exists(hunspell)) GTEST_SKIP() << "hunspell-th is not installed";
        std::istringstream in(read_text(hunspell));
        for (std::string line; std::getline(in, line);)
            words_.insert(line.substr(0, line.find('/')));
        brk_ = th_brk_new(nullptr);
        ASSERT_NE(brk_, nullptr);
    }
    void TearDown() override {
        if (brk_) th_brk_delete(brk_);
    }
    // Both arguments must be the same word, once in UTF-8 for the hunspell set and once in the
    // lesson code for libthai.
    bool known(const std::string& utf8, const LessonLine& code) const {
        if (words_.count(utf8)) return true;
        std::vector<thchar_t> tis;
        for (const uint8_t c : code) {
            const int cp = thai_to_unicode(c);
            // libthai takes TIS-620, where the Thai block keeps its order from 0xA0 up: U+0E01
            // becomes 0xA1. Lower code points pass unchanged.
            tis.push_back(static_cast<thchar_t>(cp >= 0x0E01 ? cp - 0x0E00 + 0xA0 : cp));
        }
        // th_brk_find_breaks takes no length and reads up to this zero.
        tis.push_back(0);
        int breaks[64];
        // The positions themselves are not used; a count of zero means that libthai found no place
        // to split the word.
        return th_brk_find_breaks(brk_, tis.data(), breaks, 64) == 0;
    }
    std::set<std::string> words_;
    ThBrk* brk_ = nullptr;
};

TEST_F(Dictionaries, EveryEverydayThaiWordIsKnownAndNoneIsStopped) {
    const std::string list = data_file("thai-common-words.txt");
    const std::vector<LessonLine> words = read_words(list);
    std::istringstream in(list);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    // The loop below pairs lines[i] with words[i], so the counts must match: one line dropped by
    // read_words would shift every pair after it.
    ASSERT_EQ(lines.size(), words.size()) << "one word a line, each once, all in the Thai code";
    const StopList stop = stop_lists();
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_TRUE(known(lines[i], words[i])) << lines[i];
        EXPECT_FALSE(is_stopped(stop, words[i])) << lines[i];
    }
}

} // namespace
