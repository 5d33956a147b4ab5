/*
 * Runs DOSBox or another program as a child process and reports how it ended. A start forks, and
 * the child sends its output to a log before it replaces itself with the program. The parent keeps
 * the pid in a Child, whose status stays -1 until running() collects the end; polling, the wording
 * of the result and the destructor all build on that.
 */
#include "dosbox.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace dosbox {

namespace fs = std::filesystem;

std::string config(const std::string& machine, int cycles) {
    return "[sdl]\nfullscreen=false\noutput=surface\n"
           "[dosbox]\nmachine=" +
           machine + "\nmemsize=4\n[cpu]\ncore=normal\ncycles=fixed " + std::to_string(cycles) +
           "\n[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n"
           "[sblaster]\nsbtype=none\n[gus]\ngus=false\n[midi]\nmpu401=none\n"
           "[autoexec]\n";
}

namespace {

// In the child: its output into LOG, then ARGS run.
[[noreturn]] void exec_logged(const std::vector<std::string>& args, const fs::path& log) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Returns only on failure; _exit then leaves without flushing stdio buffers copied from the
    // parent.
    execvp(argv[0], argv.data());
    _exit(127);
}

} // namespace

pid_t spawn(const std::vector<std::string>& args, const fs::path& log, int keep_fd) {
    const pid_t pid = fork();
    if (pid == 0) {
        // The program finds KEEP_FD as descriptor 3; a negative value passes none.
        if (keep_fd >= 0) dup2(keep_fd, 3);
        exec_logged(args, log);
    }
    return pid;
}

// The end can be collected only once, so later calls answer from status and never wait on a pid
// the system may have reused.
bool Child::running() {
    if (pid <= 0 || status != -1) return false;
    int s = 0;
    const pid_t ended = waitpid(pid, &s, WNOHANG);
    if (ended == 0) return true;
    status = ended == pid ? s : 0x7F00; // lost: counted as ended with 127
    return false;
}

std::string ended(Child& child) {
    if (child.pid <= 0) return "never started";
    // This call also fills in status, which the macros below need.
    if (child.running()) return "still running";
    if (WIFSIGNALED(child.status))
        return "killed by signal " + std::to_string(WTERMSIG(child.status));
    return "ended with status " + std::to_string(WEXITSTATUS(child.status));
}

// Kills a child that still runs, then waits so that no zombie stays.
Child::~Child() {
    if (running()) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
}

void start_without_window(Child& child, const std::string& dosbox, const fs::path& dir,
                          const fs::path& c, const std::string& config,
                          const std::vector<std::string>& commands) {
    std::ofstream(dir / "dosbox.conf") << config;
    std::vector<std::string> args = {
        dosbox, "-conf", (dir / "dosbox.conf").string(), "-c", "mount c " + c.string(), "-c", "c:"};
    for (const std::string& command : commands) args.insert(args.end(), {"-c", command});
    // DOSBox runs the -c commands in order, so exit closes it after the last of COMMANDS.
    args.insert(args.end(), {"-c", "exit"});
    child.pid = fork();
    if (child.pid == 0) {
        // Its settings folder is the test's folder, its screen and sound nowhere.
        setenv("HOME", dir.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (chdir(dir.c_str()) != 0) _exit(126);
        exec_logged(args, dir / "dosbox.log");
    }
}

// False means time ran out: HOW then reads "still running", and child's destructor kills DOSBox on
// return.
bool run_without_window(const std::string& dosbox, const fs::path& dir, const fs::path& c,
                        const std::string& machine, int cycles,
                        const std::vector<std::string>& commands, double seconds,
                        std::string* how) {
    Child child;
    start_without_window(child, dosbox, dir, c, config(machine, cycles), commands);
    const bool came_back = wait_for(seconds, [&] { return !child.running(); });
    if (how) *how = ended(child);
    return came_back;
}

} // namespace dosbox
