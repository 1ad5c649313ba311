#!/usr/bin/env bash
# Installs what is missing, builds a Release build in build/ (its progress on
# stderr) and starts the game. Arguments pass through to the game, e.g.
#   ./run.sh --scene Gameplay
# The game runs in the folder run.sh was started from, so relative paths
# (--data-dir, --report, --script, --screenshot, --log) mean what they say.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
bash "$root/scripts/install-deps.sh" >&2
jobs=$(nproc 2>/dev/null || echo 2)
echo "run.sh: building ridgeline in $root/build" >&2
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DRIDGELINE_TESTS=OFF >/dev/null
cmake --build "$root/build" --target ridgeline -j"$jobs" >&2
exec "$root/build/ridgeline" "$@"
