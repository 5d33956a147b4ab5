#!/bin/bash
# The window backend on a virtual X server. Usage: window_test.sh PROGRAM
# PROGRAM is window-keyecho: it shows a colour pattern and prints each keystroke as HHLL.
# Exit 77 (skipped) when the X tools are missing; the screenshots are left in the current
# directory as window-keyecho*.png.
set -u
prog=$1
. "$(dirname "$0")/xtest.sh"
need_tools

check_no_display
start_xvfb

# Waiting for a key, the program sleeps: of 40 looks at its threads over 2 s, at most a few
# find one running or ready to run (a wait that polls would be found so nearly every time).
check_idle() { # what
    local running=0 state
    for _ in $(seq 40); do
        state=$(cat /proc/"$prog_pid"/task/*/stat 2>/dev/null | awk '$3 == "R" { r = 1 } END { print r + 0 }')
        running=$((running + state))
        sleep 0.05
    done
    [ "$running" -le 8 ] || fail "$1: a thread was running at $running of 40 looks"
}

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

# The backend's own picture only: this program draws no keyboard strip.
start_program --no-keyboard-strip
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

check_idle "polling kbhit"

# F11 and Alt+Enter switch to the whole screen and back; the program never sees them (the
# keys below must arrive alone). On the screen the surface is as large as fits, centred.
xdotool key F11
sleep 0.5
geometry
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 1024 ] || fail "full screen is ${WIDTH}x$HEIGHT"
take_shot $((X + 2 * 60)) $((Y + 32 + 2 * 120))
cp "$work/shot.png" window-keyecho-fullscreen.png
check_pattern 2 "$X" $((Y + 32)) "full screen"
[ "$(pixel $((X + 60)) $((Y + 31)))" = 000000 ] || fail "full screen: no black above the surface"
xdotool key alt+Return
sleep 0.5
geometry
[ "$WIDTH" = 1100 ] && [ "$HEIGHT" = 900 ] || fail "back from full screen: ${WIDTH}x$HEIGHT"

# Keys by position, with the shift and lock states of the moment. F8 switches the program
# from polling kbhit to waiting in the BIOS call.
keys=(a shift+a ctrl+z F1 F10 shift+F1 alt+x Up ctrl+Left Home Delete KP_End
    Num_Lock KP_End shift+KP_End Up Num_Lock KP_Up Caps_Lock a shift+a Caps_Lock KP_Enter
    KP_Divide KP_Multiply Return BackSpace Tab space grave bracketleft
    Shift_R+b b Insert Prior Next Right Down F8)
expect=(1E61 1E41 2C1A 3B00 4400 5400 2D00 4800 7300 4700 5300 4F00
    - 4F31 4F00 4800 - 4800 - 1E41 1E61 - 1C0D
    352F 372A 1C0D 0E08 0F09 3920 2960 1A5B
    3042 3062 5200 4900 5100 4D00 5000 4200)
check_keystrokes() { # what
    local want=() got=() i name code
    for i in "${!keys[@]}"; do
        xdotool key "${keys[$i]}"
        [ "${expect[$i]}" = - ] || want+=("${keys[$i]} ${expect[$i]}")
    done
    wait_lines ${#want[@]} || fail "$1: only $(wc -l <"$work/out") of ${#want[@]} keystrokes arrived"
    mapfile -t got <"$work/out"
    for i in "${!want[@]}"; do
        name=${want[$i]% *}
        code=${want[$i]#* }
        [ "${got[$i]:-}" = "$code" ] || fail "$1: key $name gave '${got[$i]:-}', not $code"
    done
    lines=${#want[@]}
}
check_keystrokes "evdev key codes"
check_idle "waiting in the BIOS call"

# A held key repeats: held until five keystrokes came (for up to 10 s).
xdotool keydown b
for _ in $(seq 100); do
    [ "$(grep -c '^3062$' "$work/out")" -ge 5 ] && break
    sleep 0.1
done
xdotool keyup b
sleep 0.3
repeats=$(grep -c '^3062$' "$work/out")
[ "$repeats" -ge 5 ] || fail "b held for 10 s gave $repeats keystrokes"
lines=$(wc -l <"$work/out")

# While the program sleeps the keys pile up in the buffer, which holds 16 of them.
xdotool key F6
for _ in $(seq 20); do xdotool key x; done
# The square drawn just before the sleep is on the screen while the program still sleeps.
import -window root "$work/shot.png"
[ "$(pixel $((ox + 20)) $((oy + 20)))" = FF5555 ] || fail "the window was not presented during a delay"
wait_lines $((lines + 2 + 16))
sleep 0.5
[ "$(sed -n "$((lines + 1))p" "$work/out")" = 4000 ] || fail "F6 gave no 4000"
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
start_program --no-keyboard-strip
kill -TERM "$prog_pid"
finish_program
rc=$?
[ "$rc" = 0 ] || fail "close: exit status $rc"
[ "$(cat "$work/out")" = closed ] || fail "close: printed '$(cat "$work/out")'"

# F7: the clock shows local time (here 7 hours east of UTC). F9: the speaker, recorded by
# SDL's disk audio driver (signed 16-bit mono samples at 48 kHz), sounds 1000 Hz for 300 ms,
# then after a pause the bell rings (800 Hz, 100 ms).
TZ=ICT-7 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" start_program --no-keyboard-strip
before=$(TZ=ICT-7 date "+%H:%M")
xdotool key F7
wait_lines 2
after=$(TZ=ICT-7 date "+%H:%M")
clock=$(sed -n 2p "$work/out" | cut -c 12-16)
[ "$clock" = "$before" ] || [ "$clock" = "$after" ] || fail "clock shows $clock, not $before"
xdotool key F9
wait_lines 4
xdotool key Escape
finish_program
[ "$(sed -n 4p "$work/out")" = sounded ] || fail "sound: F9 did not finish"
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

report
