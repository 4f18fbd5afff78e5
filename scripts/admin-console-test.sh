#!/usr/bin/env bash
# The operator's console in Debian's chromium (tests/admin-console), run by ctest:
# installs the pinned puppeteer-core when the lock file is newer than the install,
# then runs the test against the given valdrune-server.
set -euo pipefail
server="$1"
output="${2:-}"
cd "$(dirname "$0")/../tests/admin-console"
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error --prefer-offline
fi
VALDRUNE_SERVER="$server" VALDRUNE_ADMIN_OUTPUT="$output" node --test console.test.mjs
