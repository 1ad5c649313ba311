#!/usr/bin/env bash
# Builds the browser version: installs what is missing, builds the libraries
# once (scripts/web/build-libs.sh), then the game with emscripten into
# build-web/; the page is build-web/site/.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/install-deps.sh  # the desktop's packages: headers, the font
bash scripts/web/install-deps.sh
bash scripts/web/build-libs.sh build-web/libs
# Debian's emscripten finds its Node modules only through NODE_PATH when the
# node on PATH is not Debian's own.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
log=build-web/configure.log
mkdir -p build-web
# -O2: as fast as -O3 here, and a smaller download; the game's code runs every
# frame, so it stays at -O2 while the download is within budget (-Oz would
# take some 100 kB more off). -flto lets the link drop and merge code across
# the game's files, a smaller download. CMake passes these flags to the link.
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -flto -DNDEBUG" \
  -DRIDGELINE_TESTS=OFF >"$log" 2>&1 ||
  { cat "$log" >&2; exit 1; }
cmake --build build-web -j"$jobs" --target ridgeline_site
