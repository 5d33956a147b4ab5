#!/usr/bin/env bash
# Checks the C++ sources' formatting, builds everything and runs every test, once in a
# Release build and once under AddressSanitizer and UndefinedBehaviorSanitizer, and runs the
# window tests and the package test again in a build with Debian's own flags (-O2 -g);
# warnings are errors in all three. Then the fuzz targets run for a fixed number of inputs
# each (scripts/fuzz.sh).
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

# The sources as .clang-format has them (every C and C++ file of the checkout, or of the
# unpacked archive outside the build folders).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    sources=(git ls-files -z '*.c' '*.cpp' '*.h')
else
    sources=(find . \( -name 'build*' -o -name node_modules \) -prune -o -type f \
        \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print0)
fi
"${sources[@]}" | xargs -0 -r clang-format --dry-run --Werror ||
    { echo "test.sh: the files above are not formatted as .clang-format says (clang-format -i FILE)"; exit 1; }

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAKORIN_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure
tests/web/run.sh build/takorin/takorin-sim # the web page in Chromium, against the runner

# The programs as Debian builds its packages: RelWithDebInfo with dpkg-buildflags' flags,
# the optimiser at -O2 rather than -O3. Only what another optimisation can change is built
# and run again: the window programs and their tests, display memory's marks, and the
# package, which lintian reads as built.
deb_flags() { echo "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1")" \
    "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)"; }
CFLAGS=$(deb_flags CFLAGS) CXXFLAGS=$(deb_flags CXXFLAGS) \
    LDFLAGS=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS) \
    cmake -S . -B build-debian -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAKORIN_WERROR=ON \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build build-debian -j "$jobs" --target package_files window-keyecho window-presenter \
    window-pacing raster_test
# Its tests mostly wait on a virtual X server: the sanitizer build goes on meanwhile (its
# output in build-asan/build.log, shown when it fails).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAKORIN_SANITIZE=ON -DTAKORIN_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs" >build-asan/build.log 2>&1 &
asan_build=$!
debian_tests=0
ctest --test-dir build-debian -j "$jobs" --output-on-failure -LE bench \
    -R '^(window\.(keyecho|takorin|presenter|presenter-x11|pacing)|install\.deb|Raster\..*)$' ||
    debian_tests=$?
wait "$asan_build" || { cat build-asan/build.log; echo "test.sh: the sanitizer build failed"; exit 1; }
[ "$debian_tests" = 0 ] || exit "$debian_tests"
# The benchmarks and the DOS programs in DOSBox ran above; they measure time and the DOS
# builds, not memory errors of the program, and would only take minutes again here.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan -j "$jobs" --output-on-failure -LE 'bench|dosbox'

# The fuzz targets, each for a fixed number of inputs (clang, in build-fuzz).
scripts/fuzz.sh --short
