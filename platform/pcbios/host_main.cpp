// park on the host terminal, installed as takorin-park.
#include "platform/host_options.h"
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
    if (const int status =
            answer_help_or_version(argc, argv, "takorin-park", help, TAKORIN_VERSION);
        status >= 0)
        return status;
    const int status = park_main();
    hostpc::finish();
    return stdout_status(status, program_invocation_short_name);
}
