#!/bin/bash
# The window program's costs on a virtual X server, measured as a learner uses it:
# launch to first frame, idle CPU on the practice screen over 10 s, CPU per key over 200
# keys typed at 10 keys a second (idle subtracted), resident memory and threads.
#   window_bench.sh TAKORIN DATA XWATCH [--budget]
# CPU from /proc/PID/stat (user + system ticks of all threads). With --budget it fails
# when a figure exceeds three times its goal. Exit 77 (skipped) without the X tools.
set -u
prog=$1
data=$2
xwatch=$3
budget=${4:-}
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
now_ms() { echo $(($(date +%s%N) / 1000000)); }
field() { awk -v f="$1:" '$1 == f { print $2 }' "/proc/$prog_pid/status"; }

start_xvfb
: >"$work/out"
launch=$(date +%s%N)
"$prog" >"$work/out" 2>"$work/err" &
prog_pid=$!
read -r mapped drawn wid < <("$xwatch" "$launch" 10000) ||
    { echo "FAIL: no drawn TAKORIN window"; cat "$work/err"; exit 1; }
xdotool windowfocus --sync "$wid"
xdotool mousemove 1270 1010
xdotool key space # leaves the help screen
sleep 1.5

t0=$(now_ms) c0=$(ticks)
sleep 10
t1=$(now_ms) c1=$(ticks)
idle_ms_per_s=$(calc "($c1 - $c0) * 1000 / $hz * 1000 / ($t1 - $t0)")

xdotool type --delay 200 "$keys" # a delay of 200 ms gives 10 keys a second
sleep 0.5
t2=$(now_ms) c2=$(ticks)
key_ms=$(calc "(($c2 - $c1) * 1000 / $hz - $idle_ms_per_s * ($t2 - $t1) / 1000) / ${#keys}")
rss_kb=$(field VmRSS)
threads=$(field Threads)

kill -TERM "$prog_pid"
finish_program
rc=$?
[ "$rc" = 0 ] || fail "close: exit status $rc"

row() { printf '| %-38s | %12s | %12s |\n' "$1" "$2" "$3"; }
row "window, under Xvfb" measured goal
row "------" "------" "------"
row "launch to window mapped" "$(printf '%.3f s' "$(calc "$mapped / 1000")")" ""
row "launch to first frame" "$(printf '%.3f s' "$(calc "$drawn / 1000")")" "0.1 s"
row "idle CPU on the practice screen (10 s)" "$(printf '%.2f %%' "$(calc "$idle_ms_per_s / 10")")" "0.3 %"
row "CPU per key, idle subtracted (${#keys} keys)" "$(printf '%.2f ms' "$key_ms")" "1 ms"
row "resident memory in an exercise" "$(printf '%.1f MB' "$(calc "$rss_kb / 1024")")" "20 MB"
row "threads" "$threads" "3"

if [ "$budget" = --budget ]; then
    over() { [ "$(calc "($1 > $2)")" = 1 ] && fail "$3 over three times its goal"; }
    over "$drawn" 300 "launch to first frame"
    over "$idle_ms_per_s" 9 "idle CPU"
    over "$key_ms" 3 "CPU per key"
    over "$rss_kb" $((60 * 1024)) "resident memory"
    over "$threads" 9 "thread count"
fi
report
