// The installed programs' command lines, as any Linux program answers them: no display is
// needed for them, and each manual page names the options the program answers.
#include "support/runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

struct OptionCase {
    std::string args;
    int status;
    std::string output; // the start of what it prints
};

#ifdef TAKORIN_EXE
TEST(Options, TakorinTakesHelpOrVersionAlone) {
    const OptionCase cases[] = {
        {"--help", 0,
         "Usage: takorin [--help | --version | --class URL | --class off]\n"
         "               [--no-keyboard-strip | --keyboard-strip]\n"},
        {"--version", 0, "takorin " TAKORIN_VERSION "\n"},
        {"--bogus", 2, "takorin: unrecognized option '--bogus'\nTry 'takorin --help'"},
        {"-h", 2, "takorin: unrecognized option '-h'\n"},
        {"lesson.txt", 2, "takorin: unexpected argument 'lesson.txt'\n"},
        {"--help extra", 2, "takorin: unexpected argument 'extra'\n"},
        {"--version --help", 2, "takorin: unrecognized option '--help'\n"},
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
#endif

struct Program {
    std::string name, exe;
};

// The helpers installed beside takorin: usage with status 0, the version, and status 2
// for an option they do not know. takorin-park answers before it touches the terminal.
TEST(Options, EveryInstalledProgramAnswersHelpAndVersion) {
    const Program programs[] = {
        {"takorin-sim", TAKORIN_SIM},       {"takorin-lesson", TAKORIN_LESSON},
        {"takorin-report", TAKORIN_REPORT}, {"takorin-park", TAKORIN_PARK},
#ifdef TAKORIN_CLASS
        {"takorin-class", TAKORIN_CLASS},
#endif
    };
    for (const Program& p : programs) {
        const OptionCase cases[] = {
            {"--help", 0, "usage: " + p.name + " "},
            {"--version", 0, p.name + " " TAKORIN_VERSION "\n"},
            {"--bogus", 2, p.name + ": "},
            {"--help extra", p.name == "takorin-sim" ? 0 : 2, ""},
        };
        for (const OptionCase& c : cases) {
            auto r = runner::shell(p.exe + " " + c.args + " </dev/null");
            EXPECT_EQ(r.status, c.status) << p.name << " " << c.args << ":\n" << r.out;
            EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << p.name << " drew its screen";
            if (!r.out.empty()) r.out[0] = static_cast<char>(std::tolower(r.out[0])); // Usage
            EXPECT_EQ(r.out.rfind(c.output, 0), 0u) << p.name << " " << c.args << ":\n" << r.out;
        }
        const std::string page =
            test_temp::read_file(std::string(TAKORIN_SOURCE) + "/dist/man/" + p.name + ".1");
        EXPECT_NE(page.find("\\-\\-help"), std::string::npos) << p.name << ".1";
        EXPECT_NE(page.find("\\-\\-version"), std::string::npos) << p.name << ".1";
    }
}

} // namespace
