// The course maker: lessons that use only the keys taught so far, drill the new keys first,
// then real words; no word of the stop list; the same input, the same lessons. And the
// `make` command as a teacher runs it.
#include "lessons/delivered.h"
#include "lessons/lesson_folder.h"
#include "support/runner.h"
#include "support/temp_dir.h"
#include "tools/lesson/course_maker.h"
#include "tools/lesson/lesson_fit.h"
#include "tools/lesson/word_list.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Splits a line at its spaces. It begins with one empty token and each space opens another, so "ab
// c" gives "ab" and "c", and two spaces in a row would leave an empty token between them.
std::vector<LessonLine> tokens_of(const LessonLine& line) {
    std::vector<LessonLine> out(1);
    for (const uint8_t c : line) {
        if (c == ' ')
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

// Home row words come first, then words that need other rows. Two of them are on the stop list, so
// a course that lets them through is caught.
std::string english_words() {
    return "dad\nsad\nlad\nfad\nask\nflask\nshall\nglass\nhash\ngash\nfuck\nshit\nhide\njoke\n"
           "ride\nsure\ntour\nhello\nworld\nquite\nzebra\nbox\ncave\nmonkey\nfine\nlemon\n";
}

class Maker : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(load_lesson_font(delivered::font_path(), error)) << error;
    }
    static CourseInput input(CourseLayout layout) {
        CourseInput in;
        in.layout = layout;
        in.order = default_order(layout);
        const std::string words =
            layout == CourseLayout::english
                ? english_words()
                : test_temp::read_file(std::string(TAKORIN_DATA) + "/lessons/thai-words.txt") +
                      "ควย\nกู\n"; // two words of the stop list, typable from lesson 14 on
        in.word_lists.push_back(read_words(words));
        in.stop = builtin_stop_list();
        return in;
    }
};

TEST_F(Maker, EveryLessonUsesOnlyTheKeysTaughtSoFarAndDrillsItsNewKeysFirst) {
    for (const CourseLayout layout :
         {CourseLayout::pattachote, CourseLayout::kedmanee, CourseLayout::english}) {
        const CourseInput in = input(layout);
        const bool thai = layout != CourseLayout::english;
        const std::vector<MadeLesson> course = make_course(in);
        ASSERT_EQ(course.size(), in.order.steps.size());
        std::set<uint8_t> taught = {' '};
        std::set<std::string> words;
        for (const LessonLine& w : in.word_lists[0]) words.insert(std::string(w.begin(), w.end()));
        for (size_t n = 0; n < course.size(); ++n) {
            const MadeLesson& lesson = course[n];
            const std::string where =
                std::string(course_name(layout)) + " " + std::to_string(n + 1);
            for (const char k : in.order.steps[n])
                taught.insert(key_char(layout, static_cast<uint8_t>(k)));
            ASSERT_GE(lesson.lines.size(), 10u) << where;
            EXPECT_LE(lesson.lines.size(), 20u) << where;
            EXPECT_EQ(lesson.lines[0][0] >= 0x80, thai) << where << ": starts in its language";
            bool new_words = false;
            for (const LessonLine& line : lesson.lines) {
                EXPECT_TRUE(line_is_sound(line)) << where;
                for (const uint8_t c : line)
                    EXPECT_TRUE(taught.count(c)) << where << ": 0x" << std::hex << int{c};
                bool all_words = true, holds_new = false;
                for (const LessonLine& t : tokens_of(line)) {
                    EXPECT_FALSE(is_stopped(in.stop, t)) << where;
                    all_words = all_words && words.count(std::string(t.begin(), t.end()));
                    for (const uint8_t c : lesson.new_chars)
                        holds_new = holds_new || std::count(t.begin(), t.end(), c) > 0;
                }
                new_words = new_words || (all_words && holds_new);
            }
            if (lesson.new_chars.empty()) continue;
            // The drill comes first: the first line holds new characters. When they are all
            // ASCII (punctuation) in a Thai course, a Thai line goes before them, for the
            // keyboard language.
            const bool ascii_only =
                thai && std::none_of(lesson.new_chars.begin(), lesson.new_chars.end(),
                                     [](uint8_t c) { return c >= 0x80; });
            const LessonLine& first = lesson.lines[ascii_only ? 1 : 0];
            EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&](uint8_t c) {
                return std::count(lesson.new_chars.begin(), lesson.new_chars.end(), c) > 0;
            })) << where;
            // Real words bring in the new keys wherever the list has any: Thai digits,
            // capitals and the English punctuation have none in these lists.
            const bool letters =
                std::any_of(lesson.new_chars.begin(), lesson.new_chars.end(), [&](uint8_t c) {
                    return thai ? c >= 0xA1 && c <= 0xCB : c >= 'a' && c <= 'z';
                });
            if (letters && n < 12) { EXPECT_TRUE(new_words) << where; }
        }
    }
}

