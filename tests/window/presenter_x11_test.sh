#!/bin/bash
# window-presenter on a virtual X server: the window read back from the server after every
# present, on a screen of 24 bits (images written straight into Xlib's buffer, or handed to
# XPutImage when too large for it).
#   presenter_x11_test.sh WINDOW-PRESENTER
set -u
prog=$1
. "$(dirname "$0")/xtest.sh"
need_tools

start_xvfb 1280x1024 24
SDL_VIDEODRIVER=x11 "$prog" >"$work/out" 2>"$work/err"
rc=$?
cat "$work/out"
[ "$rc" = 0 ] || fail "exit status $rc"
grep -q "after all 120 presents" "$work/out" || fail "not all presents were checked"
report
