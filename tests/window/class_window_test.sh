#!/bin/bash
# takorin --class in a window on a virtual X server, against a running takorin-class: it
# joins, practises, the server is killed and started again on its port, and every line of
# takorin.log arrives once. Usage: class_window_test.sh TAKORIN DATA TAKORIN-CLASS CLASS-ROOM
# Exit 77 (skipped) when the X tools are missing.
set -u
prog=$1
data=$2
server=$3
room=$4
. "$(dirname "$0")/xtest.sh"
need_tools
command -v curl >/dev/null || { echo "SKIP: curl is not installed"; exit 77; }

code=$("$room" "$work/class.db") || { echo "FAIL: no class"; exit 1; }
server_pid=
start_server() { # port (0: a free one)
    : >"$work/server.out"
    "$server" serve --db "$work/class.db" --listen "127.0.0.1:$1" --site "$work/no-site" \
        >"$work/server.out" 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do
        grep -q "serving on port " "$work/server.out" && break
        sleep 0.1
    done
    port=$(sed -n 's/.*serving on port \([0-9]*\).*/\1/p' "$work/server.out" | head -1)
    [ -n "$port" ] || { echo "FAIL: takorin-class did not start"; cat "$work/server.out"; exit 1; }
}
trap 'kill "$server_pid" 2>/dev/null; cleanup' EXIT
start_server 0
url="http://127.0.0.1:$port"

mkdir -p "$XDG_DATA_HOME"
cp -r "$data" "$XDG_DATA_HOME/takorin"
cd "$XDG_DATA_HOME/takorin" || exit 1
rm -f takorin.log

start_xvfb
printf '%s\nMalee\n1234\n' "$code" >"$work/answers"
"$prog" --class "$url" <"$work/answers" >"$work/out" 2>"$work/err" &
prog_pid=$!
wid=$(timeout 20 xdotool search --sync --name '^TAKORIN$' | head -1)
[ -n "$wid" ] || { echo "FAIL: no TAKORIN window"; cat "$work/err"; exit 1; }
xdotool windowfocus --sync "$wid"
grep -q "signed in to $url as Malee" "$work/err" || fail "no sign-in said: $(cat "$work/err")"
token=$(sed -n 's/.*"token": *"\([^"]*\)".*/\1/p' takorin-class.json)
[ -n "$token" ] || fail "no token kept in takorin-class.json"

lines() { grep -c '^[0-9]' takorin.log 2>/dev/null || echo 0; }
# A practice: keys typed, then F8 ends it (a line in takorin.log) and starts the next.
practise() { # lines expected after it
    xdotool type --delay 60 "ffff jjjj"
    xdotool key F8
    for _ in $(seq 50); do
        [ "$(lines)" -ge "$1" ] && return
        sleep 0.1
    done
    fail "practice $1: takorin.log has $(lines) lines"
}
# The ids the server holds, one a line, waiting up to 30 s for N of them.
stored() { # n
    for _ in $(seq 150); do
        got=$(curl -s -H "Authorization: Bearer $token" "$url/api/practices" |
            grep -o '"id":"[^"]*"' | sort)
        [ "$(printf '%s' "$got" | grep -c .)" -ge "$1" ] && break
        sleep 0.2
    done
    printf '%s\n' "$got"
}

xdotool key space # leaves the help screen
practise 1
[ "$(stored 1 | grep -c .)" = 1 ] || fail "the first practice did not arrive"

# The server killed during the lesson; two more practices wait, and arrive once when it is
# back on its port.
kill -KILL "$server_pid"
wait "$server_pid" 2>/dev/null
practise 2
practise 3
sleep 1
start_server "$port"
ids=$(stored 3)
[ "$(printf '%s\n' "$ids" | grep -c .)" = 3 ] || fail "after the restart the server has: $ids"
[ "$(printf '%s\n' "$ids" | uniq -d | grep -c .)" = 0 ] || fail "a practice twice: $ids"
grep -q "not sent yet" "$work/err" || fail "the waiting practices were not said: $(cat "$work/err")"

# Closing the window stores the last practice; it is sent before the program ends.
xdotool type --delay 60 "ffff"
kill -TERM "$prog_pid"
finish_program || fail "close: exit status $?"
ids=$(stored 4)
[ "$(printf '%s\n' "$ids" | grep -c .)" = "$(lines)" ] ||
    fail "takorin.log has $(lines) practices, the server $(printf '%s\n' "$ids" | grep -c .): $(cat takorin.log)"
[ "$(printf '%s\n' "$ids" | uniq -d | grep -c .)" = 0 ] || fail "a practice twice: $ids"
[ "$failures" -gt 0 ] && [ -n "${CLASS_TEST_KEEP:-}" ] && cp -r "$work" "$CLASS_TEST_KEEP"
report
