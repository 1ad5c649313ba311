#!/usr/bin/env bash
# Builds the browser version and plays it in Debian's headless Chromium
# through playwright-core (web/test/play.mjs): the splash, the menu, a run
# held by fingers, a reload keeping the coins, the browser's back, a second
# tab, portrait, and the page offline and updated. Screenshots go to
# build-web/play/. Exit code 0 when every check passed.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web/build.sh >/dev/null
bash scripts/web/install-deps.sh --browser
bash scripts/web/npm-deps.sh
node web/test/play.mjs build-web/site build-web/play
