# Shared by the window tests: a virtual X server, the program under test in it, screenshots.
# The caller sets prog and has checked the tools (need_tools).

need_tools() {
    for tool in Xvfb xdotool import convert; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}

work=$(mktemp -d)
# The learner's folder of the program under test (it starts in it) is private to the test,
# and so is the session's runtime folder, where the sound libraries keep theirs.
export XDG_DATA_HOME="$work/home"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset TAKORIN_DATA_DIR
xvfb_pid=
prog_pid=
cleanup() {
    [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Waits up to 10 s for the program's output to reach n lines.
wait_lines() {
    for _ in $(seq 100); do
        [ "$(wc -l <"$work/out")" -ge "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Colour of one screen pixel in the screenshot, as RRGGBB.
pixel() { convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info:; }

# Without any display the program says so and ends with status 1 (a run that could not
# start is no success), in the current directory; on standard error one line says why, and
# nothing from the libraries it tried. A display that is gone, a name that is no display and
# a video driver that does not exist end alike.
check_no_display() {
    local out rc
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
        timeout 20 "$prog" </dev/null 2>"$work/no-display.err")
    rc=$?
    [ "$out" = "graphic not avaiable on this computer" ] || fail "no display: printed '$out'"
    [ "$rc" = 1 ] || fail "no display: exit status $rc"
    [ "$(cat "$work/no-display.err")" = "takorin: no display found: DISPLAY/WAYLAND_DISPLAY not set" ] ||
        fail "no display: standard error was '$(cat "$work/no-display.err")'"
    local display
    # SDL's drivers that draw nowhere (dummy, offscreen) show no window either: asked for, they
    # end alike instead of running unseen until killed.
    for display in "DISPLAY=:97" "DISPLAY=garbage%%" "DISPLAY=:97 SDL_VIDEODRIVER=bogus" \
        "SDL_VIDEODRIVER=dummy" "SDL_VIDEODRIVER=offscreen"; do
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
            $display timeout 20 "$prog" </dev/null 2>"$work/no-display.err")
        rc=$?
        [ "$out" = "graphic not avaiable on this computer" ] || fail "$display: printed '$out'"
        [ "$rc" = 1 ] || fail "$display: exit status $rc"
        [ "$(wc -l <"$work/no-display.err")" = 1 ] ||
            fail "$display: standard error was '$(cat "$work/no-display.err")'"
        case $display in SDL_VIDEODRIVER=*)
            [ "$(cat "$work/no-display.err")" = "takorin: no display found: $display shows no window" ] ||
                fail "$display: standard error was '$(cat "$work/no-display.err")'" ;;
        esac
    done
}

# A virtual X server with one screen of the given size (default 1280x1024) and depth
# (default 24); an earlier one is stopped.
start_xvfb() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x${2:-24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(tr -d '\n' <"$work/display")"
    export SDL_AUDIODRIVER=dummy
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}

# Starts the program in the current directory with the given options and waits for its
# window (id in wid).
start_program() {
    : >"$work/out"
    "$prog" "$@" >"$work/out" 2>"$work/err" &
    prog_pid=$!
    wid=$(timeout 20 xdotool search --sync --name '^TAKORIN$' | head -1)
    [ -n "$wid" ] || { echo "FAIL: no TAKORIN window"; cat "$work/err"; exit 1; }
    xdotool windowfocus --sync "$wid"
    xdotool mousemove 600 500
}

# Ends the program and gives its exit status.
finish_program() {
    local status
    wait "$prog_pid"
    status=$?
    prog_pid=
    return $status
}

geometry() { eval "$(xdotool getwindowgeometry --shell "$wid")"; }

report() {
    [ -s "$work/err" ] && { echo "standard error:"; cat "$work/err"; }
    if [ "$failures" -gt 0 ]; then
        echo "$failures failures"
        exit 1
    fi
    echo "all window checks passed"
}
