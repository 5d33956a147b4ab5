#!/bin/bash
# The Debian package of the build BUILD: made by CPack in a private folder, its
# dependencies computed from the programs, everything under /usr, the copyright file in
# place. Usage: deb_test.sh BUILD
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v dpkg-shlibdeps >/dev/null || { echo "SKIP: dpkg-dev is not installed"; exit 77; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/takorin_*.deb 2>/dev/null)
[ -f "$deb" ] || { echo "FAIL: no takorin_*.deb"; cat "$work/cpack.log"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libc6 libstdc++6 zlib1g; do
    [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "Section is not education"
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/takorin ./usr/bin/takorin-park ./usr/share/takorin/takorin.fon \
    ./usr/share/doc/takorin/copyright ./usr/share/man/man1/takorin.1.gz; do
    grep -qx -- "$f" <<<"$files" || fail "not in the package: $f"
done
outside=$(grep -v '^\./usr/\|^\./$\|^\./usr$' <<<"$files")
[ -z "$outside" ] || fail "files outside /usr: $outside"
dpkg-deb -x "$deb" "$work/x"
grep -q '^License: GPL-2+ with Font exception' "$work/x/usr/share/doc/takorin/copyright" ||
    fail "copyright: the Loma licence is missing"
grep -q 'Hershey' "$work/x/usr/share/doc/takorin/copyright" || fail "copyright: no Hershey"
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) kB, Depends: $depends"
[ "$failures" = 0 ] || exit 1
echo "package checks passed"
