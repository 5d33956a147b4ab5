// takorin-sim's contract as a user of the runner meets it.
#include "support/runner.h"
#include "support/screen.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(Runner, WithoutVgaTheProgramSaysSoAndEndsWithZero) {
    const auto dir = runner::staged_dir("novga");
    const std::string before = test_temp::read_file(dir / "takorin.set");
    const auto r = runner::sim(dir, "", "--no-vga");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "graphic not avaiable on this computer\n");
    EXPECT_EQ(test_temp::read_file(dir / "takorin.set"), before);
    std::filesystem::remove_all(dir);
}

TEST(Runner, UnusableOptionsAndScriptsEndWithTwo) {
    const auto dir = runner::staged_dir("usage");
    // A key script that is no regular file is refused at once: a directory would run as an
    // empty script, a pipe without a writer or /dev/zero would be read without end.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    const std::string cases[] = {"--bogus",
                                 "--limit",
                                 "--limit abc",
                                 "--start '2000-13-01 00:00:00'",
                                 "--fail-alloc 0",
                                 "--keys /nonexistent/keys",
                                 "--keys '" + dir.string() + "'",
                                 "--keys /dev/zero",
                                 "--keys '" + (dir / "fifo").string() + "'"};
    for (const std::string& args : cases) {
        const auto r = runner::shell("timeout 20 " + std::string(TAKORIN_SIM) + " --dir '" +
                                     dir.string() + "' " + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.out.find("takorin-sim:"), std::string::npos) << args;
    }
    const auto r = runner::sim(dir, "a\nwait soon\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("script line 2"), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

// Screenshots that cannot be written (a missing folder, a full disk) end the runner with 2
// and a message that still gives the program's own status; no half picture stays.
TEST(Runner, OutputThatCannotBeWrittenEndsWithTwo) {
    const auto dir = runner::staged_dir("unwritable");
    const std::string script = "Esc wait 1 shot a Ctrl+Z wait 9 Space";
    struct Case {
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {"--shots '" + (dir / "missing").string() + "'", "missing/a.png: No such file"},
        {"--final /dev/full", "cannot write /dev/full: No space left on device"},
    };
    for (const Case& c : cases) {
        const auto r = runner::sim(dir, script, c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("(the program ended with status 0)"), std::string::npos) << r.out;
    }
    std::filesystem::remove_all(dir);
}

TEST(Runner, LimitEndsWith124AndFinalKeepsTheLastGraphics) {
    const auto dir = runner::staged_dir("limit");
    std::ofstream(dir / "01trthai.txt", std::ios::binary) << "ab\r\ncd\r\n";
    auto r = runner::sim(dir, "Esc", "--limit 2 --final '" + (dir / "a.png").string() + "'");
    EXPECT_EQ(r.status, 124) << r.out;
    const auto practice = runner::screenshot(dir / "a.png");
    ASSERT_FALSE(practice.empty());
    EXPECT_EQ(at(practice, 20, 200), 8); // the practice text area

    // Ctrl+Z ends through the exit wall; after graphics closed, --final is that wall.
    r = runner::sim(dir, "Esc Ctrl+Z wait 10 Esc", "--final '" + (dir / "b.png").string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    const auto wall = runner::screenshot(dir / "b.png");
    ASSERT_FALSE(wall.empty());
    EXPECT_EQ(at(wall, 5, 5), 0);        // wiped black outside the tiles
    EXPECT_EQ(at(wall, 57, 40 + 30), 5); // the magenta triangle of the first tile
    std::filesystem::remove_all(dir);
}

TEST(Runner, SameInputsGiveTheSameFiles) {
    const auto dir = runner::staged_dir("same");
    std::ofstream(dir / "01trthai.txt", std::ios::binary) << "ab\r\ncd\r\n";
    const std::string script = "Esc wait 1.5 \"ax\" shot s F9 wait 2 Ctrl+Z Esc";
    std::string files[2];
    for (int run = 0; run < 2; ++run) {
        const auto shots = dir / ("shots" + std::to_string(run));
        std::filesystem::create_directories(shots);
        const auto r = runner::sim(dir, script,
                                   "--shots '" + shots.string() + "' --sound-log '" +
                                       (shots / "sound.log").string() + "'");
        ASSERT_EQ(r.status, 0) << r.out;
        files[run] =
            test_temp::read_file(shots / "s.png") + test_temp::read_file(shots / "sound.log");
        std::ofstream(dir / "takorin.set", std::ios::binary)
            << test_temp::read_file(std::filesystem::path(TAKORIN_DATA) / "takorin.set");
    }
    EXPECT_FALSE(files[0].empty());
    EXPECT_EQ(files[0], files[1]);
    std::filesystem::remove_all(dir);
}

} // namespace
