#!/usr/bin/env bash
# The web page's tests: builds the web version, installs the tests' npm packages (the
# versions in the package-lock.json files) and runs them: the screens, files, sound and
# figures in Chromium (web_test.mjs), the page against good and failing servers, in two tabs
# and on other screens (site_test.mjs), what it keeps when tabs close, freeze or run out of
# room (store_test.mjs), the page at rest beside a bare page (rest_bench.mjs, figures only),
# the teacher's pages of takorin-class (class_test.mjs), the page that server serves to a
# class (classroom_test.mjs), and the Firefox checks under a
# virtual X server (firefox/firefox_test.mjs). Usage: tests/web/run.sh TAKORIN_SIM
set -euo pipefail
sim=$(realpath "$1")
cd "$(dirname "$0")/../.."
TAKORIN_WEB_BUILD_ONLY=1 ./web.sh >/dev/null
site=$PWD/build-web/site
cd tests/web
# Chromium's sound library keeps its runtime folder in /tmp (pulse-*) when the session has
# no XDG_RUNTIME_DIR, and leaves it there: give it a private one for the run.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
# Each driver installed again when its pinned release changed since the last install.
install_pinned() { # folder package
    local pinned installed
    pinned=$(cd "$1" && node -p "require('./package-lock.json').packages['node_modules/$2'].version")
    installed=$(cd "$1" && node -p "require('./node_modules/$2/package.json').version" 2>/dev/null || true)
    [ "$installed" = "$pinned" ] || (cd "$1" && npm ci --no-audit --no-fund --loglevel=error)
}
install_pinned . playwright-core
install_pinned . axe-core
install_pinned firefox puppeteer-core
node web_test.mjs "$site" "$sim" "$PWD/../../data"
node site_test.mjs "$site" "$sim" "$PWD/../../data"
node store_test.mjs "$site" "$sim" "$PWD/../../data"
node rest_bench.mjs "$site"
# The teacher's server's pages, where it was built beside the runner.
class=$(dirname "$sim")/../server/takorin-class
[ ! -x "$class" ] || node class_test.mjs "$class" "$PWD/../fuzz/seeds/record/version2.log"
# The page as that server serves it: learners signed in on two PCs, the server away and back.
[ ! -x "$class" ] || node classroom_test.mjs "$class" "$site"
(cd firefox && xvfb-run -a -s "-screen 0 1280x1024x24" node firefox_test.mjs "$site")