// Both courses come from one input in one process, so state carried over from the first call to
// the second would show as a difference.
TEST_F(Maker, TheSameInputMakesTheSameLessons) {
    const CourseInput in = input(CourseLayout::pattachote);
    const std::vector<MadeLesson> a = make_course(in);
    const std::vector<MadeLesson> b = make_course(in);
    ASSERT_EQ(a.size(), b.size());
    for (size_t n = 0; n < a.size(); ++n) EXPECT_EQ(a[n].lines, b[n].lines) << n + 1;
}

// With nothing in the word list, the lessons are their drills; a lesson that has no key to
// drill and no word has nothing at all.
TEST_F(Maker, WithoutWordsTheDrillsRemain) {
    CourseInput in = input(CourseLayout::english);
    in.word_lists.clear();
    // An empty step is a review. The first has no earlier keys to go back to and so comes out
    // empty; the last can drill asdf from the step before it.
    in.order.steps = {"", "asdf", ""};
    const std::vector<MadeLesson> course = make_course(in);
    ASSERT_EQ(course.size(), 3u);
    EXPECT_TRUE(course[0].lines.empty());
    ASSERT_FALSE(course[1].lines.empty());
    // With no words to use, the opening drill is each new key three times, in the order of the
    // step, with spaces between.
    EXPECT_EQ(course[1].lines[0], (LessonLine{'a', 'a', 'a', ' ', 's', 's', 's', ' ', 'd', 'd', 'd',
                                              ' ', 'f', 'f', 'f'}));
    EXPECT_FALSE(course[2].lines.empty()) << "a review drills the keys of its lessons";
}

LessonLine thai(const char* utf8) {
    const std::vector<LessonLine> l = read_phrases(utf8);
    return l.empty() ? LessonLine{} : l[0];
}

// Whether the lesson has a line that holds the piece, a blank apart from the rest.
bool has_token(const MadeLesson& lesson, const LessonLine& piece) {
    for (const LessonLine& line : lesson.lines)
        for (const LessonLine& t : tokens_of(line))
            if (t == piece) return true;
    return false;
}

// What Thai spelling allows in a drill, lesson by lesson of a small Pattachote course: each
// case gives the keys of its lessons, the words and phrases, and the pieces that a lesson's
// lines must and must not hold.
TEST_F(Maker, TheDrillsSpellOnlyWhatThaiWrites) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;
        const char* words;
        std::vector<const char*> phrases;
        size_t lesson; // 0-based
        std::vector<const char*> present, absent;
        const char* first_line = nullptr; // the lesson's first line, where it matters
    };
    const Case cases[] = {
        // ◌ั closes a syllable: กัน from the words, never กั (fj dk: ก า ง น; g: ◌ั).
        {"mai han akat", {"fjdk", "g"}, "กัน\nนา\n", {}, 1, {"กันกันกัน"}, {"กักักั", "กั"}},
        // No closed syllable in the words: ◌ั has no drill group, nothing spells กั.
        {"no closed syllable", {"fjdk", "g"}, "นา\nกาง\n", {}, 1, {}, {"กักักั", "กั", "นั"}},
        // ใ only in its twenty words: ใน, not ใก ใง ([: ใ).
        {"sara ai mai muan",
         {"fjdk", "["},
         "นา\nใน\n",
         {},
         1,
         {"ในในใน", "ใน"},
         {"ใกใกใก", "ใก", "ใง"}},
        // A syllable of the new key stands only when it is a word (sl: ท เ).
        {"syllables are words",
         {"fjdk", "sl"},
         "เท\nทาง\nกา\n",
         {},
         1,
         {"เท", "ทาง"},
         {"เง", "เน", "ทา"}},
        // Where the syllables are no words, short words that hold the key take their place
        // (rt: อ ร; gh: ◌ั ◌ี; F: ณ).
        {"words for a rare consonant",
         {"fjdk", "rt", "gh", "F"},
         "กรณี\nนา\n",
         {},
         3,
         {"ณณณ", "กรณี"},
         {"ณา", "ณี"}},
        // ฤ cannot follow itself: it is drilled in a word it begins (6: ◌ู; rtyu: อ ร ◌่ ด;
        // W: ฤ), never ฤฤฤ.
        {"ru", {"fjdk", "6", "rtyu", "W"}, "ฤดู\nนา\n", {}, 3, {"ฤดูฤดูฤดู"}, {"ฤฤฤ", "ฤฤ"}},
        // ฯ follows a word: it begins no group ({: ฯ), its phrase brings it in.
        {"paiyannoi", {"fjdk", "{"}, "นา\n", {"นาฯ"}, 1, {"นาฯ"}, {"ฯฯฯ", "ฯฯ", "ฯ"}},
        // Phrases stand one a line, never two side by side.
        {"one phrase a line", {"fjdk"}, "นา\n", {"นาน", "กางนา"}, 0, {"นาน", "กางนา"}, {}},
        // The digits in their order, whatever the order of their keys (=: ๖, 5: ๕).
        {"digits in order", {"fjdk", "=5"}, "นา\n", {}, 1, {"๕๕๕", "๖๖๖"}, {}, "๕๕๕ ๖๖๖"},
        // A lesson of punctuation alone opens in Thai with the keys of the one before (1: =,
        // !: +), then its own drill.
        {"punctuation warms up in Thai",
         {"fjdk", "=5", "1!"},
         "นา\n",
         {},
         2,
         {"===", "+++"},
         {},
         "๕๖ ๕๖"},
    };
    for (const Case& c : cases) {
        CourseInput in;
        in.layout = CourseLayout::pattachote;
        in.order.steps = c.steps;
        in.word_lists.push_back(read_words(c.words));
        for (const char* p : c.phrases) in.phrases.push_back(thai(p));
        in.stop = builtin_stop_list();
        const std::vector<MadeLesson> course = make_course(in);
        ASSERT_GT(course.size(), c.lesson) << c.what;
        const MadeLesson& lesson = course[c.lesson];
        for (const char* p : c.present)
            EXPECT_TRUE(has_token(lesson, thai(p))) << c.what << ": " << p;
        for (const char* p : c.absent)
            EXPECT_FALSE(has_token(lesson, thai(p))) << c.what << ": " << p;
        if (c.first_line) {
            ASSERT_FALSE(lesson.lines.empty()) << c.what;
            EXPECT_EQ(lesson.lines[0], thai(c.first_line)) << c.what;
        }
        for (const char* p : c.phrases) {
            const LessonLine phrase = thai(p);
            for (const LessonLine& line : lesson.lines)
                if (std::search(line.begin(), line.end(), phrase.begin(), phrase.end()) !=
                    line.end()) {
                    EXPECT_EQ(line, phrase) << c.what << ": " << p << " on a line of its own";
                }
        }
    }
}

