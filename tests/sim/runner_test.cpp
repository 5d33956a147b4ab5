// takorin-sim's contract as a user of the runner meets it.
#include "support/runner.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(Runner, WithoutVgaTheProgramSaysSoAndEndsWithZero) {
    const auto dir = runner::staged_dir("novga");
    const std::string before = runner::read_file(dir / "takorin.set");
    const auto r = runner::sim(dir, "", "--no-vga");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "graphic not avaiable on this computer\n");
    EXPECT_EQ(runner::read_file(dir / "takorin.set"), before);
    std::filesystem::remove_all(dir);
}

TEST(Runner, UnusableOptionsAndScriptsEndWithTwo) {
    const auto dir = runner::staged_dir("usage");
    const char* cases[] = {"--bogus", "--limit", "--limit abc", "--start '2000-13-01 00:00:00'",
                           "--fail-alloc 0", "--keys /nonexistent/keys"};
    for (const char* args : cases) {
        const auto r = runner::shell(std::string(TAKORIN_SIM) + " --dir '" + dir.string() + "' " +
                                     args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.out.find("takorin-sim:"), std::string::npos) << args;
    }
    const auto r = runner::sim(dir, "a\nwait soon\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("script line 2"), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

} // namespace
