/*
 * Readies the process before the program proper runs, each step ending the start early if it
 * settles the outcome. The standard descriptors and the file size signal come first, since the
 * later steps may print or open files. The command line is answered next, and the data folders are
 * entered last.
 */
#include "platform/host_start.h"

#include "platform/data_dirs.h"
#include "platform/host_options.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#ifndef TAKORIN_VERSION
#define TAKORIN_VERSION "unknown"
#endif

namespace {

constexpr char help[] =
    "Usage: takorin [--help | --version | --class URL | --class off]\n"
    "               [--no-keyboard-strip | --keyboard-strip]\n"
    "A Thai and English touch-typing tutor in a 640x480 window.\n"
    "\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "  --class URL   join the class at a takorin-class server (http://HOST:PORT): sign\n"
    "                in once on the terminal (class code, name, PIN); every practice\n"
    "                of takorin.log then goes to the class, now and at each start\n"
    "  --class off   leave the class (takorin.log stays as it is)\n"
    "  --no-keyboard-strip, --keyboard-strip\n"
    "                hide or show the keyboard below the screen for this run (F12\n"
    "                hides or shows it and keeps the choice in takorin.kbs)\n"
    "\n"
    "The learner's settings are kept in $XDG_DATA_HOME/takorin (by default\n"
    "~/.local/share/takorin). The font and lessons are read from there when present,\n"
    "otherwise from the installed data folder (share/takorin beside the program's bin/,\n"
    "or $TAKORIN_DATA_DIR).\n";

} // namespace

void host_process_setup() {
    std::signal(SIGXFSZ, SIG_IGN);
    // Going upward matters: open returns the lowest free number, so with the lower ones held it
    // normally lands on fd itself. Started without 0 and 2, the loop opens 0, skips 1, then opens
    // 2.
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            // Reading descriptor 0 then gives EBADF, not the end of file a readable /dev/null
            // would report.
            const int null = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
            // When null equals fd the descriptor is already in place and must stay open; closing
            // it would free the number again.
            if (null >= 0 && null != fd) {
                ::dup2(null, fd);
                ::close(null);
            }
        }
}

int host_start(int argc, char** argv) {
    host_process_setup();
    // Answered before the folders are entered, so the help and version work even where that would
    // fail. Status 0 also ends the start; only -1 goes on.
    if (const int status = answer_help_or_version(argc, argv, "takorin", help, TAKORIN_VERSION);
        status >= 0)
        return status;
    std::string error;
    if (!data_dirs::enter(error)) {
        std::fprintf(stderr, "takorin: %s\n", error.c_str());
        // Differs from the 2 that a bad argument gives.
        return 1;
    }
    return -1;
}
