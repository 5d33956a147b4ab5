#!/bin/bash
# takorin itself in a window on a virtual X server. Usage: takorin_test.sh TAKORIN DATA SIM
# It runs with a copy of DATA as the learner's folder; its first screen is held, pixel for
# pixel, to the runner SIM's at scale 2, without the keyboard strip and with it. Exit 77 (skipped) when the X tools are missing; the screenshot
# is left in the current directory as takorin-window.png.
set -u
prog=$1
data=$2
sim=$3
shots=$PWD
. "$(dirname "$0")/xtest.sh"
need_tools

mkdir -p "$XDG_DATA_HOME"
cp -r "$data" "$XDG_DATA_HOME/takorin"
cd "$XDG_DATA_HOME/takorin" || exit 1
touch -d "2000-01-01 00:00" -- *
stamp() { stat -c %Y -- * | sort -u | tail -1; }
# Sets `colours` to the colours the window shows once it shows a picture (at least 6), trying
# TRIES times a tenth of a second apart; keeps the last screenshot as NAME in the shots folder.
shown_colours() { # tries name
    colours=0
    for _ in $(seq "$1"); do
        import -window root "$work/shot.png" 2>/dev/null &&
            colours=$(convert "$work/shot.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" -format %k info:)
        [ "$colours" -ge 6 ] && break
        sleep 0.1
    done
    cp "$work/shot.png" "$shots/$2"
}
old=$(stamp)

# Without a display: the message, status 1, and no file touched.
check_no_display
[ "$(stamp)" = "$old" ] || fail "no display: a file was written"

start_xvfb
# The keyboard strip off: the window as it always was.
start_program --no-keyboard-strip
geometry
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 960 ] || fail "window is ${WIDTH}x$HEIGHT, not 1280x960"
# The first screen is drawn and presented: many colours, not a black window.
shown_colours 100 takorin-window.png
[ "$colours" -ge 6 ] || fail "the window shows $colours colours"

# ... and it is the runner's first screen, every pixel twice as wide and tall.
mkdir -p "$work/sim"
cp -r "$data" "$work/sim/data"
echo "shot start" >"$work/sim/keys"
"$sim" --dir "$work/sim/data" --keys "$work/sim/keys" --shots "$work/sim" >/dev/null 2>&1
convert "$work/sim/start.png" -filter point -resize 200% "$work/sim/start2.png"
for _ in $(seq 50); do
    import -window root "$work/shot.png" 2>/dev/null
    differ=$(convert "$work/shot.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage png:- |
        compare -metric AE "$work/sim/start2.png" - null: 2>&1)
    [ "$differ" = 0 ] && break
    sleep 0.1
done
[ "$differ" = 0 ] || fail "the first screen differs from the runner's in $differ pixels"

# Waits up to 5 s for surface pixel (x, y), at scale 2, to show colour RRGGBB.
wait_pixel() { # x y colour what
    local got=
    for _ in $(seq 50); do
        import -window root "$work/shot.png" 2>/dev/null &&
            got=$(pixel $((X + 2 * $1)) $((Y + 2 * $2)))
        [ "$got" = "$3" ] && return
        sleep 0.1
    done
    fail "$4: pixel ($1, $2) is $got, not $3"
}

# Any key leaves the help screen; in the practice loop the lamps show the lock keys of the
# keyboard (all off on the virtual server), and follow them.
xdotool key space
lamps=("375 30" "415 30" "455 30")
for lamp in "${lamps[@]}"; do
    wait_pixel $lamp AAAAAA "lamp at $lamp, lock off"
done
xdotool key Num_Lock
wait_pixel 375 30 FF5555 "Num lamp"
xdotool key Caps_Lock
wait_pixel 415 30 FFFF55 "Caps lamp"
xdotool key Scroll_Lock
wait_pixel 455 30 55FF55 "Scroll lamp"
cp "$work/shot.png" "$shots/takorin-window-locks.png"
xdotool key Num_Lock Caps_Lock Scroll_Lock
for lamp in "${lamps[@]}"; do
    wait_pixel $lamp AAAAAA "lamp at $lamp, lock off again"
done

