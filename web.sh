#!/usr/bin/env bash
# Builds takorin for the browser and serves it on http://127.0.0.1:8000/ (Ctrl+C stops).
# The folder build-web/site/ is the whole web version: publish it on any static web server.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --web
# Emscripten's tools need Debian's Node modules (acorn), also under a Node from elsewhere.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The graphics library's font tables and the page's icon are made by tools that run on
# this computer.
cmake -S . -B build-web-host -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAKORIN_WINDOW=OFF >/dev/null
cmake --build build-web-host --target takorin-bgifont takorin-icon
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTAKORIN_BGIFONT="$PWD/build-web-host/tools/bgifont/takorin-bgifont" \
    -DTAKORIN_ICON="$PWD/build-web-host/tools/icon/takorin-icon" "$@" >/dev/null
cmake --build build-web
[ "${TAKORIN_WEB_BUILD_ONLY:-}" = 1 ] && exit 0
echo "takorin: http://127.0.0.1:8000/"
exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site
