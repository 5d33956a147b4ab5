#!/bin/bash
# The window backend on a virtual X server. Usage: window_test.sh PROGRAM
# PROGRAM is window-keyecho: it shows a colour pattern and prints each keystroke as HHLL.
# Exit 77 (skipped) when the X tools are missing; the screenshot is left in the current
# directory as window-keyecho.png.
set -u
prog=$1
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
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

# Without any display the program says so and ends normally.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$prog" </dev/null 2>/dev/null)
rc=$?
[ "$out" = "graphic not avaiable on this computer" ] || fail "no display: printed '$out'"
[ "$rc" = 0 ] || fail "no display: exit status $rc"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$work/display")"
export SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

start_program() {
    : >"$work/out"
    "$prog" >"$work/out" 2>"$work/err" &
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

# Screenshot with the pattern on it: bar 1 (blue) shows once the window has been presented.
take_shot() { # x y of a blue pixel
    for _ in $(seq 50); do
        import -window root "$work/shot.png" 2>/dev/null && [ "$(pixel "$1" "$2")" = 0000AA ] && return
        sleep 0.1
    done
}

# Checks the pattern drawn at scale s with its top left corner at screen (ox, oy).
check_pattern() { # s ox oy what
    local s=$1 ox=$2 oy=$3 what=$4
    local palette=(000000 0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA
        555555 5555FF 55FF55 55FFFF FF5555 FF55FF FFFF55 FFFFFF)
    for i in $(seq 0 15); do
        local got
        got=$(pixel $((ox + s * (40 * i + 20))) $((oy + s * 120)))
        [ "$got" = "${palette[$i]}" ] || fail "$what: bar $i is $got, not ${palette[$i]}"
    done
    # The first and last screen pixel of bar 15 and the pixels just outside the surface.
    [ "$(pixel $((ox + s * 640 - 1)) $((oy + s * 120)))" = FFFFFF ] || fail "$what: right edge"
    # Rows 240 and up alternate white and black, each s screen rows high.
    local row expect
    for row in 240 241 242 479; do
        expect=FFFFFF
        [ $((row % 2)) = 1 ] && expect=000000
        for k in $(seq 0 $((s - 1))); do
            got=$(pixel $((ox + 3)) $((oy + s * row + k)))
            [ "$got" = "$expect" ] || fail "$what: surface row $row (screen $((oy + s * row + k))) is $got"
        done
    done
}

start_program
geometry
# As large as fits the 1280 x 1024 desktop in whole steps: twice 640 x 480.
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 960 ] || fail "window is ${WIDTH}x$HEIGHT, not 1280x960"
take_shot $((X + 2 * 60)) $((Y + 2 * 120))
cp "$work/shot.png" window-keyecho.png
check_pattern 2 "$X" "$Y" "scale 2"

# A window resized to 1100 x 900 shows the surface once, centred on black.
xdotool windowsize --sync "$wid" 1100 900
geometry
ox=$((X + (1100 - 640) / 2))
oy=$((Y + (900 - 480) / 2))
sleep 0.3
take_shot $((ox + 60)) $((oy + 120))
cp "$work/shot.png" window-keyecho-resized.png
check_pattern 1 "$ox" "$oy" "resized"
[ "$(pixel $((ox + 640)) $((oy + 120)))" = 000000 ] || fail "resized: no black right of the surface"
[ "$(pixel $((ox + 60)) $((oy - 1)))" = 000000 ] || fail "resized: no black above the surface"

# Keys by position, with the shift and lock states of the moment.
keys=(a shift+a ctrl+z F1 F10 F11 shift+F1 alt+x Up ctrl+Left Home Delete KP_End
    Num_Lock KP_End shift+KP_End Up Num_Lock KP_Up Caps_Lock a shift+a Caps_Lock KP_Enter
    KP_Divide KP_Multiply Return BackSpace Tab space grave bracketleft)
expect=(1E61 1E41 2C1A 3B00 4400 8500 5400 2D00 4800 7300 4700 5300 4F00
    - 4F31 4F00 4800 - 4800 - 1E41 1E61 - 1C0D
    352F 372A 1C0D 0E08 0F09 3920 2960 1A5B)
want=()
for i in "${!keys[@]}"; do
    xdotool key "${keys[$i]}"
    [ "${expect[$i]}" = - ] || want+=("${keys[$i]} ${expect[$i]}")
