#!/bin/bash
# The window program's costs on a virtual X server, measured as a learner uses it, at
# scale 1 (a 1024 x 768 screen) and scale 2 (1280 x 1024): launch to first frame, idle CPU
# on the practice screen, CPU per key over 200 keys typed at 10 keys a second (idle
# subtracted), resident memory and threads, and the F10 menu's pace and cost; all of them
# without the keyboard strip below the screen, and at scale 1 once more with it, the strip's
# share of the CPU per key and at rest beside them.
#   [BENCH_IDLE_SECONDS=N] window_bench.sh TAKORIN DATA XWATCH [--resources | --budget]
# Idle is measured over BENCH_IDLE_SECONDS (default 60), once the sound device has rested
# after the help screen closed. CPU is the run time of all threads in nanoseconds
# (/proc/PID/task/*/schedstat); idle is also given in clock ticks of /proc/PID/stat, whose
# 10 ms steps are coarse at this level. With --resources it fails when the resident memory
# or the thread count exceeds three times its goal; with --budget, also the times and CPU
# figures. Exit 77 (skipped) without the X tools.
set -u
prog=$1
data=$2
xwatch=$3
limits=${4:-}
idle_s=${BENCH_IDLE_SECONDS:-60}
. "$(dirname "$0")/../window/xtest.sh"
need_tools

mkdir -p "$XDG_DATA_HOME"
cp -r "$data" "$XDG_DATA_HOME/takorin"
cd "$XDG_DATA_HOME/takorin" || exit 1
# The first English lesson, so that the typed keys are the lesson's own.
printf '\x19' | dd of=takorin.set bs=1 seek=6 conv=notrunc status=none
keys=$(tr -d '\r\n' <01tr_eng.txt | head -c 200)

