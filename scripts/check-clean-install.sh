#!/usr/bin/env bash
# Proof on a clean machine: takes minutes, needs root, debootstrap and the Debian package
# mirror (not part of CI). From this checkout it
#  1. builds the Debian package (cpack -G DEB);
#  2. makes a minimal Debian 12 root with debootstrap, installs the package in it with apt,
#     starts takorin there as a non-root user from the desktop entry's Exec line on a
#     virtual X server, types a few keys with xdotool, closes the window as a window
#     manager does, and checks the learner's ~/.local/share/takorin/takorin.set, that
#     nothing under /usr changed, and that apt-get remove leaves no installed file behind;
#  3. in a second fresh root, runs the README's two commands (./run.sh, then ./test.sh) as
#     a newcomer runs them: a user with sudo, logged in with `su -` (no LANG, no locale), on
#     a copy of the checkout's committed files, test.sh with a CPU burner on every core
#     (niceness BURN_NICE, default 0; BURNERS=N runs N of them, 0 none, on a machine that
#     others load already), and prints the figures the README gives;
#  4. builds the package again from another copy in another folder: the same bytes.
# MIRROR and SECURITY_MIRROR override the mirrors taken from /etc/apt/sources.list*.
#
# Where the network needs a site's certificate authority, the roots trust what this host
# trusts: the certificates of /usr/local/share/ca-certificates, of $SSL_CERT_FILE and of
# each --ca FILE go into each root's /usr/local/share/ca-certificates and certificate
# bundle, and its users get SSL_CERT_FILE and NODE_EXTRA_CA_CERTS (for npm). Only
# certificates are copied: any other block in those files (a key) is left out.
# Usage: scripts/check-clean-install.sh [--ca FILE]...
set -uo pipefail
cd "$(dirname "$0")/.."
src=$PWD
extra_ca=()
while [ $# -gt 0 ]; do
    case $1 in
    --ca)
        [ -r "${2:-}" ] || { echo "--ca needs a readable file" >&2; exit 2; }
        extra_ca+=("$2")
        shift 2
        ;;
    *)
        echo "usage: scripts/check-clean-install.sh [--ca FILE]..." >&2
        exit 2
        ;;
    esac
done
[ "$(id -u)" = 0 ] || { echo "run as root: debootstrap and chroot need it" >&2; exit 1; }
for tool in debootstrap Xvfb xdotool git; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

# The configured Debian mirrors (one-line and deb822 sources).
configured() { # suffix of the URI: debian or debian-security
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
        grep -oE "https?://[^ ]+/$1/?( |$)" | head -1 | tr -d ' '
}
mirror=${MIRROR:-$(configured debian)}
mirror=${mirror:-http://deb.debian.org/debian}
security=${SECURITY_MIRROR:-$(configured debian-security)}

work=$(mktemp -d /var/tmp/takorin-clean-XXXXXX)
xvfb_pid=
failures=0
say() { printf '%s  %s\n' "$(date -u +%H:%M:%S)" "$*"; }
fail() { say "FAIL: $*"; failures=$((failures + 1)); }
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    for root in "$work"/root1 "$work"/root2; do
        [ -d "$root" ] || continue
        pkill_root "$root"
        for m in proc sys dev; do umount -R "$root/$m" 2>/dev/null; done
    done
    # Never delete through a mount that is still there.
    if findmnt -rn -o TARGET | grep -q "^$work"; then
        echo "mounts remain under $work: left in place" >&2
    else
        rm -rf --one-file-system "$work"
    fi
}
# Ends what still runs inside a root (by process id, found by its root directory).
pkill_root() {
    local pid
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$1" ] && kill "$pid" 2>/dev/null
    done
}
trap cleanup EXIT

# --- 1. The package --------------------------------------------------------------------
say "building the package"
scripts/install-deps.sh --test >/dev/null || exit 1
cmake -S . -B build-clean -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
cmake --build build-clean -j 8 >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
rm -f build-clean/takorin_*.deb
(cd build-clean && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$src"/build-clean/takorin_*.deb)
close=$src/build-clean/tests/install/window-close
say "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) kB"
say "  Depends: $(dpkg-deb -f "$deb" Depends)"

# --- Reproducible: the committed files built in another folder give the same package ----
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    say "  the checkout has uncommitted changes: not compared with a build of the commit"
else
    other=$work/elsewhere/copy/takorin
    mkdir -p "$other"
    git archive HEAD | tar -x -C "$other"
    (cd "$other" && cmake -S . -B build-clean -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null &&
        cmake --build build-clean -j 8 && cd build-clean && cpack -G DEB) >"$work/build2.log" 2>&1 ||
        { cat "$work/build2.log"; exit 1; }
    if cmp -s "$deb" "$other"/build-clean/takorin_*.deb; then
        say "  built again in $other: the same $(stat -c %s "$deb") bytes"
    else
        fail "the package built in $other differs from the one built here"
    fi
    rm -rf "$work/elsewhere"
fi

# --- The roots ---------------------------------------------------------------------------
say "debootstrap bookworm from $mirror"
start=$(date +%s)
debootstrap --variant=minbase bookworm "$work/root1" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; exit 1; }
cp -a "$work/root1" "$work/root2" # the second root, as fresh as the first
say "  done in $(($(date +%s) - start)) s"

