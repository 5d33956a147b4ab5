#!/bin/sh
# Puts the build's table of TAKORIN.EXE (BUILD/platform/dos/TAKORIN.sizes.md, written when
# the build links it) into README.md between its two marks, so that the figures there are
# the build's own:  scripts/dos_sizes.sh [BUILD]   (from the top of the tree; BUILD: build)
set -eu
table=${1:-build}/platform/dos/TAKORIN.sizes.md
[ -f "$table" ] || { echo "no $table: build TAKORIN.EXE first" >&2; exit 1; }
grep -q '^<!-- TAKORIN.sizes.md -->$' README.md || { echo "README.md has no table mark" >&2; exit 1; }
tmp=README.md.new
awk -v table="$table" '
    /^<!-- TAKORIN.sizes.md -->$/ { print; while ((getline line < table) > 0) print line; skip = 1; next }
    /^<!-- end of TAKORIN.sizes.md -->$/ { skip = 0 }
    !skip { print }
' README.md > "$tmp"
mv "$tmp" README.md
