#!/usr/bin/env bash
# Builds everything and runs every test, once in a Release build and once under
# AddressSanitizer and UndefinedBehaviorSanitizer; warnings are errors in both. Then the
# fuzz targets run for a fixed number of inputs each (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --test
jobs=$(nproc)
export SDL_AUDIODRIVER=dummy

# The web page's tests drive Chromium and Firefox with the playwright-core and puppeteer-core
# releases pinned in tests/web/package-lock.json and tests/web/firefox/package-lock.json: the
# Node.js found here must be one both support, or the tests would fail only after every other
# test has run.
node -e '
    for (const [lock, driver] of [[process.argv[1], "playwright-core"], [process.argv[2], "puppeteer-core"]]) {
        const pkg = JSON.parse(require("fs").readFileSync(lock, "utf8")).packages["node_modules/" + driver];
        const range = (pkg.engines && pkg.engines.node) || ">=0";
        const need = /^>=\s*(\d+)(?:\.(\d+))?(?:\.(\d+))?$/.exec(range);
        const have = process.versions.node.split(".").map(Number);
        const what = `${driver} ${pkg.version} (${lock}) supports Node.js ${range}`;
        if (!need) {
            console.error(`test.sh: ${what}, a range this check cannot read.`);
            process.exit(1);
        }
        const older = [1, 2, 3].reduce((d, i) => d || have[i - 1] - (Number(need[i]) || 0), 0) < 0;
        if (older) {
            console.error(`test.sh: ${what}; this is Node.js ${process.versions.node} ` +
                `(${process.execPath}). Install a Node.js it supports, or pin a ${driver} ` +
                "release that supports this one in its package.json and package-lock.json.");
            process.exit(1);
        }
    }' tests/web/package-lock.json tests/web/firefox/package-lock.json

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAKORIN_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure
tests/web/run.sh build/takorin/takorin-sim # the web page in Chromium, against the runner

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAKORIN_SANITIZE=ON -DTAKORIN_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
# The benchmarks, the window tests on a real X server and the DOS programs in DOSBox ran
# above; they measure time, the window and the DOS builds, not memory errors of the
# program, and would only take minutes again here.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan -j "$jobs" --output-on-failure -LE 'bench|window|dosbox'

# The fuzz targets, each for a fixed number of inputs (clang, in build-fuzz).
scripts/fuzz.sh --short
