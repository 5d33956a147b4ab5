// What the desktop machine takes from the host: signals, the wall clock, standard output,
// file attributes, and the end of the process.
#include "platform/backend.h"
#include "platform/sdl/sdl.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace sdl {

QuietStderr::QuietStderr() : saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, STDERR_FILENO);
        close(null);
    }
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

namespace {
volatile std::sig_atomic_t hangup = 0;
void on_hangup(int) {
    hangup = 1;
}
} // namespace

bool hung_up() {
    const bool was = hangup != 0;
    hangup = 0;
    return was;
}

void start() {
    // Ctrl+C and Ctrl+\ in the terminal must not end the program, as Ctrl-Break does not
    // on the PC. SDL leaves ignored signals alone, and handled ones: SIGTERM and SIGHUP
    // (the terminal it was started from has gone) become a close, the lesson stored. The
    // flag is seen at the next poll wherever the signal lands; SDL's own handler would
    // hold its close until it next asks the window system for events.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGQUIT, SIG_IGN);
    std::signal(SIGHUP, on_hangup);
    std::signal(SIGTERM, on_hangup);
    SDL_SetHint(SDL_HINT_APP_NAME, "TAKORIN");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1"); // a tutor left alone may go dark
    SDL_Init(SDL_INIT_EVENTS); // no timers: their thread would wake for nothing
}

} // namespace sdl

namespace backend {

int64_t now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // The zone's offset is looked up once a minute: it changes only at whole minutes.
    static std::time_t minute = -1;
    static long offset = 0;
    const std::time_t seconds = ts.tv_sec;
    if (seconds / 60 != minute) {
        std::tm local{};
        localtime_r(&seconds, &local);
        offset = local.tm_gmtoff;
        minute = seconds / 60;
    }
    return (static_cast<int64_t>(seconds) + offset) * 1000 + ts.tv_nsec / 1000000;
}

int utc_offset_minutes() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

void write_stdout(const char* text, size_t length) {
    std::fwrite(text, 1, length, stdout);
    std::fflush(stdout); // a message before a wait must be seen during the wait
}

bool file_readonly(const char* name) {
    return access(name, F_OK) == 0 && access(name, W_OK) != 0;
}

unsigned failing_allocation() {
    return 0;
}

void terminate(int status) {
    sdl::close_audio();
    sdl::close_window();
    SDL_Quit();
    std::fflush(stdout);
    std::exit(status);
}

} // namespace backend
