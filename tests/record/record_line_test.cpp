// The record's lines: what is written reads back the same, and what is not a whole record
// of this format is passed over without spoiling the lines around it.
#include "records.h"
#include "takorin/record/record_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

using namespace takorin;

namespace {

PracticeRecord sample() {
    PracticeRecord r;
    r.start = 946688400; // 2000-01-01T01:00:00
    r.end = r.start + 330;
    r.start_offset = 420; // +07:00
    r.end_offset = -330;  // -05:30
    std::strcpy(r.lesson, "05trthai.txt");
    r.layout = RecordLayout::pattachote;
    r.minutes_set = 65;
    r.seconds = 301;
    r.right = 120;
    r.wrong = 7;
    r.speed = -3;
    r.key_right[0xA1] = 40;
    r.key_wrong[0xA1] = 2;
    r.key_wrong[' '] = 65535;
    return r;
}

// Every field of a record, the key counts that are not 0 included: two records compare
// field by field, and a difference shows where it is.
std::string fields(const PracticeRecord& r) {
    std::ostringstream s;
    s << "start " << r.start << " end " << r.end << " offsets " << r.start_offset << " "
      << r.end_offset << " lesson " << r.lesson << " layout " << static_cast<int>(r.layout)
      << " minutes set " << r.minutes_set << " seconds " << r.seconds << " right " << r.right
      << " wrong " << r.wrong << " speed " << r.speed;
    for (int c = 0; c < 256; ++c)
        if (r.key_right[c] || r.key_wrong[c])
            s << " key " << c << " " << r.key_right[c] << "/" << r.key_wrong[c];
    return s.str();
}

std::string line_of(const PracticeRecord& r) {
    char text[record_line_room];
    return std::string(text, format_record(r, text));
}

TEST(RecordLine, ReadsBackWhatItWrites) {
    const PracticeRecord r = sample();
    const std::string line = line_of(r);
    EXPECT_EQ(line, "1\t2000-01-01T01:00:00+07:00\t2000-01-01T01:05:30-05:30\t05trthai.txt\t"
                    "Pattachote\t65\t301\t120\t7\t-3\t20:0:65535 a1:40:2\n");
    PracticeRecord back;
    ASSERT_TRUE(parse_record(line.data(), line.size() - 1, back));
    EXPECT_EQ(fields(back), fields(r));
    // A line that went through an editor with CR LF reads the same.
    EXPECT_TRUE(parse_record((line.substr(0, line.size() - 1) + "\r").data(), line.size(), back));
}

TEST(RecordLine, DaysBeforeAndAfterTheEpochAndLeapDays) {
    PracticeRecord r = sample();
    for (const auto& [seconds, text] :
         std::vector<std::pair<int64_t, std::string>>{{-1, "1969-12-31T23:59:59"},
                                                      {951782400, "2000-02-29T00:00:00"},
                                                      {4107542399, "2100-02-28T23:59:59"}}) {
        r.start = seconds;
        const std::string line = line_of(r);
        EXPECT_EQ(line.substr(2, 19), text);
        PracticeRecord back;
        ASSERT_TRUE(parse_record(line.data(), line.size() - 1, back)) << text;
        EXPECT_EQ(back.start, seconds);
    }
}

TEST(RecordLine, PassesOverWhatIsNoWholeRecord) {
    const std::string good = line_of(sample());
    const std::string body = good.substr(0, good.size() - 1);
    auto with_field = [&](int index, const std::string& value) {
        std::vector<std::string> fields;
        size_t from = 0;
        for (size_t tab; (tab = body.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(body.substr(from, tab - from));
        fields.push_back(body.substr(from));
        fields[index] = value;
        std::string out;
        for (size_t i = 0; i < fields.size(); ++i) out += (i ? "\t" : "") + fields[i];
        return out;
    };
    const std::vector<std::string> bad = {
        "",
        std::string(record_header, std::strlen(record_header) - 1),
        with_field(0, "2"),                         // another version
        with_field(1, "2000-13-01T00:00:00+00:00"), // no such month
        with_field(1, "2000-01-01 00:00:00+00:00"),
        with_field(2, "2000-01-01T00:00:00Z"),
        with_field(3, ""),
        with_field(3, "a-name-far-too-long.txt"),
        with_field(3, std::string("01tr\0hai.txt", 12)),
        with_field(4, "Dvorak"),
        with_field(5, "-1"),
        with_field(6, "12x"),
        with_field(7, "99999999999999"),
        with_field(10, "a1:40"),
        with_field(10, "A1:40:2"),
        with_field(10, "a1:40:65536"),
        with_field(10, "a1:40:2 "),
        body + "\textra",
        body.substr(0, body.rfind('\t')), // a field short
        body.substr(0, body.size() / 2),  // torn
    };
    for (const std::string& line : bad) {
        PracticeRecord r;
        EXPECT_FALSE(parse_record(line.data(), line.size(), r)) << line;
    }
}

TEST(RecordSplitter, TornAndDamagedLinesSpoilNothingAroundThem) {
    const std::string a = line_of(sample());
    PracticeRecord other = sample();
    other.right = 999;
    const std::string b = line_of(other);
    const std::string header = record_header;
    // The header, a record, a line cut short by a kill (ended by the next writer), an
    // overlong line, a record, and a last line cut short without its newline.
    const std::string file = header + a + a.substr(0, 30) + "\n" + std::string(9000, 'x') + "\n" +
                             b + b.substr(0, b.size() - 1);
    for (size_t chunk : {size_t{1}, size_t{7}, size_t{4096}, file.size()}) {
        const auto records = split_all(file, chunk);
        ASSERT_EQ(records.size(), 2u) << chunk;
        EXPECT_EQ(records[0].right, 120);
        EXPECT_EQ(records[1].right, 999);
    }
}

} // namespace
