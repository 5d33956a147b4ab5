// takorin-report --class: the class sheet from the records a teacher gathered by hand, one
// learner a folder, as the server's sheet has it.
#include "class_fixture.h"
#include "support/temp_dir.h"
#include "takorin/record/record_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace class_test;

namespace {

// Each test builds a class folder on disk, runs the report program on it and checks its exit
// status and output. write_record lays down one learner's folder with a takorin.log: the header,
// the given lines each ended by a newline, then a raw tail that can leave the file ending
// mid-line. The sheet test reads one such class three ways, as CSV, plain text and an HTML page,
// so the three forms are held to the same records. The refusals test needs no records, only an
// empty folder and wrong arguments.
void write_record(const std::filesystem::path& folder, const std::vector<std::string>& lines,
                  const std::string& tail = "") {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "takorin.log", std::ios::binary);
    out << takorin::record_header;
    for (const std::string& line : lines) out << line << "\n";
    out << tail;
}

ProgramRun report(const std::vector<std::string>& args) {
    return run_command(TAKORIN_REPORT, args);
}

TEST(ReportClass, SheetOfEveryLearnersFolder) {
    // The folder's own name becomes the page's title, "Class typing results: room 4", so the space
    // in it is tested too.
    const auto dir = test_temp::fresh_dir("report-class") / "room 4";
    const std::string malee_first = record_line("01thai.txt", 60, 100, 5);
    // Two practices alike (ended in the same second with the same keys) are two, as the
    // desktop program sends them.
    write_record(dir / "Malee",
                 {malee_first, malee_first, record_line("03thai.txt", 120, 300, 10, 1767312000)});
    write_record(dir / "สมชาย",
                 {record_line("12eng.txt", 60, 50, 20, 1767225600, {{'a', {10, 15}}})},
                 "1\ttorn off");      // a line cut short
    // With no lines the log holds its header alone. The learner still gets a row, with zero
    // practices and speeds but a blank lesson and accuracy.
    write_record(dir / "<i>Nok", {}); // a learner's name is only text
    std::filesystem::create_directories(dir / "no record here");
    std::filesystem::create_directories(dir / "takorin.log"); // a stray folder, not a learner

    const ProgramRun csv = report({"--class", dir.string(), "--csv"});
    // Malee's 240 seconds are 60 + 60 + 120, and her latest speed is (300 - 10) * 60 / 120 = 145.
    // Her accuracy is 500 right of 520 keys, 96 %. The other learner has (50 - 20) * 60 / 60 = 30
    // and 50 of 70, 71 %.
    ASSERT_EQ(csv.status, 0) << csv.out;
    // Names in order; speeds (right - wrong) * 60 / seconds; accuracy of all keys.
    EXPECT_NE(csv.out.find("learner,seconds this week,seconds in all,practices,highest lesson,"
                           "latest net speed,best net speed,accuracy %,weakest keys\n"
                           "<i>Nok,0,0,0,,0,0,,\n"
                           "Malee,0,240,3,03thai.txt,145,145,96,\n"
                           "สมชาย,0,60,1,12eng.txt,30,30,71,a\n"),
              std::string::npos)
        << csv.out;
    // The torn tail costs only itself: the row above still counts that learner's one whole
    // practice.
    EXPECT_NE(csv.out.find("สมชาย/takorin.log: 1 line could not be read"), std::string::npos)
        << csv.out;
    EXPECT_EQ(csv.out.find("no record here"), std::string::npos) << csv.out;

    const ProgramRun text = report({"--class", dir.string()});
    ASSERT_EQ(text.status, 0) << text.out;
    // The newlines at both ends pin the whole row, column widths included. Her 240 seconds show as
    // 0:04, hours and minutes.
    EXPECT_NE(
        text.out.find("\nMalee    0:00    0:04          3  03thai.txt     145   145      96 %\n"),
        std::string::npos)
        << text.out;

    // The page goes beside the class folder, not into it.
    const std::string sheet = (dir.parent_path() / "sheet.html").string();
    const ProgramRun html = report({"--class", dir.string(), "--html", sheet});
    ASSERT_EQ(html.status, 0) << html.out;
    const std::string page = test_temp::read_file(sheet);
    for (const char* part : {"Class typing results: room 4", "&lt;i&gt;Nok", "สมชาย",
                             "size:A4 landscape", "ทั้งหมด / all practices"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
    EXPECT_EQ(page.find("<i>Nok"), std::string::npos);
}

TEST(ReportClass, Refusals) {
    const auto dir = test_temp::fresh_dir("report-class-refusals");
    // Status 2 is for arguments that are incomplete or contradict each other, 1 for a folder that
    // cannot give a sheet. The folder exists but is empty, which sets the fourth case apart from
    // the missing one.
    const CommandCase cases[] = {
        {{"--class"}, 2, "--class needs a folder"},
        {{"--class", dir.string(), "a.log"}, 2, "--class or a record, not both"},
        {{"--class", dir.string(), "--csv", "--html", "x"}, 2, "--csv or --html, not both"},
        {{"--class", dir.string()}, 1, "no learner's folder with a takorin.log"},
        {{"--class", (dir / "missing").string()}, 1, "No such file or directory"},
    };
    for (const CommandCase& c : cases) {
        const ProgramRun run = report(c.args);
        EXPECT_EQ(run.status, c.status) << c.args[0] << " " << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
}

} // namespace
