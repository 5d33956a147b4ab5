#!/usr/bin/env bash
# The web page's tests: builds the web version, installs the tests' npm packages (the
# versions in the package-lock.json files) and runs them: the screens, files, sound and
# figures in Chromium (web_test.mjs), the page against good and failing servers, in two tabs
# and on other screens (site_test.mjs), and the Firefox checks under a virtual X server
# (firefox/firefox_test.mjs). Usage: tests/web/run.sh TAKORIN_SIM
set -euo pipefail
sim=$(realpath "$1")
cd "$(dirname "$0")/../.."
TAKORIN_WEB_BUILD_ONLY=1 ./web.sh >/dev/null
site=$PWD/build-web/site
cd tests/web
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --loglevel=error
[ -d firefox/node_modules/puppeteer-core ] || (cd firefox && npm ci --no-audit --no-fund --loglevel=error)
node web_test.mjs "$site" "$sim" "$PWD/../../data"
node site_test.mjs "$site" "$sim" "$PWD/../../data"
(cd firefox && xvfb-run -a -s "-screen 0 1280x1024x24" node firefox_test.mjs "$site")
