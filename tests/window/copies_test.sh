#!/bin/bash
# Two windows of takorin in one learner's folder, ended together as at logout (SIGTERM to
# both), 20 times: both store their lesson with status 0, and the settings file is a whole
# record with the learner's own settings and no temporary beside it.
# Usage: copies_test.sh TAKORIN DATA. Exit 77 (skipped) when the X tools are missing.
set -u
prog=$(realpath "$1")
data=$(realpath "$2")
. "$(dirname "$0")/xtest.sh"
need_tools

folder="$XDG_DATA_HOME/takorin"
mkdir -p "$folder"
cp "$data"/*.txt "$data"/takorin.fon "$folder"/
# The learner's own record: sound off, colours of their own, lesson 17.
printf '\1\0\12\14\3\4\21' >"$folder/takorin.set"
record=$(od -An -tu1 "$folder/takorin.set")
start_xvfb

pids=()
cleanup_copies() { for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done; }
trap 'cleanup_copies; cleanup' EXIT

for round in $(seq 20); do
    pids=()
    for copy in 1 2; do
        (cd "$folder" && exec "$prog" >"$work/out$copy" 2>"$work/err$copy") &
        pids+=($!)
    done
    windows=0
    for _ in $(seq 200); do
        windows=$(xdotool search --name '^TAKORIN$' 2>/dev/null | wc -l)
        [ "$windows" -ge 2 ] && break
        sleep 0.05
    done
    [ "$windows" -ge 2 ] || { fail "round $round: $windows windows: $(cat "$work"/err*)"; cleanup_copies; break; }
    sleep 0.3 # both are at their first screen, waiting for a key
    kill -TERM "${pids[@]}"
    for copy in 1 2; do
        # A copy that never ends (waiting on the other's lock) fails the round.
        status=
        for _ in $(seq 200); do
            kill -0 "${pids[copy - 1]}" 2>/dev/null || break
            sleep 0.05
        done
        if kill -0 "${pids[copy - 1]}" 2>/dev/null; then
            fail "round $round: copy $copy did not end"
            kill -KILL "${pids[copy - 1]}"
        fi
        wait "${pids[copy - 1]}"
        status=$?
        [ "$status" = 0 ] ||
            fail "round $round: copy $copy ended with $status: $(tr '\n' ' ' <"$work/out$copy")"
    done
    got=$(od -An -tu1 "$folder/takorin.set")
    [ "$got" = "$record" ] || fail "round $round: the record is now '$got', not '$record'"
    left=$(find "$folder" -name 'takorin.tmp*' | wc -l)
    [ "$left" = 0 ] || fail "round $round: $left temporaries left"
done
pids=()
report
