// takorin-report over a record made by hand: the table, the CSV, the printable sheet, and
// plain errors for what it cannot read or write.
#include "support/runner.h"
#include "support/temp_dir.h"
#include "takorin/record/progress.h"
#include "takorin/record/record_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace takorin;

namespace {

std::string line(const char* lesson, RecordLayout layout, int right, int wrong, int day = 0) {
    PracticeRecord r;
    r.start = 946713600 + 86400 * day; // 2000-01-01T08:00:00 and the days after
    r.end = r.start + 90;
    std::strcpy(r.lesson, lesson);
    r.layout = layout;
    r.minutes_set = 5;
    r.seconds = 90;
    r.right = right;
    r.wrong = wrong;
    r.speed = 0;           // not read: the speed is worked out from the counts: 53, 60, 0
    r.key_right[0xBD] = 5; // ฟ
    r.key_wrong[0xBD] = 5;
    r.key_right[0xE0] = 1; // ่, a mark: shown on a dotted circle
    r.key_wrong[0xE0] = 4;
    char text[record_line_room];
    return std::string(text, format_record(r, text));
}

std::filesystem::path sample_record() {
    const auto dir = test_temp::fresh_dir("report");
    std::ofstream(dir / "takorin.log", std::ios::binary)
        << record_header << line("01trthai.txt", RecordLayout::kedmanee, 90, 10)
        << line("01trthai.txt", RecordLayout::kedmanee, 95, 5)
        << line("01tr_eng.txt", RecordLayout::english, 50, 50)
        << line("drill.txt", RecordLayout::kedmanee, 40, 5, 1) << "1\t2000-01-01T0";
    return dir / "takorin.log";
}

// A path in single quotes for the shell (built by appending: GCC 12 warns falsely about
// chains of + here).
std::string q(const std::filesystem::path& path) {
    std::string out = "'";
    out.append(path.string());
    out.append("'");
    return out;
}

// The arguments go through a shell: paths need q(), and a caller may add a redirection.
runner::Result report(const std::string& args) {
    return runner::shell(std::string(TAKORIN_REPORT) + " " + args);
}

// Standard output alone.
std::string report_out(const std::string& args) {
    return runner::shell("{ " + std::string(TAKORIN_REPORT) + " " + args + " 2>/dev/null; }").out;
}

TEST(Report, TableCsvAndSheet) {
    const auto record = sample_record();
    const auto text = report(q(record));
    EXPECT_EQ(text.status, 0) << text.out;
    EXPECT_NE(
        text.out.find("01tr_eng.txt           1      0       0       50%   1:30 min\n"
                      "01trthai.txt           2     60      60       92%   3:00 min\n\n"
                      "drill.txt              1     23      23       88%   1:30 min  (drills"),
        std::string::npos)
        << text.out;
    // The drill apart from the lessons, and the days the record spans.
    EXPECT_NE(text.out.find("4 practices of 2 lessons and 1 drill of the weak keys, 2000-01-01 "
                            "to 2000-01-02;"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("\xE2\x97\x8C\xE0\xB9\x88 16/20 \xE0\xB8\x9F 20/40"), std::string::npos)
        << text.out; // ่ on a dotted circle, then ฟ

    // The cut last line is said on standard error, the table stays as it is.
    EXPECT_NE(text.out.find("takorin.log: 1 line could not be read\n"), std::string::npos)
        << text.out;
    EXPECT_EQ(report_out("--csv " + q(record)),
              "lesson,practices,best net speed,latest net speed,accuracy %,seconds\n"
              "01tr_eng.txt,1,0,0,50,90\n01trthai.txt,2,60,60,92,180\n"
              "drill.txt,1,23,23,88,90\n");

    const auto sheet = record.parent_path() / "sheet.html";
    const auto html = report("--html " + q(sheet) + " " + q(record));
    EXPECT_EQ(html.status, 0) << html.out;
    const std::string page = test_temp::read_file(sheet);
    EXPECT_NE(page.find("@page { size: A4"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    size_t charts = 0;
    for (size_t at = 0; (at = page.find("<svg", at)) != std::string::npos; ++at) ++charts;
    EXPECT_EQ(charts, 2u);
    EXPECT_NE(page.find("ความแม่นยำ"), std::string::npos);
    EXPECT_NE(page.find("accuracy"), std::string::npos);
    EXPECT_NE(page.find("2000-01-01 ถึง / to 2000-01-02"), std::string::npos);
    EXPECT_NE(page.find("The last 4 practices"), std::string::npos);
    // Each practice's day under its bar, in both charts.
    for (const char* label : {"01trthai 01-01", "01tr_eng 01-01", "drill 01-02"}) {
        size_t n = 0;
        for (size_t at = 0; (at = page.find(label, at)) != std::string::npos; ++at) ++n;
        EXPECT_EQ(n, label[0] == '0' && label[4] == 't' ? 4u : 2u) << label;
    }
    EXPECT_NE(page.find("<tr class=\"drill\"><td>drill.txt"), std::string::npos);

    // "-" is standard output, as for the table: no file of that name.
    const auto out = runner::shell("cd " + q(record.parent_path()) + " && { " + TAKORIN_REPORT +
                                   " --html - " + q(record) + " 2>/dev/null; }");
    EXPECT_EQ(out.status, 0) << out.out;
    EXPECT_EQ(out.out, page);
    EXPECT_FALSE(std::filesystem::exists(record.parent_path() / "-"));
}

// A practice is counted on the reader's day, by the rules of the reader's zone at that
// instant: 00:30 in Berlin's summer is that day in Berlin all year, the day before in UTC.
TEST(Report, DaysAreTheReadersByItsZonesRules) {
    const auto dir = test_temp::fresh_dir("report-zones");
    PracticeRecord r;
    r.start = 1783643400; // 2026-07-10T00:30:00, local time
    r.start_offset = 120; // +02:00
    r.end = r.start + 60;
    r.end_offset = 120;
    std::strcpy(r.lesson, "01trthai.txt");
    r.seconds = 60;
    r.right = 50;
    r.wrong = 5;
    char text[record_line_room];
    std::ofstream(dir / "takorin.log", std::ios::binary)
        << record_header << std::string(text, format_record(r, text));
    const struct {
        const char* zone;
        const char* day;
    } cases[] = {{"Europe/Berlin", "2026-07-10"},
                 {"UTC", "2026-07-09"},
                 {"Asia/Bangkok", "2026-07-10"},
                 {"America/New_York", "2026-07-09"}};
    for (const auto& c : cases) {
        const auto out = runner::shell("TZ=" + std::string(c.zone) + " " + TAKORIN_REPORT + " " +
                                       q(dir / "takorin.log"));
        EXPECT_NE(out.out.find("1 lesson, " + std::string(c.day) + ";"), std::string::npos)
            << c.zone << "\n"
            << out.out;
    }
}

// One practice is counted as one, in every place that counts.
TEST(Report, OnePracticeIsSaidInTheSingular) {
    const auto dir = test_temp::fresh_dir("report-one");
    std::ofstream(dir / "takorin.log", std::ios::binary)
        << record_header << line("01trthai.txt", RecordLayout::kedmanee, 90, 10);
    const auto text = report(q(dir / "takorin.log"));
    EXPECT_NE(text.out.find("\n1 practice of 1 lesson, 2000-01-01;"), std::string::npos)
        << text.out;
    const auto html = report("--html - " + q(dir / "takorin.log"));
    EXPECT_NE(html.out.find("1 ครั้ง / 1 practice, 1 บทเรียน / 1 lesson;"), std::string::npos);
    EXPECT_NE(html.out.find("ครั้งล่าสุด / The last practice<"), std::string::npos);
    EXPECT_EQ(html.out.find("1 practices"), std::string::npos);
}

TEST(Report, PlainErrors) {
    const auto record = sample_record();
    const auto dir = record.parent_path();
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const struct {
        std::string args;
        int status;
        const char* says;
    } cases[] = {
        {"--help", 0, "usage: takorin-report"},
        {"--version", 0, "takorin-report "},
        {"--bogus", 2, "unknown option --bogus"},
        {"--html", 2, "--html needs a file"},
        {"--csv --html x.html " + q(record), 2, "not both"},
        {q(dir / "missing"), 1, "No such file"},
        {q(dir), 1, "not a plain file"},
        {q(dir / "fifo"), 1, "not a plain file"},
        {"--html " + q(dir) + " " + q(record), 1, ": it is a directory"},
        {"--html " + q(dir / "fifo") + " " + q(record), 1, "fifo: it is a named pipe"},
        // A name's control characters are shown, not sent to the terminal.
        {q(dir / "\x1B[31mred"), 1, "\\x1B[31mred: No such file"},
    };
    for (const auto& c : cases) {
        const auto r = report(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    EXPECT_NE(report(q(record) + " >/dev/full").status, 0);
}

// What a record holds reaches the terminal, the spreadsheet and the page only as text: a
// lesson name that a spreadsheet would take for a formula shows as itself, control
// characters and bytes that are no UTF-8 are escaped; and every line passed over is
// counted.
TEST(Report, WhatTheRecordHoldsIsShownAsText) {
    const auto dir = test_temp::fresh_dir("report-text");
    const std::string torn = line("02trthai.txt", RecordLayout::kedmanee, 9, 1);
    std::ofstream(dir / "takorin.log", std::ios::binary)
        << record_header << line("=1+2.txt", RecordLayout::english, 5, 1)
        << line("-3.txt", RecordLayout::english, 5, 1)
        << line("@SUM(A1).txt", RecordLayout::english, 5, 1)
        << line("+4,\"x\".txt", RecordLayout::english, 5, 1)
        << line("\x9B"
                "31m.txt",
                RecordLayout::english, 5, 1) // CSI of 8-bit terminals
        << line("\xC2\x9B"
                "1m.txt",
                RecordLayout::english, 5, 1)                      // the same in UTF-8
        << line("\xE0\xB8\x81.txt", RecordLayout::kedmanee, 5, 1) // ก, as it is
        << torn.substr(0, 40) << "\n"
        << "\n"
        << "2\tdamaged\n";
    EXPECT_EQ(report_out("--csv " + q(dir / "takorin.log")),
              "lesson,practices,best net speed,latest net speed,accuracy %,seconds\n"
              "\"'+4,\"\"x\"\".txt\",1,2,2,83,90\n"
              "\"'-3.txt\",1,2,2,83,90\n"
              "\"'=1+2.txt\",1,2,2,83,90\n"
              "\"'@SUM(A1).txt\",1,2,2,83,90\n"
              "\\x9B31m.txt,1,2,2,83,90\n"
              "\\xC2\\x9B1m.txt,1,2,2,83,90\n"
              "\xE0\xB8\x81.txt,1,2,2,83,90\n");
    const auto text = report(q(dir / "takorin.log"));
    EXPECT_EQ(text.status, 0) << text.out;
    EXPECT_NE(text.out.find("\\x9B31m.txt "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\\xC2\\x9B1m.txt "), std::string::npos) << text.out;
    for (const char* raw : {"\x9B"
                            "31m",
                            "\xC2\x9B"})
        EXPECT_EQ(text.out.find(raw), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("takorin.log: 2 lines could not be read"), std::string::npos)
        << text.out; // the torn line and the damaged one; not the header, not the empty line

    const auto sheet = dir / "sheet.html";
    ASSERT_EQ(report("--html " + q(sheet) + " " + q(dir / "takorin.log")).status, 0);
    const std::string page = test_temp::read_file(sheet);
    EXPECT_NE(page.find("<td>\\x9B31m.txt</td>"), std::string::npos);
    for (const char* raw : {"\x9B"
                            "31m",
                            "\xC2\x9B"})
        EXPECT_EQ(page.find(raw), std::string::npos); // (ป holds the byte 9B in its UTF-8)
}

// A sheet written again keeps the mode the teacher gave it; a new one gets the usual mode.
TEST(Report, ASheetKeepsItsMode) {
    const auto record = sample_record();
    const auto sheet = record.parent_path() / "sheet.html";
    std::ofstream(sheet) << "old";
    std::filesystem::permissions(sheet, std::filesystem::perms(0600));
    const auto r = report("--html " + q(sheet) + " " + q(record));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(test_temp::read_file(sheet).find("</html>"), std::string::npos);
    EXPECT_EQ(std::filesystem::status(sheet).permissions(), std::filesystem::perms(0600));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(record.parent_path()), {}), 2);
}

// The largest practice the reader takes is charted and summed without overflow (under the
// sanitizers, an overflow would be reported); a line past it is passed over.
TEST(Report, TheLargestPracticeIsChartedWithoutOverflow) {
    const auto dir = test_temp::fresh_dir("report-large");
    auto practice = [](int32_t right, int32_t wrong) {
        PracticeRecord r;
        r.start = r.end = 946713600;
        std::strcpy(r.lesson, "01trthai.txt");
        r.seconds = 0; // the shortest: the highest speed its keys give
        r.right = right;
        r.wrong = wrong;
        char text[record_line_room];
        return std::string(text, format_record(r, text));
    };
    std::ofstream(dir / "takorin.log", std::ios::binary)
        << record_header << practice(record_max_keys, 0) << practice(0, record_max_keys)
        << practice(record_max_keys + 1, 0);
    for (const std::string& args :
         std::vector<std::string>{"", "--csv ", "--html " + q(dir / "sheet.html") + " "}) {
        const auto r = report(args + q(dir / "takorin.log"));
        EXPECT_EQ(r.status, 0) << args << r.out;
        EXPECT_EQ(r.out.find("runtime error"), std::string::npos) << args << r.out;
        EXPECT_NE(r.out.find("1 line could not be read"), std::string::npos) << args << r.out;
    }
    const std::string top = std::to_string(int64_t{record_max_keys} * 60 / practice_speed_floor);
    EXPECT_NE(test_temp::read_file(dir / "sheet.html").find(" 01trthai.txt: " + top + "</title>"),
              std::string::npos);
}

} // namespace
