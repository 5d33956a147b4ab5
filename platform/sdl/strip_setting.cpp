// Whether the window shows the keyboard strip: the learner's choice, kept in the learner's
// folder as "on" or "off" in a file of its own (takorin.kbs), so that the settings file
// keeps the old program's seven bytes. The command line chooses for one run.
#include "platform/files.h"
#include "platform/sdl/sdl.h"

#include <cstdio>
#include <cstring>

namespace sdl {
namespace {

constexpr char SETTING[] = "takorin.kbs", TEMPORARY[] = "takorin.kbt";
bool chosen_on_command_line = false;

} // namespace

bool take_strip_argument(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const bool off = std::strcmp(argv[i], "--no-keyboard-strip") == 0;
        if (!off && std::strcmp(argv[i], "--keyboard-strip") != 0) continue;
        if (chosen_on_command_line) {
            std::fputs("takorin: the keyboard strip is chosen twice on the command line\n", stderr);
            return false;
        }
        chosen_on_command_line = true;
        display.strip_wanted = !off;
        for (int j = i; j + 1 <= argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    return true;
}

void read_strip_setting() {
    if (chosen_on_command_line) return;
    DOSFILE* f = dos_fopen_own(SETTING);
    if (!f) return; // never chosen (or unreadable): the strip is on
    char text[4] = {};
    const size_t n = dos_fread(text, 1, 3, f);
    dos_fclose(f);
    display.strip_wanted = !(n == 3 && std::memcmp(text, "off", 3) == 0);
}

void toggle_strip() {
    show_strip(!display.strip_wanted);
    const char* text = display.strip_wanted ? "on\n" : "off\n";
    // A choice that cannot be kept (a full disk, a folder without write permission) still
    // holds for this run.
    if (dos_replace(SETTING, TEMPORARY, text, std::strlen(text)) != 0)
        std::fprintf(stderr, "takorin: the keyboard strip's setting was not kept: %s\n",
                     dos_cause());
}

} // namespace sdl
