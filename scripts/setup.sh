#!/usr/bin/env bash
# Makes sure the Debian packages the project builds, runs and tests with are there.
# Run as root it installs what is missing; otherwise it says what to install.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config make
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra libpng-dev libjpeg62-turbo-dev
  libturbojpeg0-dev libjpeg-turbo-progs
  libsdl2-dev libx11-dev libxfixes-dev
  yad
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xfonts-base xdotool xclip x11-utils x11-xkb-utils imagemagick procps
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "setup: missing packages: ${missing[*]}" >&2
    echo "setup: run as root, or: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