hz=$(getconf CLK_TCK)
calc() { awk "BEGIN { print $* }"; }
ticks() { awk '{ print $14 + $15 }' "/proc/$prog_pid/stat"; }
pid_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s }'; }
run_ns() { pid_ns "$prog_pid"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
field() { awk -v f="$1:" '$1 == f { print $2 }' "/proc/$prog_pid/status"; }

# Waits (up to 10 s) until the sound device has rested and its thread is gone: the run time
# of a thread that ends is lost from the sum.
settle() {
    sleep 1
    for _ in $(seq 90); do
        [ "$(field Threads)" = 1 ] && break
        sleep 0.1
    done
    sleep 0.5
}

# measure SCREEN N SCALE OPTION: one run on a screen of that size, where the window takes
# that scale, with the program's option; figures into the arrays at index N.
declare -a drawn idle_pct floor_pct idle_tick_pct key_ms rss_kb threads menu_round menu_pct
measure() {
    local n=$2 s=$3
    start_xvfb "$1"
    : >"$work/out"
    local launch mapped d wid
    launch=$(date +%s%N)
    "$prog" "$4" >"$work/out" 2>"$work/err" &
    prog_pid=$!
    read -r mapped d wid < <("$xwatch" "$launch" 10000) ||
        { echo "FAIL: no drawn TAKORIN window"; cat "$work/err"; exit 1; }
    drawn[n]=$d
    xdotool windowfocus --sync "$wid"
    xdotool mousemove 1 1
    xdotool key space # leaves the help screen
    settle

    # Beside it, meanwhile, the floor: a bare client that shows one image of the size of the
    # program's frame at rest (about 800 pixels at scale 1, times the scale squared) at each
    # whole second. What the machine's wakes and the server cost it costs both alike.
    "$xwatch" --floor $((800 * s * s)) &
    local floor_pid=$!
    sleep 1.5

    local t0 c0 k0 f0 t1 c1 k1 f1 t2 c2
    t0=$(now_ms) c0=$(run_ns) k0=$(ticks) f0=$(pid_ns "$floor_pid")
    sleep "$idle_s"
    t1=$(now_ms) c1=$(run_ns) k1=$(ticks) f1=$(pid_ns "$floor_pid")
    kill "$floor_pid"
    wait "$floor_pid" 2>/dev/null
    local idle_ns_per_s
    idle_ns_per_s=$(calc "($c1 - $c0) * 1000 / ($t1 - $t0)")
    idle_pct[n]=$(calc "$idle_ns_per_s / 1e7")
    floor_pct[n]=nan # no figure: the bare client did not run
    [ -n "$f0" ] && [ -n "$f1" ] && floor_pct[n]=$(calc "($f1 - $f0) * 1000 / ($t1 - $t0) / 1e7")
    idle_tick_pct[n]=$(calc "($k1 - $k0) * 100 / $hz * 1000 / ($t1 - $t0)")

    xdotool type --delay 200 "$keys" # a delay of 200 ms gives 10 keys a second
    sleep 0.5
    t2=$(now_ms) c2=$(run_ns)
    key_ms[n]=$(calc "(($c2 - $c1) - $idle_ns_per_s * ($t2 - $t1) / 1000) / 1e6 / ${#keys}")
    rss_kb[n]=$(field VmRSS)
    threads[n]=$(field Threads)

    # The F10 menu steps its arrow by counting polls, each after a delay of 1 ms: the time
    # of a whole round of its three steps, and the processor it takes meanwhile.
    xdotool key F10
    settle
    local m0 m1
    m0=$(run_ns)
    "$xwatch" --changes "$wid" $((225 * s)) $((167 * s)) $((26 * s)) $((13 * s)) 5000 >"$work/menu"
    m1=$(run_ns)
    menu_round[n]=$(awk 'NR == 1 { f = $1 } { l = $1; c++ } END { if (c > 1) print (l - f) / (c - 1) * 3; else print 0 }' "$work/menu")
    menu_pct[n]=$(calc "($m1 - $m0) / 5e7")

    kill -TERM "$prog_pid"
    finish_program
    local rc=$?
    [ "$rc" = 0 ] || fail "close at scale $n: exit status $rc"
}
measure 1024x768 1 1 --no-keyboard-strip
measure 1280x1024 2 2 --no-keyboard-strip
measure 1024x768 3 1 --keyboard-strip

row() { printf '| %-40s | %10s | %10s | %10s | %10s |\n' "$1" "$2" "$3" "$4" "$5"; }
both() { printf "$1" "$2"; }
# row3 NAME FORMAT ARRAY GOAL: the three runs' figures of ARRAY.
row3() {
    printf '| %-40s | %10s | %10s | %10s | %10s |\n' "$1" "$(both "$2" "$(eval echo "\${$3[1]}")")" \
        "$(both "$2" "$(eval echo "\${$3[2]}")")" "$(both "$2" "$(eval echo "\${$3[3]}")")" "$4"
}
launch_s=("" "$(calc "${drawn[1]} / 1000")" "$(calc "${drawn[2]} / 1000")" "$(calc "${drawn[3]} / 1000")")
rss_mb=("" "$(calc "${rss_kb[1]} / 1024")" "$(calc "${rss_kb[2]} / 1024")" "$(calc "${rss_kb[3]} / 1024")")
row "window, under Xvfb" "scale 1" "scale 2" "1 + strip" goal
row "------" "------" "------" "------" "------"
row3 "launch to first frame" '%.3f s' launch_s "0.1 s"
row3 "idle CPU in an exercise ($idle_s s)" '%.3f %%' idle_pct "0.03 %"
row3 "  the same in clock ticks" '%.3f %%' idle_tick_pct ""
row3 "  meanwhile a bare client's, one image/s" '%.3f %%' floor_pct ""
row3 "CPU per key, idle subtracted (${#keys} keys)" '%.3f ms' key_ms "0.3 ms"
row3 "resident memory in an exercise" '%.1f MB' rss_mb "12 MB"
row "threads (no sound playing)" "${threads[1]}" "${threads[2]}" "${threads[3]}" "2"
row3 "F10 menu: a round of the arrow's steps" '%.0f ms' menu_round "951 polls"
row3 "  CPU meanwhile" '%.2f %%' menu_pct ""
strip_key_pct=$(calc "(${key_ms[3]} - ${key_ms[1]}) * 100 / ${key_ms[1]}")
row "the strip's share: CPU per key" "" "" "$(both '%+.1f %%' "$strip_key_pct")" "< 10 %"
row "  idle CPU" "" "" "$(both '%+.3f %%' "$(calc "${idle_pct[3]} - ${idle_pct[1]}")")" "0"

over() { [ "$(calc "($1 > $2)")" = 1 ] && fail "$3 over three times its goal"; }
if [ "$limits" = --resources ] || [ "$limits" = --budget ]; then
    for n in 1 2 3; do
        over "${rss_kb[n]}" $((36 * 1024)) "resident memory (run $n)"
        over "${threads[n]}" 6 "thread count (run $n)"
    done
fi
if [ "$limits" = --budget ]; then
    for n in 1 2; do
        over "${drawn[n]}" 300 "launch to first frame (scale $n)"
        over "${idle_pct[n]}" 0.09 "idle CPU (scale $n)"
        over "${key_ms[n]}" 0.9 "CPU per key (scale $n)"
    done
fi
report
