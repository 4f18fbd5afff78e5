#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need.
# Idempotent: when every package is already installed it does nothing, and it
# runs 'apt-get update' at most once. Works as root, and through sudo otherwise.
# `deps.sh fuzz` adds what the fuzz targets need (clang and its libFuzzer runtime).
# `deps.sh web-test` adds what the browser tests need (chromium, node and npm).
# `deps.sh web` adds the browser build's tools (Debian's emscripten, and what building the
# libraries from Debian's source packages needs), then fetches and builds those libraries
# once (scripts/web-libs.sh) and prints the folder that holds them.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcpp-httplib-dev libssl-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  postgresql libpqxx-dev redis-server libhiredis-dev libboost-dev curl openssl wrk
  fonts-dejavu-core fonts-noto-color-emoji
  xvfb xdotool
  chromium nodejs
)
# The operator's console is tested in chromium from node; Debian's nodejs may come without npm.
command -v npm >/dev/null 2>&1 || packages+=(npm)
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi
# The browser tests drive Debian's chromium from node (web/package.json).
if [ "${1:-}" = "web-test" ]; then
  packages+=(chromium nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi
if [ "${1:-}" = "web" ]; then
  # emscripten and its node; dpkg-source unpacks the source packages; SQLite's one-file
  # form is generated with tclsh; the libraries build with ninja; fonttools cuts the emoji
  # font down to the game's emoji.
  packages+=(emscripten nodejs dpkg-dev xz-utils debian-archive-keyring tcl ninja-build fonttools)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

web_libs() {
  if [ "${1:-}" = "web" ]; then
    exec bash "$(dirname "$0")/web-libs.sh"
  fi
  exit 0
}

if [ ${#missing[@]} -eq 0 ]; then
  web_libs "${1:-}"
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "deps.sh: these packages are missing and I am neither root nor able to use sudo: ${missing[*]}" >&2
  exit 1
fi

echo "deps.sh: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq >&2
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
web_libs "${1:-}"
