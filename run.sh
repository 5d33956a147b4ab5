#!/usr/bin/env bash
# Builds takorin and starts it as an installed program would run: the learner's folder is
# run/takorin (not tracked; the program writes its settings file there), and the font,
# lessons and default settings not found there are read from data/.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target takorin
XDG_DATA_HOME="$PWD/run" TAKORIN_DATA_DIR="$PWD/data" exec build/takorin/takorin "$@"
