#!/usr/bin/env bash
# Regenerates the pictures the README shows (docs/*.png) from the real game,
# rendered offscreen: a level at its start, a fight under way and the win
# screen, each from a fresh player on level 1 with a fixed seed.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/valdrune}
mkdir -p docs
shot() {
  local name=$1 after=$2; shift 2
  local dir
  dir=$(mktemp -d)
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --data-dir "$dir" --seed 7 --mute \
    --screenshot "docs/$name.png" --after "$after" "$@"
  rm -rf "$dir"
  echo "docs/$name.png"
}
shot level-start 3
shot fight 5.6 --autoplay 1,0
shot win-screen 20 --autoplay 1,0