// A review whose drill cannot hold every key of its lessons takes the latest; the review
// after it takes the rest, so that every lesson's keys are reviewed.
TEST_F(Maker, AReviewTakesTheLatestLessonsAndLeavesTheRestToTheNext) {
    CourseInput in = input(CourseLayout::pattachote);
    in.order.steps = {"fjdk", "sl", "a;'", "rtyu", "", ""};
    in.lines = 4; // two lines of drill at most
    const std::vector<MadeLesson> course = make_course(in);
    ASSERT_EQ(course.size(), 6u);
    auto drilled = [&](size_t n, uint8_t c) {
        for (size_t i = 0; i < 2 && i < course[n].lines.size(); ++i)
            if (std::count(course[n].lines[i].begin(), course[n].lines[i].end(), c)) return true;
        return false;
    };
    for (const uint8_t c : course[3].new_chars) EXPECT_TRUE(drilled(4, c)) << std::hex << int{c};
    for (size_t n = 0; n < 4; ++n)
        for (const uint8_t c : course[n].new_chars)
            EXPECT_TRUE(drilled(4, c) || drilled(5, c)) << n + 1 << ": " << std::hex << int{c};
    for (size_t i = 1; i < course[0].new_chars.size(); ++i) // ก is drilled under the vowels
        EXPECT_FALSE(drilled(4, course[0].new_chars[i])) << "the first lesson waits for the next";
}

std::vector<LessonLine> data_lines(const std::string& name, bool phrases) {
    const std::string text = test_temp::read_file(std::string(TAKORIN_DATA) + "/lessons/" + name);
    return phrases ? read_phrases(text) : read_words(text);
}

// What Thai spelling allows in a piece of a line that is no word of the lists: a piece
// repeated (กันกันกัน, ก์ก์), or a row of letters, digits or marks that stand alone (ฌภศฮ,
// ๑๒๓๔๕); never a syllable no one writes (ณา, เข, ไม).
bool drill_piece(const LessonLine& t) {
    for (size_t k = 1; k < t.size(); ++k) {
        if (t.size() % k) continue;
        bool repeated = true;
        for (size_t i = k; i < t.size() && repeated; ++i) repeated = t[i] == t[i - k];
        if (repeated) return true;
    }
    return std::all_of(t.begin(), t.end(), [](uint8_t c) {
        return c < 0x80 || (c >= 0x90 && c <= 0x99) || (c >= 0xA1 && c <= 0xCB) || c == 0xD5 ||
               c == 0xD6;
    });
}

// The spelling rules every piece of every line keeps: ใ begins one of its twenty words, ฯ
// follows a word, ◌ั closes a syllable (a consonant after it, or after its tone mark).
void expect_spelled(const LessonLine& t, const std::string& where) {
    static const std::vector<LessonLine> muan = [] {
        std::vector<LessonLine> v;
        for (const char* w : {"ใหญ่", "ใหม่", "ให้", "ใภ้", "ใช้", "ใฝ่", "ใจ", "ใส่", "ใหล", "ใคร",
                              "ใคร่", "ใบ",  "ใส", "ใด", "ใน", "ใช่", "ใต้", "ใบ้", "ใย",  "ใกล้"})
            v.push_back(read_phrases(w)[0]);
        return v;
    }();
    const std::string text = where + ": " + std::string(t.begin(), t.end());
    EXPECT_NE(t.front(), 0xD6) << text;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == 0xD3) {
            EXPECT_TRUE(std::any_of(muan.begin(), muan.end(), [&](const LessonLine& w) {
                return t.size() - i >= w.size() &&
                       std::equal(w.begin(), w.end(), t.begin() + static_cast<long>(i));
            })) << text;
        }
        if (t[i] == 0xDD) {
            size_t f = i + 1;
            if (f < t.size() && t[f] >= 0xDE) ++f; // a tone mark
            EXPECT_TRUE(f < t.size() && t[f] >= 0xA1 && t[f] <= 0xCB) << text;
        }
    }
}

