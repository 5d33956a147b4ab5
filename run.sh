#!/usr/bin/env bash
# Builds takorin and starts it in a run directory staged from data/ (copies, so that the
# program's own writes never touch the tracked files).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target takorin
mkdir -p run
# Lessons and the font are refreshed each time; the settings file keeps the learner's choices.
cp data/*.txt data/takorin.fon run/
[ -f run/takorin.set ] || cp data/takorin.set run/
cd run
exec ../build/takorin/takorin
