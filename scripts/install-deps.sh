#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, and only those that are missing.
# Safe to run again: packages that are already there are left alone.
set -euo pipefail

packages=(
  # build tools
  cmake ninja-build g++ clang libclang-rt-dev pkg-config
  # libraries
  libsdl1.2-dev libx11-dev libfftw3-dev libbz2-dev zlib1g-dev libjsoncpp-dev libbson-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # test tools
  xvfb xclip xdotool imagemagick x11-utils bzip2 python3 python3-bson python3-pil python3-gi python3-nacl
  libxml2-utils strace
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
