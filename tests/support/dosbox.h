// DOSBox for the tests and the benchmark that run the DOS programs in it: its configuration,
// its process and the wait for it. Only the test's own folders are touched.
#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace dosbox {

// DOSBox's configuration for MACHINE (svga_s3, ega...) at CYCLES fixed, the normal core, no
// sound device.
std::string config(const std::string& machine, int cycles);

// Starts ARGS[0] with ARGS, its output and errors into LOG, KEEP_FD (when given) as its
// descriptor 3.
pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& log,
            int keep_fd = -1);

// A child process, killed when it is left running.
struct Child {
    pid_t pid = -1;
    int status = -1; // as waitpid gave it once the child has ended
    bool running();
    ~Child();
};

// How CHILD ended, for a failure's message: its exit status or signal, or that it still runs.
std::string ended(Child& child);

// Asks DONE every 100 ms until it is true or SECONDS have passed; what it gave last.
template <class Done> bool wait_for(double seconds, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

// Starts DOSBox (the program DOSBOX) without a window or sound, in its folder DIR (its
// working folder and HOME, with CONFIG as dosbox.conf and its output in dosbox.log), drive
// C: the folder C, typing the DOS COMMANDS and then EXIT at its prompt.
void start_without_window(Child& child, const std::string& dosbox, const std::filesystem::path& dir,
                          const std::filesystem::path& c, const std::string& config,
                          const std::vector<std::string>& commands);

// The same on MACHINE at CYCLES, until it ends: true when it did within SECONDS, else it is
// killed. HOW (when given) says how it ended.
bool run_without_window(const std::string& dosbox, const std::filesystem::path& dir,
                        const std::filesystem::path& c, const std::string& machine, int cycles,
                        const std::vector<std::string>& commands, double seconds,
                        std::string* how = nullptr);

} // namespace dosbox
