// Every program's standard output must take what is written there: a full disk or a
// closed stream ends the program with a non-zero status and says so on standard error.
#include "support/runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(StandardOutput, AWriteThatFailsEndsNonZeroWithAMessage) {
    const auto dir = test_temp::fresh_dir("stdout");
    const std::string lesson = (dir / "lesson.txt").string();
    std::ofstream(lesson, std::ios::binary) << "ab\r\n";
    const std::string font = " --font '" TAKORIN_DATA "/takorin.fon' ";
    std::vector<std::string> commands = {
        std::string(TAKORIN_SIM) + " --help",
        std::string(TAKORIN_LESSON) + " decode '" + lesson + "'",
        std::string(TAKORIN_LESSON) + " check" + font + "'" + lesson + "'",
        PARK_EXE,
    };
#ifdef TAKORIN_EXE
    commands.push_back(TAKORIN_EXE " --help");
    commands.push_back(TAKORIN_EXE " --version");
#endif
    for (const std::string& command : commands)
        for (const char* into : {">/dev/full", ">&-"}) {
            // The braces keep standard error for the runner's pipe.
            const auto r = runner::shell("{ " + command + " " + into + "; }");
            EXPECT_NE(r.status, 0) << command << " " << into;
            EXPECT_NE(r.out.find(": cannot write to standard output"), std::string::npos)
                << command << " " << into << ":\n"
                << r.out;
        }
}

} // namespace
