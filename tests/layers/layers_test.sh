#!/usr/bin/env bash
# The program under takorin/ sees only our PC: the platform headers the guide names
# (HACKING.md), never a backend, the emulated adapter, SDL, the host's files or clock.
set -u
root=$1
status=0
allowed='platform/(console|files|graphics|heap|program|vram)\.h'
while IFS= read -r line; do
    echo "not for the program: $line"
    status=1
done < <(grep -rnE '^#include "platform/' "$root/takorin" | grep -vE "\"$allowed\"")
while IFS= read -r line; do
    echo "the host, not our PC: $line"
    status=1
done < <(grep -rnE '^#include <(SDL|fstream|iostream|filesystem|chrono|ctime|thread|unistd|fcntl|sys/)' "$root/takorin";
         grep -rnE '(^|[^_a-z.:>])(fopen|fread|fwrite|open|time|clock_gettime|sleep|usleep|getenv)\(' "$root/takorin" --include=*.cpp --include=*.h |
             grep -vE '//.*(fopen|time|open)\(')
[ $status = 0 ] && echo "takorin/ keeps to the platform's services"
exit $status
