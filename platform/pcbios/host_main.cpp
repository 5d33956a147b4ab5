// park on the host terminal, installed as takorin-park.
#include "platform/pcbios/host.h"
#include "platform/pcbios/program.h"
#include "platform/stdout_status.h"

#include <cerrno>

#include <cstdio>
#include <cstring>

namespace {

constexpr char help[] =
    "Usage: takorin-park [--help | --version]\n"
    "The fixed-disk head parking utility of the takorin diskette. A modern host gives a\n"
    "program no BIOS fixed-disk service: it draws its screen, says that no fixed disk is\n"
    "present and ends, without seeking or halting anything.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

} // namespace

int main(int argc, char** argv) {
    // The DOS program takes no arguments; on the host the usual two options are answered
    // and anything else is refused before the screen is touched.
    if (argc > 1) {
        const bool help_asked = std::strcmp(argv[1], "--help") == 0;
        const bool version_asked = std::strcmp(argv[1], "--version") == 0;
        if (help_asked && argc == 2) {
            std::fputs(help, stdout);
            return stdout_status(0, "takorin-park");
        }
        if (version_asked && argc == 2) {
            std::puts("takorin-park " TAKORIN_VERSION);
            return stdout_status(0, "takorin-park");
        }
        const char* arg = help_asked || version_asked ? argv[2] : argv[1];
        std::fprintf(stderr,
                     "takorin-park: %s '%s'\nTry 'takorin-park --help' for more information.\n",
                     arg[0] == '-' ? "unrecognized option" : "unexpected argument", arg);
        return 2;
    }
    const int status = park_main();
    hostpc::finish();
    return stdout_status(status, program_invocation_short_name);
}