done
wait_lines ${#want[@]} || fail "only $(wc -l <"$work/out") of ${#want[@]} keystrokes arrived"
mapfile -t got <"$work/out"
for i in "${!want[@]}"; do
    name=${want[$i]% *}
    code=${want[$i]#* }
    [ "${got[$i]:-}" = "$code" ] || fail "key $name gave '${got[$i]:-}', not $code"
done
lines=${#want[@]}

# A held key repeats.
xdotool keydown b
sleep 1.2
xdotool keyup b
sleep 0.3
repeats=$(grep -c '^3062$' "$work/out")
[ "$repeats" -ge 5 ] || fail "held b gave $repeats keystrokes"
lines=$(wc -l <"$work/out")

# While the program sleeps the keys pile up in the buffer, which holds 16 of them.
xdotool key F12
for _ in $(seq 20); do xdotool key x; done
wait_lines $((lines + 2 + 16))
sleep 0.5
[ "$(sed -n "$((lines + 1))p" "$work/out")" = 8600 ] || fail "F12 gave no 8600"
[ "$(sed -n "$((lines + 2))p" "$work/out")" = slept ] || fail "no end of the sleep"
kept=$(tail -n +$((lines + 3)) "$work/out" | grep -c '^2D78$')
[ "$kept" = 16 ] || fail "the buffer kept $kept of 20 keys, not 16"

# Ctrl+C and Ctrl+\ in the terminal do not end the program; Esc does.
kill -INT "$prog_pid"
kill -QUIT "$prog_pid"
sleep 0.3
kill -0 "$prog_pid" 2>/dev/null || fail "SIGINT ended the program"
xdotool key Escape
finish_program
rc=$?
[ "$rc" = 3 ] || fail "after Esc the exit status is $rc, not the program's 3"
[ "$(tail -1 "$work/out")" = 011B ] || fail "Esc was not echoed"

# A request to close (as the close button or the session's end sends it) runs the
# program's close handler and ends with status 0.
start_program
kill -TERM "$prog_pid"
finish_program
rc=$?
[ "$rc" = 0 ] || fail "close: exit status $rc"
[ "$(cat "$work/out")" = closed ] || fail "close: printed '$(cat "$work/out")'"

# The speaker, recorded by SDL's disk audio driver (signed 16-bit mono samples at 48 kHz):
# F9 sounds 1000 Hz for 300 ms, then after a pause the bell rings (800 Hz, 100 ms).
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" start_program
xdotool key F9
wait_lines 2
xdotool key Escape
finish_program
[ "$(sed -n 2p "$work/out")" = sounded ] || fail "sound: F9 did not finish"
# Each stretch of sound (gaps of 20 ms or more between them) as: milliseconds, Hz, peak.
od -An -v -td2 -w2 "$work/audio.raw" | awk '
    function flush() {
        if (len > 0) printf "%d %d %d\n", len / 48, changes * 48000 / (2 * len), peak
        len = 0; changes = 0; peak = 0; last = 0
    }
    { v = $1 + 0 }
    v == 0 { if (++quiet >= 960) flush(); next }
    {
        if (len > 0) len += quiet
        quiet = 0; ++len
        if (last != 0 && (v > 0) != (last > 0)) ++changes
        last = v
        a = v < 0 ? -v : v
        if (a > peak) peak = a
    }
    END { flush() }' >"$work/tones"
mapfile -t tones <"$work/tones"
echo "sounds (ms Hz peak): ${tones[*]}"
check_tone() { # index ms hz
    local ms hz peak
    read -r ms hz peak <<<"${tones[$1]:-0 0 0}"
    { [ "$ms" -ge $(($2 * 8 / 10)) ] && [ "$ms" -le $(($2 * 12 / 10)) ]; } ||
        fail "sound $1 lasted $ms ms, not about $2"
    { [ "$hz" -ge $(($3 * 95 / 100)) ] && [ "$hz" -le $(($3 * 105 / 100)) ]; } ||
        fail "sound $1 is $hz Hz, not $3"
    { [ "$peak" -gt 500 ] && [ "$peak" -lt 10000 ]; } || fail "sound $1 peaks at $peak"
}
[ "${#tones[@]}" = 2 ] || fail "sound: ${#tones[@]} stretches of sound, not 2: ${tones[*]}"
check_tone 0 300 1000
check_tone 1 100 800

[ -s "$work/err" ] && { echo "standard error:"; cat "$work/err"; }
if [ "$failures" -gt 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "all window checks passed"
