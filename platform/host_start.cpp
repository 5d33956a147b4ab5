#include "platform/host_start.h"

#include "platform/data_dirs.h"

#include <cstdio>
#include <cstring>

#ifndef TAKORIN_VERSION
#define TAKORIN_VERSION "unknown"
#endif

namespace {

constexpr char help[] =
    "Usage: takorin [--help | --version]\n"
    "A Thai and English touch-typing tutor in a 640x480 window.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "The learner's settings are kept in $XDG_DATA_HOME/takorin (by default\n"
    "~/.local/share/takorin). The font and lessons are read from there when present,\n"
    "otherwise from the installed data folder (share/takorin beside the program's bin/,\n"
    "or $TAKORIN_DATA_DIR).\n";

} // namespace

int host_start(int argc, char** argv) {
    if (argc > 1) {
        const bool help_asked = std::strcmp(argv[1], "--help") == 0;
        const bool version_asked = std::strcmp(argv[1], "--version") == 0;
        if (help_asked && argc == 2) {
            std::fputs(help, stdout);
            return 0;
        }
        if (version_asked && argc == 2) {
            std::puts("takorin " TAKORIN_VERSION);
            return 0;
        }
        // Either option stands alone: the first argument beside it is the error.
        const char* arg = help_asked || version_asked ? argv[2] : argv[1];
        std::fprintf(stderr, "takorin: %s '%s'\nTry 'takorin --help' for more information.\n",
                     arg[0] == '-' ? "unrecognized option" : "unexpected argument", arg);
        return 2;
    }
    std::string error;
    if (!data_dirs::enter(error)) {
        std::fprintf(stderr, "takorin: %s\n", error.c_str());
        return 1;
    }
    return -1;
}
