// The delivered lessons typed on the practice screen, and the tool's width limit against
// the practice screen's own: a line the tool passes is typed to its end, one it flags is not.
#include "lessons/delivered.h"
#include "loaders/fixture.h"
#include "takorin/practice/start_load.h"
#include "tools/lesson/lesson_fit.h"
#include "tools/lesson/lesson_text.h"

#include <filesystem>
#include <map>

using namespace takorin;

namespace {

class Typing : public fixture::Scratch {
  protected:
    void SetUp() override {
        fixture::Scratch::SetUp();
        std::filesystem::copy_file(delivered::font_path(), "takorin.fon");
        fixture::write("takorin.set", fixture::Bytes{1, 1, 14, 15, 11, 8, 0});
        fixture::write("01trthai.txt", "a\r\nb\r\n");
        vgaset();
        Read_font();
        std::string error;
        ASSERT_TRUE(load_lesson_font(delivered::font_path(), error)) << error;
    }
    // Shows the line as the model line (with a following line) and types the keys, as typed
    // (no layout) or, in Thai, through the layout in use; the practice screen's answer to each.
    static std::vector<int> type(const LessonLine& line, const std::vector<uint8_t>& keys,
                                 bool as_typed) {
        fixture::Bytes text = line;
        text.insert(text.end(), {0x0D, 0x0A, 'x', 0x0D, 0x0A});
        fixture::write("lesson.txt", text);
        openfile("lesson.txt");
        trreset();
        Init_score();
        rin_pattern0(1, 30, 190, 363, 10, 2);
        if (!as_typed) layout.ThaiKey = 1;
        std::vector<int> results;
        for (uint8_t k : keys) results.push_back(rin_big(k, as_typed ? 1 : 0));
        return results;
    }
    // Every key right, each one taken (the typing position passes the whole line) and the
    // line finished with the last one.
    static bool typed_to_its_end(const LessonLine& line, const std::vector<uint8_t>& keys,
                                 bool as_typed) {
        std::vector<int> expected(line.size(), 1);
        if (!expected.empty()) expected.back() = 3;
        return type(line, keys, as_typed) == expected &&
               lines.Cur_pointer == static_cast<int32_t>(line.size());
    }
    static bool typed_to_its_end(const LessonLine& line) {
        return typed_to_its_end(line, line, true);
    }
};

TEST_F(Typing, EveryDeliveredLineIsTypedToItsEnd) {
    for (const std::string& name : delivered::names()) {
        const Lesson lesson = parse_file(delivered::read(delivered::lesson_path(name)));
        for (size_t n = 0; n < lesson.lines.size(); ++n)
            EXPECT_TRUE(typed_to_its_end(lesson.lines[n])) << name << ":" << n + 1;
    }
}

// The Thai lessons typed key by key on the Pattachote layout: each character's key from the
// table, so a character without one shows as the line that cannot be finished.
TEST_F(Typing, EveryThaiLessonIsTypedToItsEndWithPattachote) {
    std::map<uint8_t, uint8_t> key_of;
    for (int k = 0x7E; k >= 0x20; --k)
        if (k != 0x60) key_of[Patta[k]] = static_cast<uint8_t>(k); // not the language toggle
    layout.Kasammane = 0;
    for (const std::string& name : delivered::names()) {
        if (!delivered::is_thai(name)) continue;
        const Lesson lesson = parse_file(delivered::read(delivered::lesson_path(name)));
        for (size_t n = 0; n < lesson.lines.size(); ++n) {
            std::vector<uint8_t> keys;
            for (uint8_t c : lesson.lines[n]) keys.push_back(key_of.count(c) ? key_of[c] : 0);
            EXPECT_TRUE(typed_to_its_end(lesson.lines[n], keys, false)) << name << ":" << n + 1;
        }
    }
    layout = LayoutState{};
}

// Lines grown a character at a time, with wide and narrow glyphs, marks, ำ and spaces: a
// line the tool passes is typed to its end, one it flags is not.
TEST_F(Typing, ToolFlagsExactlyTheLinesThePracticeCannotFinish) {
    const std::vector<LessonLine> units = {{'m'},
                                           {'i'},
                                           {'W', ' '},
                                           {0xA1},
                                           {0xBB, 0xDA, 0xE0},
                                           {0xB7, 0xE1, 0xCF},
                                           {0xD0, 0xA1, 0xCE}};
    for (const LessonLine& unit : units) {
        LessonLine line;
        while (line_fit(line).cut == 0) {
            for (uint8_t c : unit) {
                line.push_back(c);
                if (c == ' ') continue; // a line does not end in a space
                ASSERT_EQ(line_fit(line).fits(), typed_to_its_end(line))
                    << "unit 0x" << std::hex << int{unit[0]} << std::dec << ", " << line.size();
            }
        }
    }
}

// Lines whose next to last character is every character in turn, so that the last one
// starts anywhere near the limit: where it leaves the pen at 550-555 the practice screen
// misses the line end, and the tool says so.
TEST_F(Typing, ToolKnowsWhereTheLineEndGoesUnseen) {
    int missed = 0;
    for (size_t wide = 11; wide <= 14; ++wide) {
        for (int c = 0x21; c <= 0xCB; ++c) {
            if (c == 0x60 || (c >= 0x7F && c < 0xA1)) continue;
            LessonLine line(wide, 'm');
            line.push_back(static_cast<uint8_t>(c));
            line.push_back('i');
            const LineFit fit = line_fit(line);
            missed += fit.end_missed;
            ASSERT_EQ(fit.fits(), typed_to_its_end(line)) << wide << " m, then 0x" << std::hex << c;
        }
    }
    EXPECT_GT(missed, 0) << "no case reached the gap at 550-555";
}

} // namespace
