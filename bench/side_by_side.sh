#!/usr/bin/env bash
# Ridgeline and X-Moto, the open-source peer, measured one right after the
# other on the same cores in one session: the peer's replay with
# bench/peer/xmoto.sh, then Ridgeline's "Gameplay" driven by the autopilot in
# --benchmark mode, windowed under Xvfb at 1280x720. Prints both sets of
# figures (key=value lines) and the ratios; see docs/performance.md.
set -euo pipefail

usage() {
  cat <<'EOF'
usage: bench/side_by_side.sh [--cores LIST] [--runs N] [--seed N] [--frames N] [--build DIR]

  --cores LIST   CPUs for the virtual displays and both games, e.g. 0,1 (default 0,1)
  --runs N       timed runs of each game, 1 to 100 (default 5)
  --seed N       Ridgeline's seed; its autopilot run must keep moving (default 44)
  --frames N     Ridgeline frames per run, 60 to 100000 (default 1200, 20 s of game time)
  --build DIR    the build folder holding ridgeline (default build)
  -h, --help     show this text

Exit codes: 0 measured, 1 a step failed (or Ridgeline's vehicle stopped
moving), 2 bad arguments.
EOF
}

fail_usage() {
  echo "side_by_side.sh: $1" >&2
  echo "run 'bench/side_by_side.sh --help' for the options" >&2
  exit 2
}

fail() {
  echo "side_by_side.sh: $1" >&2
  exit 1
}

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
cores="0,1"
runs=5
seed=44
frames=1200
build="$root/build"
while [ $# -gt 0 ]; do
  case "$1" in
    --cores)
      [ $# -ge 2 ] || fail_usage "--cores needs a list such as 0,1"
      cores="$2"; shift 2 ;;
    --runs)
      [ $# -ge 2 ] || fail_usage "--runs needs a number"
      runs="$2"; shift 2 ;;
    --seed)
      [ $# -ge 2 ] || fail_usage "--seed needs a number"
      seed="$2"; shift 2 ;;
    --frames)
      [ $# -ge 2 ] || fail_usage "--frames needs a number"
      frames="$2"; shift 2 ;;
    --build)
      [ $# -ge 2 ] || fail_usage "--build needs a folder"
      build="$2"; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    *) fail_usage "unknown argument '$1'" ;;
  esac
done
[[ "$cores" =~ ^[0-9]+(,[0-9]+)*$ ]] || fail_usage "--cores wants CPU numbers separated by commas (e.g. 0,1), not '$cores'"
[[ "$runs" =~ ^[0-9]+$ ]] && [ "$runs" -ge 1 ] && [ "$runs" -le 100 ] \
  || fail_usage "--runs wants a whole number from 1 to 100, not '$runs'"
[[ "$seed" =~ ^[0-9]{1,18}$ ]] || fail_usage "--seed wants a whole number, not '$seed'"
[[ "$frames" =~ ^[0-9]+$ ]] && [ "$frames" -ge 60 ] && [ "$frames" -le 100000 ] \
  || fail_usage "--frames wants a whole number from 60 to 100000, not '$frames'"
game="$build/ridgeline"
[ -x "$game" ] || fail_usage "no $game: build first (see README.md) or name the folder with --build"
command -v xvfb-run >/dev/null 2>&1 || fail "xvfb-run is missing (bench/peer/xmoto.sh installs it)"

