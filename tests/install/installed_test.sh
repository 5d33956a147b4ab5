#!/bin/bash
# The installed program: `cmake --install` of the build BUILD into a private folder, the
# desktop entry and metainfo validated, and, when the X tools are there, takorin started
# from the installed tree by a learner with an empty home and closed as a window manager
# closes it. Usage: installed_test.sh BUILD WINDOW-CLOSE
set -u
build=$1
close=$2
. "$(dirname "$0")/../window/xtest.sh"

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }

for f in bin/takorin bin/takorin-sim bin/takorin-lesson bin/takorin-report bin/takorin-park \
    share/takorin/takorin.fon share/takorin/takorin.set share/takorin/01trthai.txt \
    share/takorin/25tr_eng.txt share/takorin/25trpatt.txt share/man/man1/takorin.1.gz \
    share/man/man1/takorin-sim.1.gz share/man/man1/takorin-lesson.1.gz \
    share/man/man1/takorin-report.1.gz \
    share/man/man1/takorin-park.1.gz \
    bin/takorin-class share/man/man1/takorin-class.1.gz lib/systemd/system/takorin-class.service \
    share/doc/takorin/copyright; do
    [ -s "$root/usr/$f" ] || fail "not installed: /usr/$f"
done
[ "$(ls "$root/usr/share/takorin"/*.txt | wc -l)" = 75 ] || fail "not 75 lessons installed"
# Icons: PNG of the size their folder names (width and height are bytes 16-23).
for size in 48 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/takorin.png
    dims=$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x$size" ] || fail "icon $icon is '$dims'"
done

desktop=$(ls "$root"/usr/share/applications/*.desktop)
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
else
    echo "desktop-file-validate is not installed: not checked"
fi
if command -v appstreamcli >/dev/null; then
    out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
else
    echo "appstreamcli is not installed: not checked"
fi
grep -qx 'Categories=Education;' "$desktop" || fail "desktop entry: not in Education"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$root/usr/bin/$exec_line" ] || fail "desktop entry runs '$exec_line', not an installed program"

# A learner with an empty home starts the installed program from the desktop entry's
# command; it makes ~/.local/share/takorin (0700), starts as with the delivered settings and
# writes only there.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    export HOME=$work/home
    unset XDG_DATA_HOME
    mkdir -p "$HOME"
    before=$(cd "$root" && find . -printf '%p %s %T@ %m\n' | sort | md5sum)
    prog=$root/usr/bin/$exec_line
    start_xvfb
    cd "$work" || exit 1
    start_program
    xdotool key space
    sleep 0.5
    xdotool type aaa
    sleep 0.5
    "$close" "$wid" || fail "window-close failed"
    finish_program
    rc=$?
    [ "$rc" = 0 ] || fail "close: exit status $rc"
    learner=$HOME/.local/share/takorin
    [ "$(stat -c %a "$learner" 2>/dev/null)" = 700 ] || fail "$learner is not a private folder"
    # The settings, and the record of the practice the keys above typed into.
    [ "$(ls -A "$learner" 2>/dev/null | tr '\n' ' ')" = "takorin.log takorin.set " ] ||
        fail "learner's folder holds: $(ls -A "$learner" 2>/dev/null)"
    cmp -s "$learner/takorin.set" "$root/usr/share/takorin/takorin.set" ||
        fail "the first start did not keep the delivered settings"
    after=$(cd "$root" && find . -printf '%p %s %T@ %m\n' | sort | md5sum)
    [ "$before" = "$after" ] || fail "the installed files changed"
else
    echo "Xvfb or xdotool is not installed: the installed program was not started"
fi
report
