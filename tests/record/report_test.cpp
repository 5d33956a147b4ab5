// takorin-report over a record made by hand: the table, the CSV, the printable sheet, and
// plain errors for what it cannot read or write.
#include "support/runner.h"
#include "support/temp_dir.h"
#include "takorin/record/record_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

using namespace takorin;

namespace {

std::string line(const char* lesson, RecordLayout layout, int right, int wrong) {
    PracticeRecord r;
    r.start = 946713600;
    r.end = r.start + 90;
    std::strcpy(r.lesson, lesson);
    r.layout = layout;
    r.minutes_set = 5;
    r.seconds = 90;
    r.right = right;
    r.wrong = wrong;
    r.speed = -1;          // the speed is worked out from the counts: 53, 60, 0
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
        << line("01tr_eng.txt", RecordLayout::english, 50, 50) << "1\t2000-01-01T0";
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

runner::Result report(const std::string& args) {
    return runner::shell(std::string(TAKORIN_REPORT) + " " + args);
}

TEST(Report, TableCsvAndSheet) {
    const auto record = sample_record();
    const auto text = report(q(record));
    EXPECT_EQ(text.status, 0) << text.out;
    EXPECT_NE(text.out.find("01tr_eng.txt           1      0       0       50%     0:01"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("01trthai.txt           2     60      60       92%     0:03"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("\xE2\x97\x8C\xE0\xB9\x88 12/15 \xE0\xB8\x9F 15/30"), std::string::npos)
        << text.out; // ่ on a dotted circle, then ฟ

    const auto csv = report("--csv " + q(record));
    EXPECT_EQ(csv.out, "lesson,practices,best net speed,latest net speed,accuracy %,seconds\n"
                       "01tr_eng.txt,1,0,0,50,90\n01trthai.txt,2,60,60,92,180\n");

    const auto sheet = record.parent_path() / "sheet.html";
    const auto html = report("--html " + q(sheet) + " " + q(record));
    EXPECT_EQ(html.status, 0) << html.out;
    const std::string page = runner::read_file(sheet);
    EXPECT_NE(page.find("@page { size: A4"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    size_t charts = 0;
    for (size_t at = 0; (at = page.find("<svg", at)) != std::string::npos; ++at) ++charts;
    EXPECT_EQ(charts, 2u);
    EXPECT_NE(page.find("ความแม่นยำ"), std::string::npos);
    EXPECT_NE(page.find("accuracy"), std::string::npos);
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
        {"--html " + q(dir) + " " + q(record), 1, "not a plain file"},
    };
    for (const auto& c : cases) {
        const auto r = report(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    EXPECT_NE(report(q(record) + " >/dev/full").status, 0);
}

} // namespace
