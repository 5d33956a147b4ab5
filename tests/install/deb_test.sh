#!/bin/bash
# The Debian package of the build BUILD: made by CPack in a private folder, its
# dependencies computed from the programs, everything under /usr, the copyright file in
# place, the programs stripped and hardened, and, where lintian is installed, no error or
# warning from it. Usage: deb_test.sh BUILD [AS_DEBIAN]; AS_DEBIAN is ON (the default)
# for a hardened optimized build, OFF for a Debug or sanitizer build, whose package is
# not checked for the hardening and by lintian.
set -u
build=$1
as_debian=${2:-ON}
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
for f in ./usr/bin/takorin ./usr/bin/takorin-park ./usr/bin/takorin-report \
    ./usr/share/man/man1/takorin-report.1.gz ./usr/share/takorin/takorin.fon \
    ./usr/share/doc/takorin/copyright ./usr/share/man/man1/takorin.1.gz \
    ./usr/bin/takorin-class ./usr/share/man/man1/takorin-class.1.gz \
    ./usr/lib/systemd/system/takorin-class.service; do
    grep -qx -- "$f" <<<"$files" || fail "not in the package: $f"
done
# The learners' web page only where the build was told where it is, whatever lies beside it.
web=$(sed -n 's/^set(CPACK_TAKORIN_PACKAGE_WEB "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
if [ -z "$web" ]; then
    ! grep -q '^\./usr/share/takorin/web' <<<"$files" || fail "a web page nobody asked for is in the package"
else
    grep -qx './usr/share/takorin/web/takorin.html' <<<"$files" || fail "the web page of $web is not in the package"
fi
outside=$(grep -v '^\./usr/\|^\./$\|^\./usr$' <<<"$files")
[ -z "$outside" ] || fail "files outside /usr: $outside"
dpkg-deb -x "$deb" "$work/x"
grep -q '^License: GPL-2+ with Font exception' "$work/x/usr/share/doc/takorin/copyright" ||
    fail "copyright: the Loma licence is missing"
grep -q 'Hershey' "$work/x/usr/share/doc/takorin/copyright" || fail "copyright: no Hershey"
# The synopsis once, then the long description's lines each indented by one space.
description=$(dpkg-deb -f "$deb" Description)
[ "$(sed -n 2p <<<"$description")" != " $(head -1 <<<"$description")" ] ||
    fail "the synopsis is repeated"
badly=$(sed -n '2,$p' <<<"$description" | grep -v '^ [^ ]')
[ -z "$badly" ] || fail "Description lines not indented by one space: $badly"
[ -s "$work/x/usr/share/doc/takorin/changelog.gz" ] || fail "no changelog.gz"
for program in "$work"/x/usr/bin/*; do
    sections=$(readelf -SW "$program")
    grep -q ' \.symtab ' <<<"$sections" && fail "$(basename "$program") is not stripped"
    grep -q ' \.comment ' <<<"$sections" && fail "$(basename "$program") has a .comment section"
    [ "$as_debian" = ON ] || continue
    readelf -d "$program" | grep -q 'BIND_NOW' || fail "$(basename "$program") is not bound now"
    readelf -lW "$program" | grep -q 'GNU_RELRO' || fail "$(basename "$program") has no RELRO"
done
grep -rl 'example\.org' "$work/x" && fail "a placeholder address is in the package"
if [ "$as_debian" != ON ]; then
    echo "a Debug or sanitizer build: the hardening and lintian are not checked"
elif command -v lintian >/dev/null; then
    # Who builds the package is its maintainer. Where no address was found for them, the
    # build said so and what to set; the package then names the login at this host, and
    # only what lintian says of that address is left out here, saying so.
    unchecked=()
    if grep -q 'CPACK_TAKORIN_MAINTAINER_FOUND "OFF"' "$build/CPackConfig.cmake"; then
        echo "no maintainer's address was given (the build names $(dpkg-deb -f "$deb" Maintainer)):" \
            "lintian's tags on it are not checked; set DEBFULLNAME and DEBEMAIL to check them"
        unchecked=(--suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog,root-in-contact)
    fi
    # (lintian leaves a scratch folder behind in TMPDIR: the private folder takes it.)
    tags=$(TMPDIR=$work lintian -EvIL +pedantic "${unchecked[@]}" "$deb" 2>&1 | grep -E '^[EW]: ')
    [ -z "$tags" ] || fail "lintian: $tags"
else
    echo "lintian is not installed: not checked"
fi
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) kB, Depends: $depends"
[ "$failures" = 0 ] || exit 1
echo "package checks passed"
