// The record's lines: what is written reads back the same, and what is not a whole record
// of this format is passed over without spoiling the lines around it.
#include "records.h"
#include "takorin/record/record_line.h"

#include <gtest/gtest.h>

#include <cstdio>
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
    const std::string body = "2\t2000-01-01T01:00:00+07:00\t2000-01-01T01:05:30-05:30\t"
                             "05trthai.txt\tPattachote\t65\t301\t120\t7\t-3\t20:0:65535 a1:40:2";
    char check[16];
    std::snprintf(check, sizeof check, "\t%08x\n", record_crc32(body.data(), body.size()));
    EXPECT_EQ(line, body + check);
    PracticeRecord back;
    ASSERT_TRUE(parse_record(line.data(), line.size() - 1, back));
    EXPECT_EQ(fields(back), fields(r));
    // A line that went through an editor with CR LF reads the same.
    EXPECT_TRUE(parse_record((line.substr(0, line.size() - 1) + "\r").data(), line.size(), back));
}

TEST(RecordLine, Crc32IsTheCommonOne) {
    EXPECT_EQ(record_crc32("", 0), 0u);
    EXPECT_EQ(record_crc32("123456789", 9), 0xCBF43926u);
}

// A line of the first version (no check field) is read as it was written.
TEST(RecordLine, ReadsTheFirstVersion) {
    const std::string line = "1\t2000-01-01T01:00:00+07:00\t2000-01-01T01:05:30-05:30\t"
                             "05trthai.txt\tPattachote\t65\t301\t120\t7\t-3\t20:0:65535 a1:40:2";
    PracticeRecord back;
    ASSERT_TRUE(parse_record(line.data(), line.size(), back));
    EXPECT_EQ(fields(back), fields(sample()));
    // Its lines have no check: one with a field after the keys is no line of it.
    const std::string more = line + "\t00000000";
    EXPECT_FALSE(parse_record(more.data(), more.size(), back));
}

// A line of this version cut after any byte (a full disk, a kill), and then ended by the
// next write, is refused whole, in the reader and in the splitter: none of its counts
// reaches a chart. The same holds for any one byte changed.
TEST(RecordLine, ALineCutOrChangedAnywhereIsRefused) {
    const std::string line = line_of(sample());
    const std::string body = line.substr(0, line.size() - 1);
    PracticeRecord r;
    for (size_t n = 0; n < body.size(); ++n) {
        EXPECT_FALSE(parse_record(body.data(), n, r)) << n;
        const std::string ended = body.substr(0, n) + "\n";
        EXPECT_TRUE(split_all(ended + line, 5).size() == 1) << n;
    }
    for (size_t i = 0; i < body.size(); ++i) {
        std::string changed = body;
        changed[i] = changed[i] == '1' ? '2' : '1';
        EXPECT_FALSE(parse_record(changed.data(), changed.size(), r)) << i;
    }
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

// The line of the fields given, with the check that makes it whole.
std::string sealed(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? "\t" : "") + fields[i];
    char check[16];
    std::snprintf(check, sizeof check, "\t%08x", record_crc32(out.data(), out.size()));
    return out + check;
}

// The sample's line with one field changed, and a check that fits it: what is refused is
// refused for the field, not for the check.
std::string with_field(int index, const std::string& value) {
    const std::string line = line_of(sample());
    const std::string body = line.substr(0, line.rfind('\t'));
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t tab; (tab = body.find('\t', from)) != std::string::npos; from = tab + 1)
        fields.push_back(body.substr(from, tab - from));
    fields.push_back(body.substr(from));
    fields.at(static_cast<size_t>(index)) = value;
    return sealed(fields);
}

