// Adding to the record file: one whole line per write, whatever else appends at the same
// time, and a file cut short is mended by the next line rather than spoiling it.
#include "platform/files.h"
#include "platform/sim/sim.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The test inside a fresh folder of its own, as the program is inside the learner's.
struct InFreshDir {
    std::filesystem::path before = std::filesystem::current_path();
    explicit InFreshDir(const std::string& name) {
        sim::reset(); // no file with the read-only attribute
        std::filesystem::current_path(test_temp::fresh_dir(name));
    }
    ~InFreshDir() { std::filesystem::current_path(before); }
};

std::string contents(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int append(const std::string& line) {
    return dos_append("takorin.log", "H\n", 2, line.data(), line.size());
}

TEST(Append, HeaderOnceThenLinesAndATornEndIsEnded) {
    InFreshDir dir("append");
    ASSERT_EQ(append("one\n"), 0);
    ASSERT_EQ(append("two\n"), 0);
    EXPECT_EQ(contents("takorin.log"), "H\none\ntwo\n");
    {
        std::ofstream cut("takorin.log", std::ios::app | std::ios::binary);
        cut << "thr"; // a line cut short by a kill
    }
    ASSERT_EQ(append("four\n"), 0);
    EXPECT_EQ(contents("takorin.log"), "H\none\ntwo\nthr\nfour\n");
}

TEST(Append, RefusesWhatIsNoPlainFileAndNamesWhy) {
    InFreshDir dir("append");
    ASSERT_EQ(::mkdir("takorin.log", 0700), 0);
    EXPECT_EQ(append("one\n"), -1);
    EXPECT_STREQ(dos_cause(), "takorin.log is a directory");
    ASSERT_EQ(::rmdir("takorin.log"), 0);
    ASSERT_EQ(::symlink("elsewhere", "takorin.log"), 0);
    EXPECT_EQ(append("one\n"), -1);
    EXPECT_FALSE(std::ifstream("elsewhere")); // a link is never followed
}

// Two copies of the program ending practices at the same moment lose no line.
TEST(Append, TwoWritersLoseNoLine) {
    InFreshDir dir("append");
    constexpr int lines = 300;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            const std::string line = std::string(c ? "b" : "a") + std::string(200, '.') + "\n";
            for (int i = 0; i < lines; ++i)
                if (append(line) != 0) ::_exit(1);
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string text = contents("takorin.log");
    int a = 0, b = 0, headers = 0;
    size_t from = 0;
    for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        const std::string line = text.substr(from, end - from);
        if (line == "H")
            ++headers;
        else if (line == "a" + std::string(200, '.'))
            ++a;
        else if (line == "b" + std::string(200, '.'))
            ++b;
        else
            ADD_FAILURE() << "a mixed line: " << line;
    }
    EXPECT_EQ(a, lines);
    EXPECT_EQ(b, lines);
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(from, text.size());
}

} // namespace
