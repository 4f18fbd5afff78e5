#!/usr/bin/env bash
# Regenerates the pictures the README shows (docs/*.png) from the real game,
# rendered offscreen: a level at its start, a fight under way and the win
# screen, each from a fresh player on level 1 with a fixed seed, and the home
# screen of a returning player (the intro seen, the language chosen).
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/valdrune}
mkdir -p docs
shot() {
  local name=$1 after=$2 returning=$3; shift 3
  local dir
  dir=$(mktemp -d)
  if [ "$returning" = returning ]; then
    # The player's store as the game keeps it, with the intro and the language choice behind them.
    python3 - "$dir/prefs.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT) WITHOUT ROWID")
db.executemany("INSERT INTO prefs VALUES (?, 0, 0, NULL)", [("IS_INTRO",), ("FIRST_OPEN_LANGUAGE",)])
db.commit()
PY
  fi
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --data-dir "$dir" --seed 7 --mute \
    --screenshot "docs/$name.png" --after "$after" "$@"
  rm -rf "$dir"
  echo "docs/$name.png"
}
shot level-start 3 fresh
shot fight 5.6 fresh --autoplay 1,0
shot win-screen 20 fresh --autoplay 1,0
shot home 4 returning