// The delivered Pattachote course is what the maker makes of the project's lists: after its
// drill every line is everyday words or one phrase, lessons end with phrases once the keys
// make any, at least half of each of the last five is a passage of running text, every
// piece is spelled as Thai is, the last reviews go over every key since the one before,
// and ๆ, ฯ, the digits and the punctuation are brought in by text that uses them.
TEST_F(Maker, ThePattachoteCourseIsMadeOfEverydayWordsAndEndsInRunningText) {
    CourseInput in;
    in.layout = CourseLayout::pattachote;
    in.order = default_order(in.layout);
    in.word_lists.push_back(data_lines("thai-common-words.txt", false));
    in.phrases = data_lines("thai-phrases.txt", true);
    in.passages =
        read_passages(test_temp::read_file(std::string(TAKORIN_DATA) + "/lessons/thai-text.txt"));
    in.stop = builtin_stop_list();
    add_stop_words(
        in.stop, test_temp::read_file(std::string(TAKORIN_DATA) + "/lessons/thai-stop-words.txt"));
    std::set<std::string> words, phrases, passage_lines;
    for (const LessonLine& w : in.word_lists[0]) words.insert(std::string(w.begin(), w.end()));
    for (const LessonLine& p : in.phrases) phrases.insert(std::string(p.begin(), p.end()));
    for (const auto& passage : in.passages)
        for (const LessonLine& l : passage) {
            phrases.insert(std::string(l.begin(), l.end()));
            passage_lines.insert(std::string(l.begin(), l.end()));
        }
    std::vector<std::set<uint8_t>> drilled(25); // what each lesson's drill holds
    const std::vector<MadeLesson> course = make_course(in);
    ASSERT_EQ(course.size(), 25u);
    std::set<uint8_t> in_some_phrase;
    for (const LessonLine& p : in.phrases) in_some_phrase.insert(p.begin(), p.end());
    int first_text = 0;
    std::set<uint8_t> taught = {' '};
    for (size_t n = 0; n < course.size(); ++n) {
        const MadeLesson& lesson = course[n];
        const std::string where = "lesson " + std::to_string(n + 1);
        const Lesson delivered = parse_file(delivered::read(
            delivered::lesson_path(delivered::name(static_cast<int>(n) + 1, "trpatt"))));
        EXPECT_EQ(delivered.lines, lesson.lines) << where << ": make the course again";
        size_t text = 0, passage = 0;
        bool past_drill = false;
        std::set<uint8_t> in_text;
        for (size_t i = 0; i < lesson.lines.size(); ++i) {
            const LessonLine& line = lesson.lines[i];
            const bool is_text = phrases.count(std::string(line.begin(), line.end())) > 0;
            passage += passage_lines.count(std::string(line.begin(), line.end()));
            bool all_words = true;
            for (const LessonLine& t : tokens_of(line)) {
                const bool word = words.count(std::string(t.begin(), t.end())) > 0;
                all_words = all_words && word;
                expect_spelled(t, where + ":" + std::to_string(i + 1));
                if (!is_text && !word) { EXPECT_TRUE(drill_piece(t)) << where << ":" << i + 1; }
            }
            if (is_text) {
                ++text;
                in_text.insert(line.begin(), line.end());
            }
            // The first line may be one brought forward for the keyboard language.
            if (i > 0 && (is_text || all_words)) past_drill = true;
            if (past_drill) { EXPECT_TRUE(is_text || all_words) << where << ":" << i + 1; }
            if (!past_drill) drilled[n].insert(line.begin(), line.end());
        }
        if (text > 0 && first_text == 0) first_text = static_cast<int>(n) + 1;
        if (first_text > 0) {
            EXPECT_GT(text, 0u) << where;
            EXPECT_TRUE(
                phrases.count(std::string(lesson.lines.back().begin(), lesson.lines.back().end())))
                << where << " ends in text";
        }
        if (n + text_lessons >= course.size()) {
            EXPECT_GE(2 * passage, lesson.lines.size()) << where << ": mostly running text";
        }
        for (const char k : in.order.steps[n])
            taught.insert(key_char(in.layout, static_cast<uint8_t>(k)));
        std::set<uint8_t> in_typable; // the characters of the phrases of the keys taught
        for (const LessonLine& p : in.phrases)
            if (std::all_of(p.begin(), p.end(), [&](uint8_t c) { return taught.count(c); }))
                in_typable.insert(p.begin(), p.end());
        for (const uint8_t c : lesson.new_chars) {
            if (in_typable.count(c)) {
                EXPECT_TRUE(in_text.count(c)) << where << ": 0x" << std::hex << int{c};
            }
        }
    }
    // Each passage of running text is typed whole and in its order by one of the last five.
    ASSERT_GE(in.passages.size(), text_lessons);
    for (const auto& passage : in.passages) {
        bool found = false;
        for (size_t n = course.size() - text_lessons; n < course.size() && !found; ++n)
            found = std::search(course[n].lines.begin(), course[n].lines.end(), passage.begin(),
                                passage.end()) != course[n].lines.end();
        EXPECT_TRUE(found) << std::string(passage[0].begin(), passage[0].end());
    }
    // Lesson 24 reviews what lessons 20 to 23 drilled, lesson 25 what the ones before them
    // did since the review of lesson 15.
    for (size_t n = 15; n < 23; ++n)
        for (const uint8_t c : course[n].new_chars)
            if (drilled[n].count(c)) {
                EXPECT_TRUE(drilled[n >= 19 ? 23 : 24].count(c))
                    << "lesson " << n + 1 << ": " << std::hex << int{c};
            }
    EXPECT_GT(first_text, 0);
    EXPECT_LE(first_text, 6) << "phrases from the lesson their keys are taught in";
    // The rare ฌ comes after the common ห ส ค ◌ุ ำ.
    auto lesson_of = [&](uint8_t c) {
        for (size_t n = 0; n < course.size(); ++n)
            if (std::count(course[n].new_chars.begin(), course[n].new_chars.end(), c)) return n;
        return course.size();
    };
    for (const uint8_t common :
         {uint8_t{0xC8}, uint8_t{0xC7}, uint8_t{0xA3}, uint8_t{0xD7}, uint8_t{0xCF}})
        EXPECT_LT(lesson_of(common), lesson_of(0xAA)) << std::hex << int{common};
    // ๆ after a repeated word, ฯ in กรุงเทพฯ, Thai digits: each in some lesson's text.
    for (const uint8_t c :
         {uint8_t{0xD5}, uint8_t{0xD6}, uint8_t{0x90}, uint8_t{0x95}, uint8_t{0x99}})
        EXPECT_TRUE(in_some_phrase.count(c)) << std::hex << int{c};
}