# The certificates this host trusts beyond the system's own roots, and its whole bundle.
certificates() { # files...: their certificate blocks, nothing else
    awk '/^-----BEGIN CERTIFICATE-----/ {on = 1} on {print} /^-----END CERTIFICATE-----/ {on = 0}' "$@"
}
system_bundle=/etc/ssl/certs/ca-certificates.crt
bundle=${SSL_CERT_FILE:-$system_bundle}
host_bundle=$([ -r "$bundle" ] && certificates "$bundle")
site_files=(/usr/local/share/ca-certificates/*.crt ${extra_ca[@]+"${extra_ca[@]}"})
# A bundle of the host's own choosing is kept whole, beside the roots' system ones.
[ "$(realpath -m "$bundle")" = "$system_bundle" ] || site_files+=("$bundle")
site_ca=$(certificates "${site_files[@]}" 2>/dev/null)
ca_env=()
if [ -n "$site_ca" ]; then
    ca_env=(SSL_CERT_FILE=/etc/ssl/certs/ca-certificates.crt
        NODE_EXTRA_CA_CERTS=/usr/local/share/ca-certificates/host-site-ca.crt)
    say "site certificates: $(grep -c -- '-----BEGIN CERTIFICATE' <<<"$site_ca"), copied into the roots"
fi
trust_site_ca() { # root
    [ -n "$site_ca" ] || return 0
    mkdir -p "$1/usr/local/share/ca-certificates" "$1/etc/ssl/certs"
    # ca-certificates (when a root installs it) makes its bundle of the system's roots and
    # of these; until then apt and npm read the host's bundle with them.
    printf '%s\n' "$site_ca" >"$1/usr/local/share/ca-certificates/host-site-ca.crt"
    [ -s "$1/etc/ssl/certs/ca-certificates.crt" ] ||
        printf '%s\n%s\n' "$host_bundle" "$site_ca" >"$1/etc/ssl/certs/ca-certificates.crt"
}

prepare() { # root
    trust_site_ca "$1"
    {
        echo "deb $mirror bookworm main"
        echo "deb $mirror bookworm-updates main"
        [ -n "$security" ] && echo "deb $security bookworm-security main"
    } >"$1/etc/apt/sources.list"
    cp /etc/resolv.conf "$1/etc/resolv.conf"
    mount -t proc proc "$1/proc"
    mount -t sysfs sys "$1/sys"
    mount --rbind /dev "$1/dev"
    mount --make-rslave "$1/dev"
    in_root "$1" apt-get update -qq
}
in_root() { # root command... (as root, no question asked)
    local root=$1
    shift
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
as_user() { # root user command... (a login-like environment of that user)
    local root=$1 user=$2
    shift 2
    chroot --userspec="$user:$user" "$root" env -i HOME="/home/$user" USER="$user" \
        LOGNAME="$user" SHELL=/bin/bash PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
        DISPLAY="$DISPLAY" ${ca_env[@]+"${ca_env[@]}"} "$@"
}
# The same as a newcomer's login with `su - USER` gives: no locale, only the display and the
# certificates' variables kept.
as_login() { # root user command
    local root=$1 user=$2
    chroot "$root" env -i DISPLAY="$DISPLAY" ${ca_env[@]+"${ca_env[@]}"} \
        su - "$user" -w DISPLAY,SSL_CERT_FILE,NODE_EXTRA_CA_CERTS -c "$3"
}
snapshot_usr() { # root
    (cd "$1" && find usr -xdev -printf '%p %y %s %T@ %m %U\n' | sort)
}

# The virtual X server runs here; the programs in the roots reach it through its abstract
# socket, so the roots need no X server of their own.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '\n' <"$work/display")"

# Waits for the TAKORIN window (seconds), then types and closes it; gives the program's status.
wait_window() { # seconds
    local end=$(($(date +%s) + $1))
    while [ "$(date +%s)" -lt "$end" ]; do
        wid=$(xdotool search --name '^TAKORIN$' 2>/dev/null | head -1)
        [ -n "$wid" ] && return 0
        kill -0 "$prog_pid" 2>/dev/null || return 1
        sleep 1
    done
    return 1
}
type_and_close() {
    xdotool windowfocus --sync "$wid" 2>/dev/null
    sleep 1
    xdotool key space # leaves the help screen
    sleep 1
    xdotool type --delay 100 "aaa sss"
    sleep 1
    "$close" "$wid" || fail "could not ask the window to close"
    local status
    for _ in $(seq 30); do kill -0 "$prog_pid" 2>/dev/null || break; sleep 1; done
    wait "$prog_pid"
    status=$?
    return $status
}

# --- 2. The package in a clean root ------------------------------------------------------
r1=$work/root1
prepare "$r1"
cp "$deb" "$r1/root/"
say "apt-get install ./$(basename "$deb")"
in_root "$r1" apt-get install -y --no-install-recommends "/root/$(basename "$deb")" \
    >"$work/install1.log" 2>&1 || { tail -20 "$work/install1.log"; exit 1; }
grep -E "^Need to get|^After this operation" "$work/install1.log" | sed 's/^/            /'
in_root "$r1" useradd -m -s /bin/bash learner
before=$(snapshot_usr "$r1")
exec_line=$(sed -n 's/^Exec=//p' "$r1"/usr/share/applications/*.desktop | head -1)
say "desktop entry: Exec=$exec_line; the learner starts it"
as_user "$r1" learner sh -c "cd && exec $exec_line" >"$work/takorin1.log" 2>&1 &
prog_pid=$!
if wait_window 30; then
    type_and_close
    rc=$?
    [ "$rc" = 0 ] && say "  closed, exit status 0" || fail "exit status $rc after the close"
else
    fail "no TAKORIN window"
fi
sed 's/^/    takorin: /' "$work/takorin1.log"
set_file=$r1/home/learner/.local/share/takorin/takorin.set
if [ -f "$set_file" ]; then
    say "  ~learner/.local/share/takorin: mode $(stat -c %a "${set_file%/*}"), $(ls -A "${set_file%/*}" | tr '\n' ' ')"
    say "  takorin.set: $(stat -c %s "$set_file") bytes:$(od -An -tu1 "$set_file")"
    [ "$(stat -c %s "$set_file")" = 7 ] || fail "takorin.set is not 7 bytes"
    [ "$(stat -c %u "$set_file")" = "$(in_root "$r1" id -u learner)" ] ||
        fail "takorin.set is not the learner's"
else
    fail "no $set_file"
fi
# The practice typed above is in the learner's record, which the teacher's tool reads.
if as_user "$r1" learner takorin-report >"$work/report1.log" 2>&1 &&
    grep -q '^01trthai.txt  *1 ' "$work/report1.log"; then
    say "  takorin-report: $(grep '^01trthai.txt' "$work/report1.log" | tr -s ' ')"
else
    fail "takorin-report does not show the practice:"
    sed 's/^/    /' "$work/report1.log"
fi
after=$(snapshot_usr "$r1")
if [ "$before" = "$after" ]; then
    say "  nothing under /usr changed ($(wc -l <<<"$before") entries compared)"
else
    fail "/usr changed:"
    diff <(echo "$before") <(echo "$after") | head -20
fi
listed=$(in_root "$r1" dpkg -L takorin)
in_root "$r1" apt-get remove -y takorin >"$work/remove1.log" 2>&1 || fail "apt-get remove failed"
left=
while read -r path; do
    [ -z "$path" ] || [ -d "$r1$path" ] || [ ! -e "$r1$path" ] || left+=" $path"
done <<<"$listed"
left+=$(cd "$r1" && find usr -name '*takorin*' -printf ' /%p')
if [ -z "$left" ]; then
    say "  apt-get remove: no installed file left ($(grep -c . <<<"$listed") paths were installed)"
else
    fail "left after apt-get remove:$left"
fi

# --- 3. The README's two commands as a user with sudo ------------------------------------
r2=$work/root2
prepare "$r2"
in_root "$r2" apt-get install -y --no-install-recommends sudo >/dev/null 2>&1 || fail "no sudo"
in_root "$r2" useradd -m -s /bin/bash dev
echo "dev ALL=(ALL) NOPASSWD: ALL" >"$r2/etc/sudoers.d/dev"
chmod 0440 "$r2/etc/sudoers.d/dev"
mkdir "$r2/home/dev/takorin"
git archive HEAD | tar -x -C "$r2/home/dev/takorin"
chown -R --reference="$r2/home/dev" "$r2/home/dev/takorin"

# What the README's commands download (apt keeps the packages it fetched) and install.
sizes() { # what
    say "  $1: $(du -sm "$r2/var/cache/apt/archives" | cut -f1) MB in apt's package cache, the root's files $(du -smx --exclude="$r2/home" "$r2" | cut -f1) MB"
}
sizes "before"
cache_before=$(du -sk "$r2/var/cache/apt/archives" | cut -f1)
files_before=$(du -skx --exclude="$r2/home" "$r2" | cut -f1)
say "./run.sh as dev, logged in with su - (output not on a terminal)"
start=$(date +%s)
as_login "$r2" dev 'cd ~/takorin && ./run.sh' </dev/null >"$work/run.log" 2>&1 &
prog_pid=$!
run_window=none
if wait_window 3600; then
    run_window=$(($(date +%s) - start))
    say "  window after $run_window s"
    type_and_close
    rc=$?
    [ "$rc" = 0 ] && say "  closed, exit status 0" || fail "run.sh: exit status $rc"
else
    wait "$prog_pid"
    fail "run.sh: no window (status $?)"
    tail -30 "$work/run.log"
fi
grep -E "^Installing:" "$work/run.log" | sed 's/^/            /'
sizes "after run.sh"
cache_run=$(du -sk "$r2/var/cache/apt/archives" | cut -f1)
files_run=$(du -skx --exclude="$r2/home" "$r2" | cut -f1)
[ -f "$r2/home/dev/takorin/run/takorin/takorin.set" ] && say "  run/takorin/takorin.set written" ||
    fail "run.sh: no run/takorin/takorin.set"

cores=${BURNERS:-$(nproc)}
[[ $cores =~ ^[0-9]+$ ]] || { fail "BURNERS=$cores is not a count"; cores=0; }
say "./test.sh as dev, logged in with su -, beside $cores CPU burners at niceness ${BURN_NICE:-0}"
tmp_before=$(ls -A "$r2/tmp" | grep -vx '.X11-unix')
burners=()
for _ in $(seq "$cores"); do
    nice -n "${BURN_NICE:-0}" bash -c 'while :; do :; done' &
    burners+=($!)
done
start=$(date +%s)
as_login "$r2" dev 'cd ~/takorin && ./test.sh' </dev/null >"$work/test.log" 2>&1
rc=$?
test_seconds=$(($(date +%s) - start))
if [ ${#burners[@]} -gt 0 ]; then
    kill "${burners[@]}"
    wait "${burners[@]}" 2>/dev/null
fi
say "  exit status $rc after $test_seconds s"
grep -E "^Installing:|tests passed|tests failed" "$work/test.log" |
    sed 's/^/            /'
sizes "after test.sh"
cache_test=$(du -sk "$r2/var/cache/apt/archives" | cut -f1)
files_test=$(du -skx --exclude="$r2/home" "$r2" | cut -f1)
mb() { awk "BEGIN { printf \"%.0f\", ($1) / 1024 }"; }
# (Installed: what the root's files grew by, less the packages apt keeps in its cache.)
say "the README's figures: run.sh downloads $(mb "$cache_run - $cache_before") MB of packages" \
    "($(mb "$files_run - $files_before - ($cache_run - $cache_before)") MB once installed), its" \
    "window after $run_window s; test.sh then $(mb "$cache_test - $cache_run") MB more" \
    "($(mb "$files_test - $files_run - ($cache_test - $cache_run)") MB installed) and runs in" \
    "$((test_seconds / 60)) min $((test_seconds % 60)) s beside $cores CPU burners"
if [ "$rc" != 0 ]; then
    fail "test.sh: exit status $rc"
    grep -A30 -E "\*\*\*Failed|\*\*\*Timeout" "$work/test.log" | head -120
    echo "... the end of its output:"
    tail -40 "$work/test.log"
fi
# (The X server's socket folder .X11-unix is the system's, made by the first X server.)
tmp_after=$(ls -A "$r2/tmp" | grep -vx '.X11-unix')
[ "$tmp_before" = "$tmp_after" ] && say "  nothing left in /tmp" ||
    fail "left in /tmp: $(comm -13 <(echo "$tmp_before") <(echo "$tmp_after") | tr '\n' ' ')"

if [ "$failures" = 0 ]; then
    say "clean install: all checks passed"
else
    say "clean install: $failures failures"
    exit 1
fi
