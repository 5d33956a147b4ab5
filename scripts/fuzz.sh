#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each of them.
#
#   scripts/fuzz.sh --short        a fixed number of inputs per target, all at once (the
#                                  test command); fails on the first finding
#   scripts/fuzz.sh [SECONDS]      SECONDS per target (default 600), one after the other,
#                                  keeping what they find in build-fuzz/corpus/TARGET
#
# Seeds are the delivered files; tests/fuzz/regressions/TARGET holds inputs worth keeping
# (every one of them is run first). A finding is copied to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-fuzz

short=0
seconds=600
case "${1:-}" in
--short) short=1 ;;
'') ;;
*[!0-9]*) echo "usage: scripts/fuzz.sh [--short | SECONDS]" >&2; exit 2 ;;
*) seconds=$1 ;;
esac

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DTAKORIN_FUZZ=ON -DTAKORIN_WINDOW=OFF -DTAKORIN_WERROR=ON >/dev/null
cmake --build "$build" -j 8 --target fuzzers

# Memory-backed when the machine has it: the settings target flushes every file it stores.
tmp_base=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && tmp_base=/dev/shm
work=$(mktemp -d "$tmp_base/takorin-fuzz-run-XXXXXX")
trap 'rm -rf "$work"' EXIT
export TAKORIN_FUZZ_DIR=$work

# target | inputs in a short run | longest input | seeds
targets=(
    "settings|100000|64|$root/data/takorin.set"
    "font|4000|80000|$root/data/takorin.fon"
    "lesson|4000|128|$root/data/[0-9]*.txt"
    "script|1000000|1024|$root/tests/fuzz/seeds/script/*"
    "lesson_tool|8000|1024|$root/data/lessons/*.txt"
    "record|20000|8192|$root/tests/fuzz/seeds/record/*"
    "course|800|2048|$root/tests/fuzz/seeds/course/*"
)
# The teacher's server's, where its libraries were found.
[ -x "$build/tests/fuzz/class_request_fuzz" ] &&
    targets+=("class_request|20000|8192|$root/tests/fuzz/seeds/class_request/*")

run_target() {
    local name=$1 runs=$2 max_len=$3 seeds=$4
    local bin=$build/tests/fuzz/${name}_fuzz
    local corpus=$work/$name.corpus seed_dir=$work/$name.seeds log=$work/$name.log
    mkdir -p "$corpus" "$seed_dir" "$work/$name.artifacts"
    # shellcheck disable=SC2086
    cp $seeds "$seed_dir/"
    local regressions=$root/tests/fuzz/regressions/$name
    local -a limit=(-runs="$runs" -seed=1)
    if [ "$short" = 0 ]; then
        corpus=$build/corpus/$name
        mkdir -p "$corpus"
        limit=(-max_total_time="$seconds")
    fi
    local status=0
    if compgen -G "$regressions/*" >/dev/null; then
        "$bin" "$regressions"/* >"$log" 2>&1 || status=$?
    fi
    if [ "$status" = 0 ]; then
        # Started in the run's folder with the paths relative to it, as a developer would
        # name them: the targets that move into a scratch folder must still find them.
        local rel_corpus rel_seeds
        rel_corpus=$(realpath --relative-to="$work" "$corpus")
        rel_seeds=$(realpath --relative-to="$work" "$seed_dir")
        (cd "$work" && "$bin" "${limit[@]}" -max_len="$max_len" -rss_limit_mb=2048 \
            -artifact_prefix="$name.artifacts/" "$rel_corpus" "$rel_seeds") >>"$log" 2>&1 ||
            status=$?
    fi
    local done_line
    done_line=$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$log" | tail -1 || true)
    local n secs
    n=$(sed -E 's/^Done ([0-9]+) runs in ([0-9]+) second.*/\1/' <<<"$done_line")
    secs=$(sed -E 's/^Done ([0-9]+) runs in ([0-9]+) second.*/\2/' <<<"$done_line")
    if [ "$status" != 0 ] || [ -z "$done_line" ]; then
        mkdir -p "$build/findings"
        cp "$work/$name.artifacts"/* "$build/findings/" 2>/dev/null || true
        cp "$log" "$build/findings/$name.log"
        printf '%-12s FAILED (status %s): see %s\n' "$name" "$status" "$build/findings/$name.log"
        return 1
    fi
    [ "$secs" = 0 ] && secs=1
    printf '%-12s %9s inputs %5s s %8s inputs/s\n' "$name" "$n" "$secs" "$((n / secs))"
}

printf '%-12s %16s %7s %17s\n' target inputs time rate
failed=0
if [ "$short" = 1 ]; then
    pids=()
    for t in "${targets[@]}"; do
        IFS='|' read -r name runs max_len seeds <<<"$t"
        run_target "$name" "$runs" "$max_len" "$seeds" >"$work/$name.result" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    for t in "${targets[@]}"; do cat "$work/${t%%|*}.result"; done
else
    for t in "${targets[@]}"; do
        IFS='|' read -r name runs max_len seeds <<<"$t"
        run_target "$name" "$runs" "$max_len" "$seeds" || failed=1
    done
fi
exit "$failed"
