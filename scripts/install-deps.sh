#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need (only the missing
# ones): with no argument what the window program needs (run.sh); --package adds the DOS
# programs' toolchain and the Debian package's tools; --test adds the tests' tools to those;
# --web what the browser version needs (web.sh). As root it runs apt-get itself; otherwise through sudo when the user may use it.
# No question is ever asked: the front end is non-interactive, also through sudo.
set -euo pipefail

# Building and running the window program.
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libfreetype-dev zlib1g-dev
  # The window speaks to an X server directly: its pictures (Xlib) and its keys (XInput 2).
  libx11-dev libxi-dev
  hershey-fonts-data console-setup-linux fonts-tlwg-loma-otf
)
if [ "${1:-}" = "--package" ] || [ "${1:-}" = "--test" ]; then
  # PARK.COM and TAKORIN.EXE, the DOS programs: clang for 16- and 32-bit code, ld.lld,
  # llvm-objdump.
  packages+=(clang lld llvm)
  # The Debian package (cpack -G DEB): dpkg-shlibdeps, and file to find the programs.
  packages+=(dpkg-dev file)
  # takorin-class, the teacher's server: HTTP, JSON, SQLite, PostgreSQL's client, libsodium.
  packages+=(libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libpq-dev libsodium-dev)
fi
if [ "${1:-}" = "--test" ]; then
  packages+=(libgtest-dev googletest)
  # takorin-class's tests start a PostgreSQL cluster of their own.
  packages+=(postgresql-15)
  # test.sh checks the C++ sources' formatting (.clang-format).
  packages+=(clang-format)
  # The Thai checks: libthai's input check of the lessons, HarfBuzz shaping of the glyphs.
  packages+=(libthai-dev libharfbuzz-dev fonts-thai-tlwg)
  # The everyday Thai words of data/lessons/ are checked against hunspell-th's dictionary.
  packages+=(hunspell-th)
  # The window test runs a real X server and types into it.
  packages+=(xvfb xauth xdotool x11-utils imagemagick tmux libx11-dev)
  # takorin --class in the window asks the class's server what arrived.
  packages+=(curl)
  # PARK.COM is run in DOSBox; mtools puts it on a diskette image.
  packages+=(dosbox mtools)
  # The installed files: the desktop entry's and the metainfo's validators, and lintian for
  # the Debian package.
  packages+=(desktop-file-utils appstream lintian)
  # The fuzz targets: libFuzzer and the sanitizer runtimes of clang.
  packages+=(libclang-rt-14-dev)
  # The web page's test drives Chromium from Node (its npm packages: tests/web/package.json);
  # a Node installed from elsewhere brings its own npm.
  packages+=(chromium)
  # Its Firefox checks drive Debian's Firefox ESR (npm package: tests/web/firefox/package.json).
  packages+=(firefox-esr)
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi
# The browser version (web.sh), also built by the tests.
if [ "${1:-}" = "--web" ] || [ "${1:-}" = "--test" ]; then
  packages+=(emscripten python3)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

apt_env=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -eq 0 ]; then
  as_root=("${apt_env[@]}")
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || { [ -t 0 ] && sudo -v; }; }; then
  # sudo without a password, or with one asked on this terminal.
  as_root=(sudo "${apt_env[@]}")
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them as root, for example:" >&2
  echo "  su -c 'apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}'" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
