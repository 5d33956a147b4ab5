#!/usr/bin/env bash
# The floors check on a planted tree: every include that runs up, and a folder with no floor,
# is reported; includes down and level, and a file at the top, pass.
#   floors_catches_test.sh FLOORS_TEST
set -u
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
plant() { # file text
    mkdir -p "$tree/$(dirname "$1")"
    printf '%s\n' "$2" >>"$tree/$1"
}
plant takorin/keys.h '#include "takorin/screen/raster.h"'
plant takorin/thai/glyph.cpp '#include "takorin/screen/raster.h"'
plant takorin/chart/chart.cpp '#include "takorin/catalogue/catalogue.h"'
plant takorin/practice/loop.cpp '#include "takorin/record/journal.h"'
plant takorin/drill/weak_drill.cpp '#include "takorin/record/progress.h"'
plant takorin/record/progress_screen.cpp '#include "takorin/drill/weak_drill.h"'
bash "$check" "$tree" >/dev/null || { echo "a sound tree fails"; exit 1; }

status=0
for planted in 'takorin/thai/line.cpp:#include "takorin/practice/scoreboard.h"' \
    'takorin/thai/line.h:  #  include "takorin/analyzer/trgraph.h"' \
    'takorin/screen/about.cpp:#include "takorin/thai/line.h"' \
    'takorin/record/journal.cpp:#include "takorin/practice/timer.h"' \
    'takorin/settings/file.cpp:#include "takorin/practice/signs.h"' \
    'takorin/catalogue/selection.cpp:#include "takorin/drill/weak_drill.h"' \
    'takorin/drill/drill.cpp:#include "takorin/practice/menu.h"' \
    'takorin/keys.h:#include "takorin/thai/font.h"' \
    'takorin/newfolder/x.cpp:#include "takorin/screen/raster.h"'; do
    file=${planted%%:*} text=${planted#*:}
    copy=$(mktemp -d)
    cp -r "$tree/." "$copy"
    mkdir -p "$copy/$(dirname "$file")"
    printf '%s\n' "$text" >>"$copy/$file"
    if out=$(bash "$check" "$copy") || ! grep -qF "$file" <<<"$out"; then
        echo "not caught: $file: $text"
        status=1
    fi
    rm -rf "$copy"
done
[ $status = 0 ] && echo "every planted include is caught"
exit $status
