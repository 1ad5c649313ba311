#!/usr/bin/env bash
# Installs the browser tests' one npm package, playwright-core, at the version
# web/test/package-lock.json names, when it is missing or another version.
# playwright-core never downloads a browser: the tests drive Debian's chromium.
set -euo pipefail
cd "$(dirname "$0")/../../web/test"
want=$(node -e 'console.log(require("./package-lock.json").packages["node_modules/playwright-core"].version)')
have=$(node -e 'try { console.log(require("./node_modules/playwright-core/package.json").version) } catch { console.log("") }')
if [ "$want" != "$have" ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
