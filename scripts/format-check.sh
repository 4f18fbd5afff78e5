#!/usr/bin/env bash
# Lists the C++ files that clang-format (with the committed .clang-format) would
# change, and exits 1 when there is any; exits 0 when the tree is formatted.
# `make format` formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || {
  echo "format-check: clang-format is not installed (scripts/deps.sh installs it)" >&2
  exit 2
}
differ=$(git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 -P "$(nproc)" -n 20 sh -c 'for f; do clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' _ |
  sort)
if [ -n "$differ" ]; then
  echo "$differ"
  echo "format-check: $(echo "$differ" | wc -l) file(s) differ from .clang-format (run 'make format')" >&2
  exit 1
fi
