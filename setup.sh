#!/usr/bin/env bash
# Installs what building, running and testing Tintora needs on Debian 12.
# As root it installs the missing packages; otherwise it prints the command to run as
# root and stops.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  libjpeg62-turbo-dev libgif-dev libpng-dev zlib1g-dev
  fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool xclip imagemagick libx11-dev openbox x11-utils
  dbus at-spi2-core python3-pyatspi
  desktop-file-utils appstream
  dpkg-dev file fakeroot lintian help2man man-db
  acl attr
  clang libclang-rt-14-dev llvm-14 clang-tidy
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Tintora needs these Debian packages. Install them as root, with sudo:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    echo "or, where there is no sudo, with su:" >&2
    echo "  su -c 'apt-get install -y --no-install-recommends ${missing[*]}'" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
