// takorin's command line, as any Linux program answers it: no display is needed for it.
#include "support/runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

struct OptionCase {
    std::string args;
    int status;
    std::string output; // the start of what it prints
};

TEST(Options, HelpVersionAndUnknownArguments) {
    const OptionCase cases[] = {
        {"--help", 0, "Usage: takorin [--help | --version]\n"},
        {"--version", 0, "takorin " TAKORIN_VERSION "\n"},
        {"--bogus", 2, "takorin: unrecognized option '--bogus'\nTry 'takorin --help'"},
        {"-h", 2, "takorin: unrecognized option '-h'\n"},
        {"lesson.txt", 2, "takorin: unexpected argument 'lesson.txt'\n"},
        {"--help extra", 0, "Usage: takorin"},
    };
    // No file may be made: the learner's folder is only created for a real start.
    const auto home = test_temp::fresh_dir("options");
    for (const OptionCase& c : cases) {
        const auto r = runner::shell("env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" +
                                     home.string() + "' " + TAKORIN_EXE + " " + c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out.rfind(c.output, 0), 0u) << c.args << ":\n" << r.out;
    }
    EXPECT_TRUE(std::filesystem::is_empty(home));
}

} // namespace
