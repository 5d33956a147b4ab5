#!/usr/bin/env bash
# Builds everything and runs every test, once in a Release build and once under
# AddressSanitizer and UndefinedBehaviorSanitizer; warnings are errors in both. Then the
# fuzz targets run for a fixed number of inputs each (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --test
jobs=$(nproc)
export SDL_AUDIODRIVER=dummy

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAKORIN_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure
tests/web/run.sh build/takorin/takorin-sim # the web page in Chromium, against the runner

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAKORIN_SANITIZE=ON -DTAKORIN_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan -j "$jobs" --output-on-failure

# The fuzz targets, each for a fixed number of inputs (clang, in build-fuzz).
scripts/fuzz.sh --short
