#!/usr/bin/env bash
# layers_test.sh on a tree of its own: every planted line that oversteps a layer is reported,
# one file each, and nothing is reported of code that only names a host call in a comment or
# a string, calls a member or a function of its own namespace of that name.
#   catches_test.sh LAYERS_TEST
set -u
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Each case: a file under the tree and the line it holds.
planted=(
    'takorin/a.cpp|FILE* f = std::fopen(name, mode);'
    'takorin/b.cpp|int fd = ::open(name, 0);'
    'takorin/c.cpp|long t = std::time(nullptr);'
    'takorin/d.cpp|const char* home = std::getenv(name);'
    'takorin/e.cpp|system(command);'
    'takorin/f.cpp|#include <stdio.h>'
    'takorin/g.cpp|#include <time.h>'
    'takorin/h.cpp|#include <cstdlib>'
    'takorin/i.cpp|#include "platform/vga.h"'
    'takorin/j.cpp|remove(name); // a comment on the line does not hide the call'
    'takorin/k.cpp|/* a comment */ fopen(name, mode);'
    'takorin/l.cpp|#include <SDL.h>'
    'park/a.cpp|#include "platform/console.h"'
    'park/b.cpp|std::printf("parked");'
    'platform/a.cpp|#include "platform/sdl/sdl.h"'
    'platform/graphics/a.cpp|#include <SDL.h>'
    'platform/graphics/b.cpp|#include "platform/vga_memory.h"'
    'platform/b.cpp|#include "takorin/keys.h"'
    'platform/sdl/a.cpp|#include <emscripten.h>'
    'platform/sdl/b.cpp|#include "platform/sim/sim.h"'
    'platform/sim/a.cpp|#include <SDL.h>'
    'platform/web/a.cpp|#include <X11/Xlib.h>'
    'platform/dos/a.cpp|#include <unistd.h>'
    'platform/dos/b.cpp|#include "platform/vga_memory.h"'
    'platform/pcbios/dos/a.cpp|#include <fstream>'
    'platform/web/b.cpp|#include "tools/report/report.h"'
    'platform/web/c.cpp|#include "takorin/record/record_line.h"'
    'platform/sim/b.cpp|#include "server/pages.h"'
    'platform/dos/b.cpp|#include "takorin/keys.h"'
    'platform/sdl/c.cpp|#include "tools/classlink/class_start.h"'
)
# Code that keeps to its layer.
clean=(
    'takorin/ok1.cpp|// std::fopen(name) and ::open(name) are only named here'
    'takorin/ok2.cpp|const char* says = "call time(nullptr) and getenv(x)";'
    'takorin/ok3.cpp|file.open(name); record->read(buffer); practice::time(now);'
    'takorin/ok4.cpp|#include "platform/files.h"'
    'takorin/ok5.cpp|#include <cstdio>'
    'takorin/ok6.cpp|std::snprintf(text, sizeof text, "%d", n); char q = '"'\"'"'; int open_count = 0;'
    'takorin/ok7.cpp|/* a comment that goes on'
    'park/ok.cpp|#include "platform/pcbios/bios.h"'
    'platform/sdl/ok.cpp|#include <SDL.h>'
    'platform/web/ok.cpp|#include <emscripten.h>'
    'platform/sdl/sdl_main.cpp|#include "tools/classlink/class_start.h"'
)
for entry in "${planted[@]}" "${clean[@]}"; do
    mkdir -p "$work/$(dirname "${entry%%|*}")"
    printf '%s\n' "${entry#*|}" >"$work/${entry%%|*}"
done
printf '%s\n' 'getenv(name); and ends here */ int n = 0;' >>"$work/takorin/ok7.cpp"

bash "$checker" "$work" >"$work/out"
rc=$?
[ "$rc" = 1 ] || { echo "FAIL: exit status $rc, not 1"; failures=$((failures + 1)); }
for entry in "${planted[@]}"; do
    grep -q ": ${entry%%|*}:1:" "$work/out" ||
        { echo "FAIL: not reported: ${entry%%|*}: ${entry#*|}"; failures=$((failures + 1)); }
done
for entry in "${clean[@]}"; do
    ! grep -q ": ${entry%%|*}:" "$work/out" ||
        { echo "FAIL: reported though it keeps to its layer: $(grep ": ${entry%%|*}:" "$work/out")"; failures=$((failures + 1)); }
done
[ "$failures" = 0 ] || { cat "$work/out"; exit 1; }
echo "every one of the ${#planted[@]} oversteps was reported, none of the ${#clean[@]} others"
