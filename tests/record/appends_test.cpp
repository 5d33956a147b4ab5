// Adding to the record file: one whole line per write, whatever else appends at the same
// time, and a file cut short is mended by the next line rather than spoiling it.
#include "platform/files.h"
#include "platform/sim/sim.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// A disk that fails its flush: this program's fsync, which the file layer linked into it
// calls, fails with EIO while fail_fsync is set.
bool fail_fsync = false;
extern "C" int fsync(int fd) {
    if (fail_fsync) {
        errno = EIO;
        return -1;
    }
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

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
    EXPECT_STREQ(dos_cause(), "takorin.log is a link");
    EXPECT_FALSE(std::ifstream("elsewhere")); // a link is never followed
    // Nor is it read through: the reader of the record refuses it alike.
    std::ofstream("elsewhere") << "H\nelsewhere\n";
    EXPECT_EQ(dos_fopen_own("takorin.log"), nullptr);
    EXPECT_STREQ(dos_cause(), "takorin.log is a link");
    ASSERT_EQ(::unlink("takorin.log"), 0);
    ASSERT_EQ(append("one\n"), 0);
    DOSFILE* f = dos_fopen_own("takorin.log");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dos_fgetc(f), 'H');
    dos_fclose(f);
}

// What the learner is told names what failed: a flush the disk refused is a disk that
// cannot be written, and a read-only record in a folder the learner may write is the
// record's permission, not the folder's.
TEST(Append, TheCauseNamesWhatFailed) {
    InFreshDir dir("append");
    fail_fsync = true;
    EXPECT_EQ(append("one\n"), -1);
    fail_fsync = false;
    EXPECT_STREQ(dos_cause(), "the disk cannot be written");

    ASSERT_EQ(::chmod("takorin.log", 0444), 0);
    // Root writes any file: the refusal is asked of an ordinary user, in a child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::chown(".", 65534, 65534) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const bool refused = append("two\n") == -1;
        ::_exit(refused && std::strcmp(dos_cause(), "no permission to write takorin.log") == 0 ? 0
                                                                                               : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Runs FN in a child, which must end within a generous time: a copy that waits without
// end for a lock it cannot have is ended and reported.
int in_child(const std::function<int()>& fn) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(fn());
    int status = -1;
    for (int tries = 0; tries < 3000 && ::waitpid(child, &status, WNOHANG) == 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return -1; // still waiting after 30 seconds
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A copy stopped inside its save holds its lock and never lets go: the other waits a few
// seconds and goes on. The line is added all the same; the folder is used without its
// lock, and the caller is told why.
TEST(Append, AStoppedCopysLockIsWaitedForAWhileOnly) {
    InFreshDir dir("append");
    ASSERT_EQ(append("one\n"), 0);
    const int file = ::open("takorin.log", O_RDONLY | O_CLOEXEC);
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(file, LOCK_EX), 0);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    EXPECT_EQ(in_child([] { return append("two\n"); }), 0);
    EXPECT_EQ(contents("takorin.log"), "H\none\ntwo\n");
    EXPECT_EQ(in_child([] {
                  const int held = dos_lock_folder();
                  const bool told = std::strcmp(dos_cause(), "another copy kept the folder locked "
                                                             "for 5 seconds") == 0;
                  dos_unlock_folder();
                  return held == -1 && told ? 0 : 1;
              }),
              0);
    ::close(file);
    ::close(folder);
    EXPECT_EQ(in_child([] {
                  const int held = dos_lock_folder();
                  dos_unlock_folder();
                  return held;
              }),
              0); // free again: held at once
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