// A clock that knows no time zone writes its local time without an offset: it reads so,
// and is written back so.
TEST(RecordLine, ATimeWithoutItsOffsetIsLocalTime) {
    PracticeRecord r = sample();
    r.start_offset = offset_unknown;
    const std::string line = line_of(r);
    EXPECT_EQ(line.substr(0, 52), "2\t2000-01-01T01:00:00\t2000-01-01T01:05:30-05:30\t05tr");
    PracticeRecord back;
    ASSERT_TRUE(parse_record(line.data(), line.size() - 1, back));
    EXPECT_EQ(fields(back), fields(r));
    EXPECT_EQ(back.start_offset, offset_unknown);
    for (const char* time : {"2000-01-01T01:00:00+07", "2000-01-01T01:00:00+", "2000-01-01T01:00",
                             "2000-01-01T01:00:00 "}) {
        const std::string bad = with_field(1, time);
        EXPECT_FALSE(parse_record(bad.data(), bad.size(), back)) << bad;
    }
}

TEST(RecordLine, PassesOverWhatIsNoWholeRecord) {
    const std::string good = line_of(sample());
    const std::string body = good.substr(0, good.size() - 1);
    PracticeRecord r;
    ASSERT_TRUE(parse_record(body.data(), body.size(), r));
    ASSERT_EQ(with_field(7, "120"), body); // the fields as they are: the same line
    const std::vector<std::string> bad = {
        "",
        std::string(record_header, std::strlen(record_header) - 1),
        with_field(0, "3"), // another version
        with_field(0, "0"),
        with_field(1, "2000-13-01T00:00:00+00:00"), // no such month
        with_field(1, "2001-02-29T00:00:00+00:00"), // no such day
        with_field(1, "2000-04-31T00:00:00+00:00"),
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
        sealed({body}),                   // a check field too many
        body.substr(0, body.rfind('\t')), // the check missing
        body.substr(0, body.size() / 2),  // torn
    };
    for (const std::string& line : bad)
        EXPECT_FALSE(parse_record(line.data(), line.size(), r)) << line;
}

// Values no practice can have are refused, so that no reader has to guard its arithmetic
// against them; the largest ones a practice can have are read.
TEST(RecordLine, RefusesValuesNoPracticeCanHave) {
    const std::string max_keys = std::to_string(record_max_keys);
    const std::string max_seconds = std::to_string(record_max_seconds);
    struct Case {
        int field;
        std::string value;
        bool read;
    };
    const std::vector<Case> cases = {
        {5, "5999", true},      // 99:59
        {5, "6000", false},     // the settings screen sets no more
        {6, max_seconds, true}, // a practice left open a year
        {6, max_seconds + "0", false},
        {6, "2147483647", false},
        {7, max_keys, true},
        {7, std::to_string(record_max_keys + 1), false},
        {8, max_keys, true},
        {8, std::to_string(record_max_keys + 1), false},
        {9, "2147483647", false}, // more than right keys can give
        {9, "-2147483647", false},
        {9, "120", true},  // all right, in the first minute
        {9, "121", false}, // more than the right keys
        {9, "-7", true},   // all wrong
        {9, "-8", false},
    };
    for (const Case& c : cases) {
        const std::string line = with_field(c.field, c.value);
        PracticeRecord r;
        EXPECT_EQ(parse_record(line.data(), line.size(), r), c.read)
            << "field " << c.field << " " << c.value;
    }
    // A practice without a key is never written: a line of one is refused.
    PracticeRecord none = sample();
    none.right = none.wrong = none.speed = 0;
    const std::string line = line_of(none);
    PracticeRecord r;
    EXPECT_FALSE(parse_record(line.data(), line.size() - 1, r));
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
    // Each line passed over is counted (the cut one, the overlong one, and at the end the
    // last one without its newline); the header and empty lines are not.
    RecordSplitter s;
    const std::string more =
        file.substr(0, file.size() - b.size() + 1) + "\n\r\n" + b.substr(0, b.size() - 1);
    split_records(s, more.data(), more.size());
    EXPECT_EQ(s.unreadable, 2);
    split_end(s);
    EXPECT_EQ(s.unreadable, 3);
}

} // namespace