TEST(KeyOrder, AnOrderFileIsALessonALine) {
    struct Case {
        const char* text;
        std::vector<std::string> steps;
        bool ok;
    };
    // A blank line is kept as an empty step, while a comment line makes none, so the first text
    // gives three steps, with the space and the carriage return dropped from "jkl;". A leading
    // byte order mark is skipped; its literal is split from "fj" because the f would otherwise be
    // read as part of the hex escape. Text that yields no step at all is refused.
    const Case cases[] = {
        {"asdf\n\n# the home row, then a review\njk l;\r\n", {"asdf", "", "jkl;"}, true},
        {"\xEF\xBB\xBF"
         "fj",
         {"fj"},
         true},
        {"as`df\n", {"asdf"}, false},      // the language toggle is no key to teach
        {"ab\n\xE0\xB8\x81\n", {}, false}, // a Thai letter is not a key
        {"", {}, false},
        {"# only a comment\n", {}, false},
    };
    for (const Case& c : cases) {
        KeyOrder order;
        std::vector<std::string> errors;
        EXPECT_EQ(parse_order(c.text, order, errors), c.ok) << c.text;
        // The steps are compared only for accepted text; for refused text the test looks at the
        // result and at the errors.
        if (c.ok) { EXPECT_EQ(order.steps, c.steps) << c.text; }
        EXPECT_EQ(errors.empty(), c.ok) << c.text;
    }
}

TEST(WordList, DictionariesAndPlainListsReadAsTheyAre) {
    // A hunspell dictionary: its count, affix flags; a trietool listing: a data column; a
    // word the Thai code cannot hold (ฃ); words twice; blanks.
    const std::vector<LessonLine> words =
        read_words("4\nกา/AB\n\xE0\xB8\x83\xE0\xB8\xB2\nนา\t-1\n  dad  sad\nกา\n\n12\n");
    // Words come in order of first appearance. The 4 on the first line is dropped as a count, but
    // the 12 at the end is kept as a word. กา/AB loses its flags, so the later กา is a repeat, and
    // the column after the tab is ignored.
    const std::vector<LessonLine> expected = {
        {0xA1, 0xCE}, {0xB7, 0xCE}, {'d', 'a', 'd'}, {'s', 'a', 'd'}, {'1', '2'}};
    EXPECT_EQ(words, expected);
}

TEST(WordList, PassagesAreLinesBetweenEmptyOnes) {
    const std::vector<std::vector<LessonLine>> passages =
        read_passages("\n  a  b \nc\n \n\nd\n\xE0\xB8\x83\ne\n");
    const std::vector<std::vector<LessonLine>> expected = {
        {{'a', ' ', 'b'}, {'c'}}, {{'d'}, {'e'}}}; // the line with ฃ is left out
    EXPECT_EQ(passages, expected);
}

