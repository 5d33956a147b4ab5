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

# Waits up to 10 s for N windows; gives how many there are.
windows_up() {
    local n=0
    for _ in $(seq 50); do
        n=$(xdotool search --name '^TAKORIN$' 2>/dev/null | wc -l)
        [ "$n" -ge "$1" ] && break
        sleep 0.2
    done
    echo "$n"
}

round=0
tries=0
while [ "$round" -lt 20 ] && [ "$tries" -lt 30 ]; do
    tries=$((tries + 1))
    pids=()
    # One after the other: the virtual server may turn away a connection made at the same
    # moment as another under load, and how the copies start is not what is tested.
    for copy in 1 2; do
        (cd "$folder" && exec "$prog" >"$work/out$copy" 2>"$work/err$copy") &
        pids+=($!)
        windows=$(windows_up "$copy")
        [ "$windows" -ge "$copy" ] || break
    done
    if [ "$windows" -lt 2 ]; then
        # A copy the server turned away is tried again; anything else fails.
        grep -q "no display found" "$work"/err* ||
            fail "round $((round + 1)): $windows windows: $(cat "$work"/err*)"
        cleanup_copies
        for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
        grep -q "no display found" "$work"/err* || break
        echo "round $((round + 1)) again: the server turned a copy away"
        continue
    fi
    round=$((round + 1))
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
[ "$round" = 20 ] || fail "only $round of 20 rounds ran"
report
