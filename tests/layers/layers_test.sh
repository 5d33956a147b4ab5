#!/usr/bin/env bash
# Each layer includes and calls only what the guide (HACKING.md) gives it: the program
# (takorin/) and park (park/) see only their PC's headers and the C++ library's plain parts,
# never the host's files, clock, environment or processes; the PC (platform/, platform/graphics/)
# sees no backend; each backend (platform/sdl, sim, web, dos, pcbios/dos) only its own system.
# Comments and string literals are left out before a line is read, so that neither hides a
# call nor stands for one.
#   layers_test.sh ROOT
set -u
root=$1
status=0
report() { # what file:line:text
    echo "$1: $2"
    status=1
}

# The C and C++ files under DIR (relative to the root), one FILE:LINE:CODE line each, without
# comments and string literals. Further arguments are folders under DIR to leave out.
code() { # dir [skip...]
    local dir=$1 prune=()
    shift
    for skip in "$@"; do prune+=(-path "$root/$dir/$skip" -prune -o); done
    [ -d "$root/$dir" ] || return 0
    find "$root/$dir" "${prune[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 |
        xargs -0 -r awk -v tokens="//|/[*]|[\"']" '
            FNR == 1 { comment = 0 }
            {
                line = $0; out = ""
                while (line != "") {
                    if (comment) {
                        at = index(line, "*/")
                        if (!at) { line = ""; break }
                        line = substr(line, at + 2); comment = 0; continue
                    }
                    if (match(line, tokens) == 0) { out = out line; break }
                    out = out substr(line, 1, RSTART - 1)
                    token = substr(line, RSTART, RLENGTH); line = substr(line, RSTART + RLENGTH)
                    if (token == "//") break
                    if (token == "/*") { comment = 1; continue }
                    # A literal: up to its closing quote, escapes skipped. An include keeps its
                    # quoted name.
                    if (out ~ /^[ \t]*#[ \t]*include[ \t]*$/ && token == "\"") {
                        at = index(line, "\""); out = out "\"" substr(line, 1, at); line = substr(line, at + 1)
                        continue
                    }
                    while (line != "" && substr(line, 1, 1) != token)
                        line = substr(line, substr(line, 1, 1) == "\\" ? 3 : 2)
                    line = substr(line, 2); out = out token token
                }
                print FILENAME ":" FNR ":" out
            }' | sed "s|^$root/||"
}

includes() { grep -E '^[^:]+:[0-9]+:[ \t]*#[ \t]*include'; }

# The C++ library's plain parts: no files, clock, environment, processes or threads.
plain='algorithm|array|bit|cctype|climits|cmath|cstdarg|cstddef|cstdint|cstdio|cstring|initializer_list|iterator|limits|numeric|optional|string|string_view|type_traits|utility|vector'
# What the host gives, by name, called plainly or as std:: or :: (not as a member, nor as a
# name of the program's own namespaces).
host_calls='fopen|freopen|fclose|fread|fwrite|fgets|fgetc|fputs|fputc|fflush|fseek|ftell|fprintf|printf|puts|perror|remove|rename|tmpfile|tmpnam|system|popen|getenv|setenv|putenv|exit|_exit|abort|atexit|malloc|calloc|realloc|free|time|clock|clock_gettime|gettimeofday|localtime|gmtime|mktime|strftime|sleep|usleep|nanosleep|open|close|read|write|lseek|stat|fstat|mkdir|rmdir|unlink|opendir|readdir|fork|exec[lv]p?e?|kill|signal|raise'
host_call="^[^:]+:[0-9]+:(|.*[^A-Za-z0-9_.>:])(std::|::)?($host_calls)[ \\t]*\\("

# A program that sees its PC only: DIR, the platform headers it may include, what else it
# may include in quotes.
program_layer() { # dir platform-headers own-prefix
    local dir=$1 pc=$2 own=$3 line
    while IFS= read -r line; do report "not for $dir" "$line"; done < <(code "$dir" | includes |
        grep -E '#[ \t]*include[ \t]*"' | grep -vE "include[ \\t]*\"($pc|$own[^\"]*)\"")
    while IFS= read -r line; do report "the host, not our PC ($dir)" "$line"; done < <(code "$dir" | includes |
        grep -E '#[ \t]*include[ \t]*<' | grep -vE "include[ \\t]*<($plain)>")
    while IFS= read -r line; do report "a host call in $dir" "$line"; done < <(code "$dir" |
        grep -vE '^[^:]+:[0-9]+:[ \t]*#' | grep -E "$host_call")
}
program_layer takorin 'platform/(console|files|graphics|heap|program|strip|vram)\.h' 'takorin/'
program_layer park 'platform/pcbios/bios\.h' 'park/'

# The PC: no backend, no window system, no browser; and not the program.
while IFS= read -r line; do report "a backend's in the PC" "$line"; done < <(
    code platform sdl sim web dos pcbios | includes |
        grep -E 'include[ \t]*(<(SDL|X11/|emscripten)|"(platform/(sdl|sim|web|dos|pcbios)/|takorin/|tools/))')

# The graphics library reaches the adapter through its services (platform/vga.h) alone, so
# that it compiles the same over the real VGA of DOS: the emulated adapter's memory is not
# for it.
while IFS= read -r line; do report "the emulated adapter's memory in the library" "$line"; done < <(
    code platform/graphics | includes | grep -E 'include[ \t]*"platform/vga_memory\.h"')

# Each backend its own system only, and no other backend's headers; nor the program, a tool
# or the server, which are given to a backend by linking (the program through
# platform/program.h). The one exception is the window's launcher, whose --class sign-in
# (tools/classlink) runs before the window opens.
backend() { # dir what-it-may-not-include
    local line
    while IFS= read -r line; do report "not for ${1#platform/}" "$line"; done < <(code "$1" | includes |
        grep -E "$2|include[ \t]*\"(takorin|tools|server)/" |
        grep -vE '^platform/sdl/sdl_main\.cpp:[0-9]+:[ \t]*#[ \t]*include[ \t]*"tools/classlink/')
}
others='"platform/(sdl|sim|web|dos|pcbios)/'
backend platform/sdl "include[ \\t]*<emscripten|${others/sdl|/}"
backend platform/sim "include[ \\t]*<(SDL|X11/|emscripten)|${others/sim|/}"
backend platform/web "include[ \\t]*<(SDL|X11/)|${others/web|/}"
# DOS has no POSIX host, no C++ streams or threads.
dos='include[ \t]*<(SDL|X11/|emscripten|unistd\.h|fcntl\.h|dirent\.h|poll\.h|sys/|fstream|iostream|filesystem|thread|chrono)'
backend platform/dos "$dos|\"platform/((sdl|sim|web|pcbios)/|vga_memory\.h)"
backend platform/pcbios/dos "$dos|\"platform/(sdl|sim|web|dos)/"

[ $status = 0 ] && echo "every layer keeps to what it may include and call"
exit $status
