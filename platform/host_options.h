// The command lines of the programs on the host: an installed program's, which takes no
// argument but the usual two, and a runner's, whose options take values. Header only, as
// stdout_status.h, so that park's programs (which link none of the PC) read theirs as
// takorin's do.
#pragma once
#include "platform/stdout_status.h"

#include <cstdio>
#include <cstring>
#include <string>

// -1 when there is no argument (the program is to run); else the status to end with at
// once: 0 after HELP or "PROGRAM VERSION" on standard output, 2 after the error on standard
// error (beside either option, the first argument after it is the error).
inline int answer_help_or_version(int argc, char** argv, const char* program, const char* help,
                                  const char* version) {
    if (argc < 2) return -1;
    const bool help_asked = std::strcmp(argv[1], "--help") == 0;
    const bool version_asked = std::strcmp(argv[1], "--version") == 0;
    if (help_asked && argc == 2) {
        std::fputs(help, stdout);
        return stdout_status(0, program);
    }
    if (version_asked && argc == 2) {
        std::printf("%s %s\n", program, version);
        return stdout_status(0, program);
    }
    const char* arg = help_asked || version_asked ? argv[2] : argv[1];
    std::fprintf(stderr, "%s: %s '%s'\nTry '%s --help' for more information.\n", program,
                 arg[0] == '-' ? "unrecognized option" : "unexpected argument", arg, program);
    return 2;
}

// The options of a runner's command line one at a time: next() reads the next option into
// OPTION (false past the last), value() the word after it; with none, BAD (which ends the
// program) is told "OPTION needs a value".
struct OptionReader {
    int argc;
    char** argv;
    void (*bad)(const std::string& message);
    int at = 0;
    std::string option;

    OptionReader(int count, char** words, void (*refuse)(const std::string& message))
        : argc(count), argv(words), bad(refuse) {}

    bool next() {
        if (++at >= argc) return false;
        option = argv[at];
        return true;
    }
    std::string value() {
        if (at + 1 >= argc) {
            bad(option + " needs a value");
            return {};
        }
        return argv[++at];
    }
};
