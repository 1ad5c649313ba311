#!/usr/bin/env bash
# Installs what is missing, builds a Release build in build/ and starts the
# game. Arguments pass through to the game, e.g. ./run.sh --scene Gameplay
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DRIDGELINE_TESTS=OFF >/dev/null
cmake --build build --target ridgeline -j"$jobs" >/dev/null
exec build/ridgeline "$@"
