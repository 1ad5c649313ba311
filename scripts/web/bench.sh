#!/usr/bin/env bash
# The browser build's budgets (a benchmark, not a test): builds it, serves it
# on a free loopback port and measures it in Debian's headless Chromium with
# a software renderer (web/test/bench.mjs): the first frame after navigation,
# the download, the frame rate and a Gameplay frame's wasm time.
#
# Usage: scripts/web/bench.sh [RUNS]   (fresh visits timed for the first frame; default 5)
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web/build.sh >/dev/null
bash scripts/web/install-deps.sh --browser >/dev/null
bash scripts/web/npm-deps.sh
mkdir -p build-web/bench
python3 scripts/web/serve.py build-web/site 0 >build-web/bench/serve.log 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
url=
for _ in $(seq 100); do
  url=$(sed -n 's/^serving .* at \(http[^ ]*\)$/\1/p' build-web/bench/serve.log)
  [ -n "$url" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
[ -n "$url" ] || { echo "error: the page server did not start:" >&2; cat build-web/bench/serve.log >&2; exit 1; }
node web/test/bench.mjs "$url" build-web/site "${1:-5}"
