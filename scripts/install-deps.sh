#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need (only the missing
# ones), through sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libfreetype-dev zlib1g-dev
  libgtest-dev googletest
  hershey-fonts-data console-setup-linux fonts-tlwg-loma-otf
)
if [ "${1:-}" = "--test" ]; then
  # The window test runs a real X server and types into it.
  packages+=(xvfb xdotool x11-utils imagemagick tmux)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
