#!/usr/bin/env bash
# Builds the browser version, serves it on a free loopback port and drives
# it in Debian's headless Chromium through playwright-core (web/test/):
# the splash, a tap into the main menu, the save reaching the browser's
# storage and surviving a reload, the console. Prints what it measured.
# Screenshots go to build-web/smoke/. Exit code 0 when every check passed.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web/build.sh >/dev/null
bash scripts/web/install-deps.sh --browser
if [ ! -f web/test/node_modules/playwright-core/package.json ]; then
  # playwright-core alone never downloads a browser; this only says so.
  (cd web/test && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

out=build-web/smoke
mkdir -p "$out"
python3 scripts/web/serve.py build-web/site 0 >"$out/serve.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
url=
for _ in $(seq 100); do
  url=$(sed -n 's/^serving .* at \(http[^ ]*\)$/\1/p' "$out/serve.log")
  [ -n "$url" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$url" ]; then
  echo "error: the page server did not start:" >&2
  cat "$out/serve.log" >&2
  exit 1
fi
node web/test/smoke.mjs "$url" "$out"
