#!/usr/bin/env bash
# The folders of the program (takorin/) stand on floors, and an include runs only down or
# level, never up (HACKING.md):
#   0 screen (and the key codes, takorin/keys.h): the raster and the toolkit
#   1 thai: the Thai engine (codes and classes, glyphs, lines of text, the lesson's bytes)
#   2 analyzer, catalogue, chart: screens and lists over the engine
#   3 record, settings, drill: what is kept between practices, and the drill made of it
#   4 practice: the practice screen and its loop, which open all the rest
# A folder not named here has no floor and fails, so that a new one is given its place.
#   floors_test.sh ROOT
set -u
root=$1
status=0
floor() { # folder under takorin/, or "" for a file at its top
    case $1 in
    "" | screen) echo 0 ;;
    thai) echo 1 ;;
    analyzer | catalogue | chart) echo 2 ;;
    record | settings | drill) echo 3 ;;
    practice) echo 4 ;;
    *) echo - ;;
    esac
}
folder() { # takorin/FOLDER/file or takorin/file -> FOLDER or ""
    local rest=${1#takorin/}
    [[ $rest == */* ]] && echo "${rest%%/*}" || echo ""
}
while IFS=: read -r file line text; do
    from=$(folder "${file#"$root"/}")
    target=$(sed -E 's/^[ \t]*#[ \t]*include[ \t]*"([^"]+)".*/\1/' <<<"$text")
    to=$(folder "$target")
    f=$(floor "$from") t=$(floor "$to")
    if [ "$f" = - ] || [ "$t" = - ]; then
        echo "a folder with no floor: ${file#"$root"/}:$line: $text"
        status=1
    elif [ "$t" -gt "$f" ]; then
        echo "an include up from floor $f to $t: ${file#"$root"/}:$line: $text"
        status=1
    fi
done < <(grep -rnE '^[ \t]*#[ \t]*include[ \t]*"takorin/' "$root/takorin" --include=*.cpp --include=*.h)
[ $status = 0 ] && echo "the program's folders keep to their floors"
exit $status