TEST(WordList, APhraseIsALineKeptWhole) {
    // Blanks squeezed and trimmed, an empty line and one the Thai code cannot hold (ฃ)
    // dropped, a phrase twice kept once.
    const std::vector<LessonLine> phrases =
        read_phrases("  a  sad   dad \n\n\xE0\xB8\x83\xE0\xB8\xB2\nกา นา\na sad dad\r\n");
    const std::vector<LessonLine> expected = {{'a', ' ', 's', 'a', 'd', ' ', 'd', 'a', 'd'},
                                              {0xA1, 0xCE, ' ', 0xB7, 0xCE}};
    EXPECT_EQ(phrases, expected);
}

// A bare pattern matches the whole word, a star at the end matches beginnings, and a star on both
// sides matches anywhere, all without regard to case. So "tit" leaves "title" alone, "cock*" stops
// "Cockpit" but not "peacock", and "*damn*" stops "goddamned".
TEST(StopList, PatternsMatchWholeWordsBeginningsAndParts) {
    StopList list;
    add_stop_words(list, "tit\ncock*\n*damn*\nหี\n");
    struct Case {
        const char* word;
        bool stopped;
    };
    const Case cases[] = {{"tit", true},     {"Tit", true},      {"title", false},
                          {"Cockpit", true}, {"peacock", false}, {"goddamned", true},
                          {"dam", false},    {"หี", true},        {"หีบ", false},
                          {"damn", true}};
    for (const Case& c : cases) {
        // Goes through the word list reader so that the word reaches is_stopped in the same codes
        // as the words of a course.
        const std::vector<LessonLine> w = read_words(c.word);
        ASSERT_EQ(w.size(), 1u);
        EXPECT_EQ(is_stopped(list, w[0]), c.stopped) << c.word;
    }
    // The built-in list knows the worst words of both languages.
    const StopList builtin = builtin_stop_list();
    for (const char* word : {"fuck", "Motherfucker", "ควย", "ไอ้ควาย", "กู"})
        EXPECT_TRUE(is_stopped(builtin, read_words(word)[0])) << word;
    // Harmless words that contain or begin with a rude one: กูรู starts with กู, which is stopped
    // when it stands alone.
    for (const char* word : {"class", "หมา", "กูรู", "ดี"})
        EXPECT_FALSE(is_stopped(builtin, read_words(word)[0])) << word;
}

class Make : public LessonFolder {
  protected:
    void SetUp() override {
        LessonFolder::SetUp();
        fs::create_directory(dir_ / "out");
        fs::create_directory(dir_ / "src");
        write("words.txt", english_words());
        write("order.txt", "asdf\njkl;\n\ngh\n");
    }
    runner::Result make(const std::string& args) const {
        return runner::shell(std::string(TAKORIN_LESSON) + " make --font '" +
                             delivered::font_path() + "' " + args);
    }
    std::string course_args() const {
        return "--words '" + path("words.txt") + "' --order '" + path("order.txt") +
               "' --lines 16 --sources '" + path("src") + "' english '" + path("out") + "'";
    }
};

TEST_F(Make, WritesALessonFileAndItsSourceForEachLineOfTheOrder) {
    const runner::Result r = make(course_args());
    ASSERT_EQ(r.status, 0) << r.out;
    // A short word list makes short lessons; the summary names each lesson's new keys.
    EXPECT_NE(r.out.find(" lines, new keys asdf (a s d f)\n02tr_eng.txt: "), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(" lines, review\n04tr_eng.txt: "), std::string::npos) << r.out;
    std::string files = "check --font '" + delivered::font_path() + "'";
    for (int n = 1; n <= 4; ++n) {
        const std::string name = delivered::name(n, "tr_eng");
        ASSERT_TRUE(fs::exists(path("out/" + name + ".txt"))) << name;
        // The source is what encode turns into the lesson file.
        const runner::Result e = runner::shell(
            std::string(TAKORIN_LESSON) + " encode --font '" + delivered::font_path() + "' '" +
            path("src/" + name + ".utf8.txt") + "' '" + path(name + ".txt") + "'");
        EXPECT_EQ(e.status, 0) << e.out;
        EXPECT_EQ(test_temp::read_file(path(name + ".txt")),
                  test_temp::read_file(path("out/" + name + ".txt")));
        files += " '" + path("out/" + name + ".txt") + "'";
    }
    EXPECT_FALSE(fs::exists(path("out/05tr_eng.txt")));
    EXPECT_EQ(runner::shell(std::string(TAKORIN_LESSON) + " " + files).status, 0);
    EXPECT_EQ(test_temp::read_file(path("out/01tr_eng.txt")).find("fuck"), std::string::npos);

    // Again, into another folder: the same bytes.
    const std::string first = test_temp::read_file(path("out/04tr_eng.txt"));
    fs::remove_all(path("out"));
    fs::create_directory(path("out"));
    ASSERT_EQ(make(course_args()).status, 0);
    EXPECT_EQ(test_temp::read_file(path("out/04tr_eng.txt")), first);
}

