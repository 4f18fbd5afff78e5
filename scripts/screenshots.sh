#!/usr/bin/env bash
# Regenerates the pictures the README shows (docs/*.png) from the real game,
# rendered offscreen with a fixed seed, each for a player who has seen the
# intro and chosen a language but not yet played: level 1 at its start (opened
# directly, so the drag tutorial's hand shows), a fight under way and the win
# screen with its coins in flight (the window plays level 1 by itself), and the
# home screen. A fresh player would see the intro instead, which is no level.
# The times are game seconds: the hero's first blow lands at about 6.4 s and
# the win screen's coins fly at about 12.4 s.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/valdrune}
mkdir -p docs
shot() {
  local name=$1 after=$2; shift 2
  local dir
  dir=$(mktemp -d)
  # The player's store as the game keeps it, with the intro and the language choice behind them.
  python3 - "$dir/prefs.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT) WITHOUT ROWID")
db.executemany("INSERT INTO prefs VALUES (?, 0, 0, NULL)", [("IS_INTRO",), ("FIRST_OPEN_LANGUAGE",)])
db.commit()
PY
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --data-dir "$dir" --seed 7 --mute "$@" \
    --screenshot "docs/$name.png" --after "$after"
  rm -rf "$dir"
  echo "docs/$name.png"
}
shot level-start 3 art level 1
shot fight 6.4 --autoplay 1,0
shot win-screen 12.4 --autoplay 1,0
shot home 4
