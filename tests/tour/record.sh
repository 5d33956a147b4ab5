#!/usr/bin/env bash
# Records what the runner gives for each key script of this folder, and for a few broken
# machines: every shot, the final picture, the sound log, the output, the exit status and
# the settings file left behind. Two records of the same program are equal byte for byte;
# a rework of the code compares its record with one made before it (diff -r).
#   tests/tour/record.sh RUNNER DATA OUTDIR
set -euo pipefail
runner=$(realpath "$1") data=$(realpath "$2") out=$3
here=$(dirname "$(realpath "$0")")
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# tour NAME SCRIPT [RUNNER OPTIONS...]: one run in a freshly staged folder.
tour() {
    local name=$1 script=$2
    shift 2
    local dir="$work/$name" to="$out/$name"
    rm -rf "$dir" "$to"
    mkdir -p "$dir" "$to"
    cp "$data"/*.txt "$data"/takorin.fon "$data"/takorin.set "$dir"/
    [ -n "${TOUR_PREPARE:-}" ] && (cd "$dir" && eval "$TOUR_PREPARE")
    local status=0
    "$runner" --dir "$dir" --keys "$script" --shots "$to" --final "$to/final.png" \
        --sound-log "$to/sound.log" "$@" >"$to/output" 2>&1 || status=$?
    echo "$status" >"$to/status"
    [ -f "$dir/takorin.set" ] && cp "$dir/takorin.set" "$to/takorin.set"
    return 0
}

for script in "$here"/*.keys; do
    tour "$(basename "$script" .keys)" "$script"
done
echo 'wait 2 shot s Esc wait 1 shot t Ctrl+Z wait 3 Space wait 1' >"$work/short.keys"
tour no-vga "$work/short.keys" --no-vga
tour no-memory "$work/short.keys" --fail-alloc 1
tour readonly-settings "$here/menu.keys" --readonly takorin.set
TOUR_PREPARE='rm takorin.fon' tour no-font "$work/short.keys"
TOUR_PREPARE='rm 01trthai.txt' tour no-lesson "$work/short.keys"
TOUR_PREPARE='printf "\1\0\12\14\3\4\61" >takorin.set' tour bad-settings "$work/short.keys"
echo "recorded $(find "$out" -type f | wc -l) files in $out"
