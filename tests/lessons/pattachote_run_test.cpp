// The Pattachote course as a learner takes it: with the layout set to Pattachote the program
// starts on 01trpatt.txt, and every lesson is typed to its end with the Pattachote keys, one
// after the other through the end-of-lesson dialog's NEXT.
#include "lessons/delivered.h"
#include "support/runner.h"
#include "support/temp_dir.h"
#include "takorin/record/record_line.h"
#include "takorin/thai/thai_code.h"
#include "tools/lesson/key_order.h"
#include "tools/lesson/lesson_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace takorin;

namespace {

std::vector<PracticeRecord> records_in(const std::filesystem::path& dir) {
    const std::string text = test_temp::read_file(dir / "takorin.log");
    std::vector<PracticeRecord> out;
    RecordSplitter s;
    s.context = &out;
    s.on_record = [](const PracticeRecord& r, void* c) {
        static_cast<std::vector<PracticeRecord>*>(c)->push_back(r);
    };
    split_records(s, text.data(), text.size());
    return out;
}

TEST(PattachoteCourse, EveryLessonIsTypedToItsEndWithThePattachoteKeys) {
    // Each character's key: the first key of the course's order that gives it.
    std::map<uint8_t, char> key_of = {{' ', ' '}};
    for (const std::string& step : default_order(CourseLayout::pattachote).steps)
        for (const char k : step) key_of.emplace(Patta[static_cast<uint8_t>(k)], k);

    std::string script = "Esc wait 1\n"; // the help screen of the start
    std::vector<long> characters;
    for (int n = 1; n <= 25; ++n) {
        const Lesson lesson =
            parse_file(delivered::read(delivered::lesson_path(delivered::name(n, "trpatt"))));
        long count = 0;
        for (const LessonLine& line : lesson.lines) {
            script += '"';
            for (const uint8_t c : line) {
                ASSERT_TRUE(key_of.count(c)) << n << ": no key for 0x" << std::hex << int{c};
                if (key_of[c] == '"')
                    script += "\" Shift+' \""; // the script's quote: typed as its key
                else
                    script += key_of[c];
            }
            // At a typist's pace: a speed off the top of the bar stops practice with a
            // "Winner" box, which takes the next key.
            script += "\" wait 5\n";
            count += static_cast<long>(line.size());
        }
        characters.push_back(count);
        script += "wait 1 Right Enter wait 1\n"; // NEXT in the end-of-lesson dialog
    }
    script += "Ctrl+Z wait 3 Space wait 1\n";

    const auto dir = runner::staged_dir("pattachote-course");
    std::ofstream(dir / "takorin.set", std::ios::binary) << std::string("\0\1\16\17\13\10\0", 7);
    const runner::Result r = runner::sim(dir, script);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<PracticeRecord> records = records_in(dir);
    ASSERT_EQ(records.size(), 25u);
    for (int n = 1; n <= 25; ++n) {
        const PracticeRecord& p = records[static_cast<size_t>(n - 1)];
        EXPECT_EQ(std::string(p.lesson), delivered::name(n, "trpatt") + ".txt");
        EXPECT_EQ(p.layout, RecordLayout::pattachote) << n;
        EXPECT_EQ(p.right, characters[static_cast<size_t>(n - 1)]) << n;
        EXPECT_EQ(p.wrong, 0) << n;
    }
}

} // namespace
