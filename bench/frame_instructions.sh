#!/usr/bin/env bash
# The headless "Gameplay" frame against Box2D's step, counted in instructions
# (callgrind), which do not move with the machine's load as times do. Runs
# BM_GameplayFrame once under callgrind and prints, per frame: the whole frame
# (rl::Engine::frame), Box2D's step inside it (b2World::Step) less the game's
# contact listener, which counts as the game's own, and their ratio.
set -euo pipefail

usage() {
  cat <<'EOF'
usage: bench/frame_instructions.sh [--build DIR] [--filter REGEX]

  --build DIR     the build folder holding ridgeline-bench (default build)
  --filter REGEX  the benchmark to count (default BM_GameplayFrame/)
  -h, --help      show this text

Prints key=value lines: frames, frame_instructions, step_instructions,
listener_instructions (all per frame) and ratio. Installs valgrind when it
is missing. Exit codes: 0 counted, 1 a step failed, 2 bad arguments.
EOF
}

fail_usage() {
  echo "frame_instructions.sh: $1" >&2
  echo "run 'bench/frame_instructions.sh --help' for the options" >&2
  exit 2
}

build=build
filter='BM_GameplayFrame/'
while [ $# -gt 0 ]; do
  case "$1" in
    --build) [ $# -ge 2 ] || fail_usage "--build needs a folder"; build=$2; shift 2 ;;
    --filter) [ $# -ge 2 ] || fail_usage "--filter needs a pattern"; filter=$2; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    *) fail_usage "unknown argument '$1'" ;;
  esac
done

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bench="$build/ridgeline-bench"
[ -x "$bench" ] || { echo "frame_instructions.sh: no $bench; build first (./test.sh or cmake)" >&2; exit 1; }
"$here/../scripts/install-deps.sh" valgrind >&2

out=$(mktemp "${TMPDIR:-/tmp}/frame-instructions.XXXXXX")
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" "$bench" --benchmark_filter="$filter" \
  --benchmark_repetitions=1 >/dev/null 2>&1 || { echo "frame_instructions.sh: the benchmark failed" >&2; exit 1; }

# Inclusive counts, each function's callees under it: the frame phase runs
# once a frame, so its call count is the number of frames.
callgrind_annotate --inclusive=yes --tree=calling --threshold=100 "$out" 2>/dev/null | python3 -c '
import re, sys
frame = step = frames = None
listener = 0
current = None
for line in sys.stdin:
    m = re.match(r"\s*([\d,]+) \(", line)
    if not m:
        continue
    n = int(m.group(1).replace(",", ""))
    if re.search(r"\*\s", line[:40]):
        current = line
        if "rl::Engine::frame(double)" in line and frame is None:
            frame = n
        elif "b2World::Step(" in line and step is None:
            step = n
        elif re.search(r"rl::PhysicsWorld::Events::(BeginContact|EndContact|PreSolve|PostSolve)\(", line):
            listener += n
    elif current and "rl::Engine::frame(double)" in current and frames is None:
        called = re.search(r"rl::Scene::framePhase\(\) \(([\d,]+)x\)", line)
        if called:
            frames = int(called.group(1).replace(",", ""))
if not (frame and step and frames):
    sys.exit("frame_instructions.sh: the frame or the step is missing from the profile")
bare = step - listener
print(f"frames={frames}")
print(f"frame_instructions={frame / frames:.0f}")
print(f"step_instructions={bare / frames:.0f}")
print(f"listener_instructions={listener / frames:.0f}")
print(f"ratio={frame / bare:.3f}")
'
