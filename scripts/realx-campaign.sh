#!/usr/bin/env bash
# Plays levels 1 to 12 with real X mouse events (Xvfb and xdotool, which
# scripts/deps.sh installs) once at each pace: every gesture at a hand's pace,
# then every gesture quick (one-go flicks, clicks of a few milliseconds). The
# test in `make test` alternates the two paces in one run; this plays each
# pace whole. Any gesture that did nothing the first time is named.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=${1:-build/test_xserver}
status=0
for pace in hand fast; do
  echo "== levels 1 to 12, $pace pace"
  VALDRUNE_X_PACE=$pace "$tests" --gtest_filter='CampaignRealX.*' || status=1
done
exit $status
