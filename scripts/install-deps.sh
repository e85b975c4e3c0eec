#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, skipping those already present:
# the compiler and libraries; ninja, which builds the release and ci presets on every core (make
# runs one job unless told how many); fontconfig to find the labels' font; a virtual X display
# (xvfb, xauth) for the windowed test; dpkg-dev for the Debian package's library dependencies;
# emscripten for the browser build and chromium to play it in the browser tests.
set -euo pipefail
packages=(
  g++ cmake make ninja-build pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev fontconfig fonts-dejavu-core
  libcurl4-openssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  dpkg-dev
  clang libclang-rt-14-dev
  emscripten chromium
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