TEST_F(Make, WrongArgumentsAndUnreadableInputs) {
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    const std::string out = " '" + path("out") + "'";
    const std::string words = "--words '" + path("words.txt") + "' ";
    const Case cases[] = {
        {"english", 2, "make takes LAYOUT and OUTDIR"},
        {words + "dvorak" + out, 2, "unknown layout dvorak"},
        {words + "--lines 0 english" + out, 2, "--lines takes"},
        {words + "--name a/b english" + out, 2, "--name takes a plain name"},
        {words + "--speed 3 english" + out, 2, "unknown option --speed"},
        {words + "english '" + path("none") + "'", 1, "is not a folder"},
        {"--words '" + path("none.txt") + "' english" + out, 1, "cannot read the word list"},
        // As encode's input: no more than 16 MiB, nothing but a regular file.
        {"--words '" + path("huge.txt") + "' english" + out, 1,
         "huge.txt: it is larger than 16777216 bytes"},
        {"--words '" + path("fifo") + "' english" + out, 1,
         "fifo: it is a named pipe, not a regular file"},
        {words + "--order '" + path("huge.txt") + "' english" + out, 1, "larger than"},
        {words + "--phrases '" + path("fifo") + "' english" + out, 1,
         "fifo: it is a named pipe, not a regular file"},
        {words + "--text '" + path("none.txt") + "' english" + out, 1, "cannot read"},
        {words + "--order '" + path("words.txt") + "' english" + out, 1, "not a key"},
        // A course that opens with a review has nothing to practise in its first lesson.
        {words + "--order '" + path("review.txt") + "' english" + out, 1,
         "lesson 1 has nothing to practise"},
    };
    write("review.txt", "\nasdf\n");
    write("words.txt", english_words() + "it`s\n"); // a word list, but no key order
    write("huge.txt", "");
    fs::resize_file(path("huge.txt"), 2ull << 30); // sparse: 2 GiB that take no room
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    for (const Case& c : cases) {
        const runner::Result r = make(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}

// A word list costs the memory of the words kept, not of the bytes read: 16 MiB of NUL
// bytes in one line once took 2 GB, and a few MiB of NULs in lines of their own some
// hundreds of MB (a finding for each byte refused, kept to the end).
TEST_F(Make, AWordListOfNothingButRefusedLinesCostsLittleMemory) {
    write("nul.txt", std::string(16 << 20, '\0'));
    std::string short_lines;
    for (int i = 0; i < 2 << 20; ++i) short_lines += std::string("\0\n", 2);
    write("lines.txt", short_lines + english_words());
    for (const char* list : {"nul.txt", "lines.txt"}) {
        // (The sanitizer's quarantine of freed memory would count as the tool's own.)
        const runner::Result r =
            runner::shell("ASAN_OPTIONS=quarantine_size_mb=1 " + std::string(TAKORIN_PEAK_RSS) +
                          " " + TAKORIN_LESSON + " make --font '" + delivered::font_path() +
                          "' --words '" + path(list) + "' --words '" + path("words.txt") +
                          "' --order '" + path("order.txt") + "' english '" + path("out") + "'");
        EXPECT_EQ(r.status, 0) << list << "\n" << r.out;
        // The largest resident size, in KiB: the tool itself needs some tens of MiB.
        const size_t said = r.out.rfind("peak KiB: ");
        const long peak = said == std::string::npos ? 0 : std::atol(r.out.c_str() + said + 10);
        EXPECT_GT(peak, 0) << list << "\n" << r.out;
        EXPECT_LT(peak, 200 * 1024) << list;
    }
}

// What lies in an output's place, or beside it under a name a writer might use, is never
// written through, replaced or removed unless it is a lesson the teacher may replace; and a
// write that fails says so with status 1 and leaves the old lesson whole, no temporary
// beside it.
TEST_F(Make, WritesOnlyLessonsAndNeverThroughWhatLiesInTheirPlace) {
    const std::string victim = path("victim");
    const bool root = geteuid() == 0;
    struct Case {
        const char* name;
        std::function<void(const fs::path& out)> lay; // what the folder holds before
        std::string shell_before, extra;              // the shell's limits, more options
        int status;
        std::string says;
        std::function<void(const fs::path& out)> check;
    };
    const fs::path lesson = "01tr_eng.txt";
    auto old_lesson = [&](const fs::path& out) {
        std::ofstream(out / lesson, std::ios::binary) << "old\r\n";
    };
    auto lesson_is = [&](const fs::path& out, const std::string& bytes) {
        EXPECT_EQ(test_temp::read_file(out / lesson), bytes);
    };
    auto entries = [](const fs::path& out) {
        return std::distance(fs::directory_iterator(out), {});
    };
    const std::vector<Case> cases = {
        {"a link planted at the temporary name a writer once used",
         [&](const fs::path& out) { fs::create_symlink(victim, out / "01tr_eng.txt.new"); }, "", "",
         0, "01tr_eng.txt: ",
         [&](const fs::path& out) {
             EXPECT_TRUE(fs::is_symlink(out / "01tr_eng.txt.new"));
             EXPECT_NE(test_temp::read_file(out / lesson).find("asdf"), std::string::npos);
         }},
        {"a pipe at that name",
         [&](const fs::path& out) { mkfifo((out / "01tr_eng.txt.new").c_str(), 0600); }, "", "", 0,
         "04tr_eng.txt: ",
         [&](const fs::path& out) { EXPECT_TRUE(fs::is_fifo(out / "01tr_eng.txt.new")); }},
        {"an unrelated file of that name",
         [&](const fs::path& out) { std::ofstream(out / "01tr_eng.txt.new") << "mine"; }, "", "", 0,
         "04tr_eng.txt: ",
         [&](const fs::path& out) {
             EXPECT_EQ(test_temp::read_file(out / "01tr_eng.txt.new"), "mine");
         }},
        {"a pipe in the lesson's place",
         [&](const fs::path& out) { mkfifo((out / lesson).c_str(), 0600); }, "", "", 1,
         "01tr_eng.txt: it is a named pipe, not a regular file",
         [&](const fs::path& out) { EXPECT_TRUE(fs::is_fifo(out / lesson)); }},
        {"a device in the lesson's place (through one's own link)",
         [&](const fs::path& out) { fs::create_symlink("/dev/null", out / lesson); }, "", "", 1,
         "01tr_eng.txt: it is a device, not a regular file",
         [&](const fs::path& out) { EXPECT_TRUE(fs::is_symlink(out / lesson)); }},
        {"a read-only lesson",
         [&](const fs::path& out) {
             old_lesson(out);
             fs::permissions(out / lesson, fs::perms(0444));
         },
         "", "", 1, "01tr_eng.txt: it is read-only",
         [&](const fs::path& out) {
             lesson_is(out, "old\r\n");
             EXPECT_EQ(fs::status(out / lesson).permissions(), fs::perms(0444));
         }},
        {"a read-only lesson with --force",
         [&](const fs::path& out) {
             old_lesson(out);
             fs::permissions(out / lesson, fs::perms(0444));
         },
         "", "--force ", 0, "01tr_eng.txt: ",
         [&](const fs::path& out) {
             EXPECT_NE(test_temp::read_file(out / lesson).find("asdf"), std::string::npos);
             EXPECT_EQ(fs::status(out / lesson).permissions(), fs::perms(0444));
         }},
        {"a lesson of another mode is replaced and keeps it",
         [&](const fs::path& out) {
             old_lesson(out);
             fs::permissions(out / lesson, fs::perms(0600));
         },
         "", "", 0, "01tr_eng.txt: ",
         [&](const fs::path& out) {
             EXPECT_EQ(fs::status(out / lesson).permissions(), fs::perms(0600));
             EXPECT_EQ(entries(out), 4); // the four lessons, no temporary
         }},
        {"a full disk (the file size limit)", old_lesson, "ulimit -f 0; ", "", 1,
         "/01tr_eng.txt: File too large",
         [&](const fs::path& out) {
             lesson_is(out, "old\r\n");
             EXPECT_EQ(entries(out), 1);
         }},
        {"standard output closed", [](const fs::path&) {}, "exec >&-; ", "", 1,
         "cannot write to standard output", [](const fs::path&) {}},
    };
    std::vector<Case> all = cases;
    if (root) // a link another user planted in the lesson's place is not followed
        all.push_back({"another user's link in the lesson's place",
                       [&](const fs::path& out) {
                           fs::create_symlink(victim, out / lesson);
                           ASSERT_EQ(lchown((out / lesson).c_str(), 65534, 65534), 0);
                       },
                       "", "", 1, "01tr_eng.txt: it is a link of another user, not followed",
                       [&](const fs::path& out) { EXPECT_TRUE(fs::is_symlink(out / lesson)); }});
    int n = 0;
    for (const Case& c : all) {
        std::ofstream(victim) << "root's own";
        fs::permissions(victim, fs::perms(0600));
        const fs::path out = dir_ / ("case" + std::to_string(++n));
        fs::create_directory(out);
        c.lay(out);
        const runner::Result r = runner::shell(
            "bash -c \"" + c.shell_before + "exec timeout 60 " + TAKORIN_LESSON + " make --font '" +
            delivered::font_path() + "' --words '" + path("words.txt") + "' --order '" +
            path("order.txt") + "' " + c.extra + "english '" + out.string() + "'\"");
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.name << "\n" << r.out;
        c.check(out);
        EXPECT_EQ(test_temp::read_file(victim), "root's own") << c.name;
        EXPECT_EQ(fs::status(victim).permissions(), fs::perms(0600)) << c.name;
    }
}

} // namespace
