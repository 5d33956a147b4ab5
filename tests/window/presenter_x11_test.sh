#!/bin/bash
# window-presenter on a virtual X server: the window read back from the server after every
# present. With the server's shared memory most images go through it, the large ones over
# the connection; without it (a server elsewhere has none to offer) all go over the connection.
#   presenter_x11_test.sh WINDOW-PRESENTER
set -u
prog=$1
. "$(dirname "$0")/xtest.sh"
need_tools

run() { # what [Xvfb options]
    start_xvfb 1280x1024 24 "${@:2}"
    SDL_VIDEODRIVER=x11 "$prog" >"$work/out" 2>"$work/err"
    local rc=$?
    cat "$work/out"
    [ "$rc" = 0 ] || fail "$1: exit status $rc"
    read -r shared connection < <(sed -n 's/^images: \([0-9]*\) in shared memory, \([0-9]*\) over.*/\1 \2/p' "$work/out")
}
run "shared memory"
[ "${shared:-0}" -gt 100 ] && [ "${connection:-0}" -gt 0 ] ||
    fail "shared memory: images ${shared:-?} in it, ${connection:-?} over the connection"
run "no shared memory" -extension MIT-SHM
[ "${shared:-1}" = 0 ] && [ "${connection:-0}" -gt 100 ] ||
    fail "no shared memory: images ${shared:-?} in it, ${connection:-?} over the connection"
report