# Ctrl+C in the terminal does not end it; closing the window stores the lesson and ends it
# with status 0.
kill -INT "$prog_pid"
sleep 0.3
kill -0 "$prog_pid" 2>/dev/null || fail "SIGINT ended takorin"
kill -TERM "$prog_pid"
finish_program
rc=$?
[ "$rc" = 0 ] || fail "close: exit status $rc"
[ "$(stat -c %Y takorin.set)" != "$old" ] || fail "close: takorin.set was not written"
[ "$(stat -c %s takorin.set)" = 7 ] || fail "close: takorin.set is $(stat -c %s takorin.set) bytes"
[ -e takorin.kbs ] && fail "the option wrote takorin.kbs"

# Waits up to 5 s for the window to be W x H and show the picture PNG, pixel for pixel (the
# whole window, or the PW x PH part of it DX, DY in from its corner).
wait_picture() { # w h png what [pw ph dx dy]
    differ=
    for _ in $(seq 50); do
        geometry
        if [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; then
            import -window root "$work/shot.png" 2>/dev/null
            differ=$(convert "$work/shot.png" \
                -crop "${5:-$WIDTH}x${6:-$HEIGHT}+$((X + ${7:-0}))+$((Y + ${8:-0}))" +repage png:- |
                compare -metric AE "$3" - null: 2>&1)
            [ "$differ" = 0 ] && return
        fi
        sleep 0.1
    done
    cp "$work/shot.png" "$shots/takorin-window-differs.png"
    fail "$4: the window (${WIDTH}x$HEIGHT) differs from the runner's in $differ pixels"
}

# The strip on, as by default: the screen and the strip below it at the scale both fit,
# the runner's --keyboard-strip picture. F12 takes it away (the window as without it) and
# keeps that choice for the next start; F12 again brings it back.
mkdir -p "$work/sim/strip"
cp -r "$data" "$work/sim/strip/data"
"$sim" --dir "$work/sim/strip/data" --keys "$work/sim/keys" --shots "$work/sim/strip" \
    --keyboard-strip >/dev/null 2>&1
start_program
wait_picture 640 640 "$work/sim/strip/start.png" "strip on"
cp "$work/shot.png" "$shots/takorin-window-strip.png"
xdotool key F12
wait_picture 1280 960 "$work/sim/start2.png" "F12, strip off"
[ "$(cat takorin.kbs 2>/dev/null)" = off ] || fail "F12: takorin.kbs holds '$(cat takorin.kbs 2>/dev/null)'"
kill -TERM "$prog_pid"
finish_program
start_program
wait_picture 1280 960 "$work/sim/start2.png" "strip kept off"
xdotool key F12
wait_picture 640 640 "$work/sim/strip/start.png" "F12, strip on again"
[ "$(cat takorin.kbs 2>/dev/null)" = on ] || fail "F12 again: takorin.kbs holds '$(cat takorin.kbs 2>/dev/null)'"
# Full screen (F11): the screen and the strip together, centred at the largest scale both fit.
xdotool key F11
wait_picture 1280 1024 "$work/sim/strip/start.png" "full screen with the strip" 640 640 320 192
kill -TERM "$prog_pid"
finish_program

# A small screen (1024 x 600): the window is 640 x 480, wholly on the screen. The terminal
# going away (SIGHUP) stores the lesson as a close does.
start_xvfb 1024x600
touch -d "2000-01-01 00:00" takorin.set
# No usable sound device (ALSA without its configuration): one line says so, and none of
# the sound library's own.
SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=/dev/null start_program
geometry
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] || fail "small screen: window is ${WIDTH}x$HEIGHT"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 600 ] ||
    fail "small screen: window at $X,$Y is not wholly on the screen"
shown_colours 50 takorin-window-small.png
[ "$colours" -ge 6 ] || fail "small screen: the window shows $colours colours"
kill -HUP "$prog_pid"
finish_program
rc=$?
[ "$rc" = 0 ] || fail "hangup: exit status $rc"
[ "$(stat -c %Y takorin.set)" != "$old" ] || fail "hangup: takorin.set was not written"
[ "$(cat "$work/err")" = "takorin: no sound device found; the speaker stays silent" ] ||
    fail "no sound device: standard error was '$(cat "$work/err")'"

# A 16-bit screen takes no pixels of 32 bits: the picture goes through SDL's window surface
# instead of straight to the server, and shows all the same.
start_xvfb 1280x1024 16
start_program
geometry
shown_colours 50 takorin-window-16bit.png
[ "$colours" -ge 6 ] || fail "16-bit screen: the window shows $colours colours"
kill -TERM "$prog_pid"
finish_program
rc=$?
[ "$rc" = 0 ] || fail "16-bit screen: close: exit status $rc"

report
