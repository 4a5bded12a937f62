#!/usr/bin/env bash
# Installs the Debian packages the game, its build and its tests need, when they are missing.
# Safe to run again: it only installs what is absent. Needs root (or sudo) to install.
# Usage: scripts/setup.sh [release]   (release adds what only the shipped build uses)
set -euo pipefail

PACKAGES=(
  clang clang-format libclang-rt-14-dev lld cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-dev librsvg2-bin libcairo2-dev libpng-dev
  espeak-ng sox libsox-fmt-all opus-tools xvfb xauth fonts-dejavu-core fonts-lohit-deva fonttools
  libcpp-httplib-dev libcurl4-openssl-dev libssl-dev webp libwebp-dev
  lintian desktop-file-utils appstream dpkg-dev xdotool imagemagick
)
# The release link packs its relocations, which needs lld 15 or later (CMakeLists.txt). CI builds
# the sanitize flavour only and does not fetch it.
if [ "${1:-}" = release ]; then
  PACKAGES+=(lld-16)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages are installed"
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "setup: done"