work=$(mktemp -d "${TMPDIR:-/tmp}/side-by-side.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The run must be one of driving: the same seed headless is the same run frame
# for frame, so the distance is read every 5 s of game time and must grow by
# 10 m or more in each.
distance_at() {
  "$game" --headless --autopilot --seed "$seed" --scene Gameplay --frames "$1" \
    --data-dir "$work/check-$1" --report "$work/check-$1.json" >/dev/null 2>&1 \
    || fail "the headless check at frame $1 failed"
  sed -n 's/.*"distance": *\([0-9.eE+-]*\).*/\1/p' "$work/check-$1.json" | head -1
}
last=0
for ((f = 300; f <= frames; f += 300)); do
  d=$(distance_at "$f")
  [ -n "$d" ] || fail "the headless check at frame $f has no distance (did the run end?)"
  awk -v a="$last" -v b="$d" 'BEGIN { exit !(b - a >= 10) }' \
    || fail "seed $seed: the vehicle went from ${last} m to ${d} m between frames $((f - 300)) and $f; pick a --seed that keeps moving"
  last=$d
done
echo "ridgeline_seed=$seed"
echo "ridgeline_frames=$frames"
echo "ridgeline_metres=$last"

# then the peer; its script checks the cores and installs what it needs
"$here/peer/xmoto.sh" --cores "$cores" --runs "$runs" | tee "$work/peer.txt"
peer() { sed -n "s/^$1=//p" "$work/peer.txt" | tail -1; }

# the CPUs outside --cores, for the first-frame poller (as the peer's script does)
allowed=$(taskset -pc $$ | sed 's/.*: //')
others=()
IFS=, read -ra parts <<<"$allowed"
for part in "${parts[@]}"; do
  if [[ "$part" == *-* ]]; then range=$(seq "${part%-*}" "${part#*-}"); else range="$part"; fi
  for c in $range; do [[ ",$cores," == *",$c,"* ]] || others+=("$c"); done
done
if [ ${#others[@]} -gt 0 ]; then poll_cores=$(IFS=,; echo "${others[*]}"); else poll_cores="$cores"; fi

cc -std=c11 -O2 -Wall -o "$work/first_frame" "$here/peer/first_frame.c" -lX11 \
  || fail "could not build bench/peer/first_frame.c"

screen_args="-screen 0 1280x720x24 -nolisten tcp"
pinned=(taskset -c "$cores")
run_once() {
  local i="$1" out="$work/run$1"
  mkdir -p "$out.data"
  "${pinned[@]}" xvfb-run -a -e "$out.xvfb" -s "$screen_args" \
    taskset -c "$poll_cores" "$work/first_frame" --timeout 300 -- \
    "${pinned[@]}" "$game" --benchmark --autopilot --seed "$seed" --scene Gameplay \
    --frames "$frames" --window 1280x720 --mute --data-dir "$out.data" >"$out.txt" 2>"$out.err" \
    && grep -q '^frames_per_second=' "$out.txt"
}
echo "ridgeline warm-up run" >&2
run_once 0 || run_once 0 || fail "the warm-up run failed: $(tail -3 "$work/run0.err")"
fps_all=(); first_all=(); rss_all=()
for i in $(seq "$runs"); do
  run_once "$i" || run_once "$i" || fail "run $i failed: $(tail -3 "$work/run$i.err")"
  get() { sed -n "s/^$1=//p" "$work/run$i.txt" | tail -1; }
  fps=$(get frames_per_second); first=$(get first_frame_seconds); rss=$(get peak_rss_mb)
  echo "ridgeline_run=$i fps=$fps median_ms=$(get median_ms) p95_ms=$(get p95_ms) max_ms=$(get max_ms)" \
    "drawing_share=$(get drawing_share) presenting_share=$(get presenting_share)" \
    "first_frame_seconds=$first peak_rss_mb=$rss"
  fps_all+=("$fps"); first_all+=("$first"); rss_all+=("$rss")
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
fps_med=$(median "${fps_all[@]}")
first_med=$(median "${first_all[@]}")
rss_med=$(median "${rss_all[@]}")
echo "ridgeline_fps_median=$fps_med"
echo "ridgeline_frame_ms_median=$(awk -v f="$fps_med" 'BEGIN { printf "%.2f", 1000 / f }')"
echo "ridgeline_first_frame_seconds_median=$first_med"
echo "ridgeline_peak_rss_mb_median=$rss_med"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
# above 1 is better for the frame rate, below 1 for the others
echo "fps_ratio=$(ratio "$fps_med" "$(peer peer_fps_median)")"
echo "first_frame_ratio=$(ratio "$first_med" "$(peer peer_first_frame_seconds_median)")"
echo "peak_rss_ratio=$(ratio "$rss_med" "$(peer peer_peak_rss_mb_median)")"
echo "load_after=$(cut -d' ' -f1-3 /proc/loadavg | tr ' ' ,)"
