#!/usr/bin/env bash
# The web page's test: builds the web version, installs the test's npm packages (the
# versions in package-lock.json) and runs it in Chromium. Usage: tests/web/run.sh TAKORIN_SIM
set -euo pipefail
sim=$(realpath "$1")
cd "$(dirname "$0")/../.."
TAKORIN_WEB_BUILD_ONLY=1 ./web.sh >/dev/null
cd tests/web
# Chromium's sound library keeps its runtime folder in /tmp (pulse-*) when the session has
# no XDG_RUNTIME_DIR, and leaves it there: give it a private one for the run.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
# (Again when the pinned release changed since the last install.)
pinned=$(node -p 'require("./package-lock.json").packages["node_modules/playwright-core"].version')
installed=$(node -p 'require("./node_modules/playwright-core/package.json").version' 2>/dev/null || true)
[ "$installed" = "$pinned" ] || npm ci --no-audit --no-fund --loglevel=error
node web_test.mjs "$PWD/../../build-web/site" "$sim" "$PWD/../../data"
