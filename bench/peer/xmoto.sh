#!/usr/bin/env bash
# Measures X-Moto, the open-source peer, on a virtual display pinned to chosen
# cores: frame rate replaying a level with --timedemo --benchmark at 1280x720,
# time from process start to the first drawn frame of the level, and peak
# resident memory. Prints one key=value line per figure; see README.md here.
set -euo pipefail

usage() {
  cat <<'EOF'
usage: bench/peer/xmoto.sh [--cores LIST] [--runs N] [--level ID] [--replay-file FILE] [--keep]

  --cores LIST        CPUs for the virtual display and the game, e.g. 0,1 (default 0,1)
  --runs N            timed replays, 1 to 100 (default 5)
  --level ID          level to finish with the throttle held, to record the replay (default tut1)
  --replay-file FILE  time this X-Moto replay (.rpl) instead of recording one
  --keep              keep the work folder (replay, logs) and print where it is
  -h, --help          show this text

Exit codes: 0 measured, 1 a step failed, 2 bad arguments.
EOF
}

fail_usage() {
  echo "xmoto.sh: $1" >&2
  echo "run 'bench/peer/xmoto.sh --help' for the options" >&2
  exit 2
}

fail() {
  echo "xmoto.sh: $1" >&2
  exit 1
}

# read arguments
cores="0,1"
runs=5
level="tut1"
replay_file=""
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --cores)
      [ $# -ge 2 ] || fail_usage "--cores needs a list such as 0,1"
      cores="$2"; shift 2 ;;
    --runs)
      [ $# -ge 2 ] || fail_usage "--runs needs a number"
      runs="$2"; shift 2 ;;
    --level)
      [ $# -ge 2 ] || fail_usage "--level needs a level id such as tut1"
      level="$2"; shift 2 ;;
    --replay-file)
      [ $# -ge 2 ] || fail_usage "--replay-file needs a file"
      replay_file="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) usage; exit 0 ;;
    *) fail_usage "unknown argument '$1'" ;;
  esac
done
[[ "$cores" =~ ^[0-9]+(,[0-9]+)*$ ]] || fail_usage "--cores wants CPU numbers separated by commas (e.g. 0,1), not '$cores'"
[[ "$runs" =~ ^[0-9]+$ ]] && [ "$runs" -ge 1 ] && [ "$runs" -le 100 ] \
  || fail_usage "--runs wants a whole number from 1 to 100, not '$runs'"
[[ "$level" =~ ^[A-Za-z0-9_-]+$ ]] || fail_usage "--level wants a level id such as tut1, not '$level'"
if [ -n "$replay_file" ]; then
  [ -f "$replay_file" ] || fail_usage "--replay-file: no such file '$replay_file'"
  [[ "$replay_file" == *.rpl ]] || fail_usage "--replay-file wants an X-Moto replay ending in .rpl"
  replay_file="$(cd "$(dirname "$replay_file")" && pwd)/$(basename "$replay_file")"
fi

# every CPU this script may use, and those of them outside --cores
allowed=$(taskset -pc $$ | sed 's/.*: //')
expand_list() {
  local part out=()
  IFS=, read -ra parts <<<"$1"
  for part in "${parts[@]}"; do
    if [[ "$part" == *-* ]]; then out+=($(seq "${part%-*}" "${part#*-}")); else out+=("$part"); fi
  done
  echo "${out[@]}"
}
allowed_list=" $(expand_list "$allowed") "
for c in ${cores//,/ }; do
  [[ "$allowed_list" == *" $c "* ]] || fail_usage "--cores: CPU $c is not available here (available: $allowed)"
done
others=()
for c in $allowed_list; do
  [[ ",$cores," == *",$c,"* ]] || others+=("$c")
done
if [ ${#others[@]} -gt 0 ]; then
  poll_cores=$(IFS=,; echo "${others[*]}")
else
  poll_cores="$cores"
fi

# install what is missing
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
packages=(xmoto xvfb xauth xdotool mesa-utils gcc libc6-dev libx11-dev)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}" >&2
  if [ "$(id -u)" -eq 0 ]; then
    sudo=()
  elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    fail "missing packages (${missing[*]}) and neither root nor sudo available"
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q >&2
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
fi
xmoto_bin=/usr/games/xmoto
[ -x "$xmoto_bin" ] || fail "$xmoto_bin is missing after installing xmoto"

# a throwaway home and X-Moto configuration, removed at the end
work=$(mktemp -d "${TMPDIR:-/tmp}/peer-xmoto.XXXXXX")
started=()
cleanup() {
  local pid
  for pid in "${started[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  if [ "$keep" -eq 1 ]; then
    echo "work folder kept: $work" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/config/Replays"
export HOME="$work/home"
export XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache"
config="$work/config"
xmoto=("$xmoto_bin" --configpath "$config" --nowww --nosound)
screen_args="-screen 0 1280x720x24 -nolisten tcp"
pinned=(taskset -c "$cores")

cc -std=c11 -O2 -Wall -o "$work/first_frame" "$here/first_frame.c" -lX11 \
  || fail "could not build first_frame.c"

began=$(date +%s.%N)
echo "peer_program=$("$xmoto_bin" --help 2>&1 | head -1 | tr ' ' '_')"
echo "peer_cores=$cores"
echo "peer_runs=$runs"
echo "peer_cpus_online=$(nproc --all)"
echo "peer_load_before=$(cut -d' ' -f1-3 /proc/loadavg | tr ' ' ,)"

# the GL path under the same virtual display
glx="$work/glxinfo.txt"
"${pinned[@]}" xvfb-run -a -s "$screen_args" glxinfo -B >"$glx" 2>&1 || fail "glxinfo under Xvfb failed: $(tail -3 "$glx")"
renderer=$(sed -n 's/^OpenGL renderer string: //p' "$glx")
echo "peer_gl_renderer=$(echo "$renderer" | tr ' ' '_')"
echo "peer_gl_accelerated=$(sed -n 's/^ *Accelerated: //p' "$glx")"
echo "peer_gl_direct=$(sed -n 's/^direct rendering: //p' "$glx")"

# record a replay: play the level with the throttle held until X-Moto saves
# the finished run itself (a first finish is a personal best, saved at once)
record_replay() {
  local displayfd="$work/display" display game xvfb window i saved
  : >"$displayfd"
  "${pinned[@]}" Xvfb -displayfd 3 $screen_args 3>"$displayfd" 2>"$work/xvfb-record.log" &
  xvfb=$!
  started+=("$xvfb")
  for i in $(seq 100); do [ -s "$displayfd" ] && break; sleep 0.1; done
  [ -s "$displayfd" ] || fail "Xvfb did not start: $(tail -3 "$work/xvfb-record.log")"
  display=":$(head -1 "$displayfd")"
  DISPLAY="$display" "${pinned[@]}" "${xmoto[@]}" --resolution 1280x720 --windowed --level "$level" \
    >"$work/record.log" 2>&1 &
  game=$!
  started+=("$game")
  # the first start builds X-Moto's level database, which takes a few seconds
  window=$(DISPLAY="$display" timeout 60 xdotool search --sync --onlyvisible --class xmoto | head -1) \
    || fail "X-Moto showed no window while recording (see --keep and $work/record.log)"
  sleep 2
  DISPLAY="$display" xdotool windowfocus "$window" mousemove 1270 710 keydown Up
  saved=""
  for i in $(seq 600); do
    saved=$(find "$config/Replays" -name '*.rpl' ! -name 'Latest.rpl' | head -1)
    [ -n "$saved" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  DISPLAY="$display" xdotool keyup Up 2>/dev/null || true
  sleep 0.5
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  [ -n "$saved" ] || fail "the throttle held did not finish level '$level' within 60 s; try --level tut1 or --replay-file"
  mv "$saved" "$config/Replays/peer-bench.rpl"
}
if [ -n "$replay_file" ]; then
  cp "$replay_file" "$config/Replays/peer-bench.rpl"
  echo "peer_replay_source=file"
else
  echo "recording a replay of level $level" >&2
  record_replay
  echo "peer_replay_source=recorded"
fi
info="$work/replay-info.txt"
"${xmoto[@]}" --replayInfos peer-bench >"$info" 2>&1 || true
tr '\r' '\n' <"$info" >"$info.lines"
replay_level=$(sed -n 's/^Level Id *: //p' "$info.lines" | head -1)
replay_finish=$(sed -n 's/^Finish time *: \([^ ]*\).*/\1/p' "$info.lines" | head -1)
[ -n "$replay_level" ] || fail "X-Moto could not read the replay (see $info with --keep)"
echo "peer_replay_level=$replay_level"
# seconds of game time to the finish, or "unfinished" for a replay that ends in a crash
echo "peer_replay_finish=${replay_finish:-unknown}"

# one replay run: first_frame (on the other CPUs) starts the pinned game and
# reports its first drawn frame and peak memory. xvfb-run -a can lose a race
# for a display number to another program starting an X server at the same
# moment, so a run that prints no figures is tried once more, and says so.
run_attempt() {
  local out="$1"
  "${pinned[@]}" xvfb-run -a -e "$out.xvfb" -s "$screen_args" \
    taskset -c "$poll_cores" "$work/first_frame" --timeout 120 -- \
    "${pinned[@]}" "${xmoto[@]}" --resolution 1280x720 --windowed \
    --replay peer-bench --timedemo --benchmark >"$out" 2>&1 \
    && grep -q 'Average framerate' "$out"
}
run_once() {
  run_attempt "$1" && return 0
  echo "a run printed no figures ($(tr '\r' '\n' <"$1" | grep -v ALSA | tail -1)); trying it once more" >&2
  run_attempt "$1"
}
field() { sed -n "$1" "$2" | tail -1; }

echo "warm-up run" >&2
run_once "$work/warmup.log" || fail "the warm-up replay failed: $(tr '\r' '\n' <"$work/warmup.log" | grep -v ALSA | tail -3)"

fps_all=(); first_all=(); rss_all=()
for i in $(seq "$runs"); do
  log="$work/run$i.log"
  t0=$(date +%s.%N)
  run_once "$log" || fail "run $i failed: $(tr '\r' '\n' <"$log" | grep -v ALSA | tail -3)"
  t1=$(date +%s.%N)
  tr '\r' '\n' <"$log" >"$log.lines"
  frames=$(field 's/^ *\* \([0-9]*\) frames rendered in .*/\1/p' "$log.lines")
  seconds=$(field 's/.* frames rendered in \([0-9.]*\) seconds.*/\1/p' "$log.lines")
  fps=$(field 's/^ *\* Average framerate: \([0-9.]*\) fps.*/\1/p' "$log.lines")
  first=$(field 's/^first_frame_seconds=//p' "$log.lines")
  rss_kb=$(field 's/^peak_rss_kb=//p' "$log.lines")
  [ -n "$fps" ] && [ -n "$first" ] && [ -n "$rss_kb" ] \
    || fail "run $i printed no benchmark figures (see $log with --keep)"
  rss=$(awk -v k="$rss_kb" 'BEGIN { printf "%.1f", k / 1024 }')
  wall=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')
  echo "peer_run=$i fps=$fps frames=$frames replay_seconds=$seconds first_frame_seconds=$first peak_rss_mb=$rss wall_seconds=$wall"
  fps_all+=("$fps"); first_all+=("$first"); rss_all+=("$rss")
done

# medians (the mean of the middle two for an even count), lowest and highest
stats() {
  printf '%s\n' "$@" | sort -g | awk '
    { v[NR] = $1 }
    END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%s %s %s\n", m, v[1], v[NR]
    }'
}
read -r fps_med fps_min fps_max <<<"$(stats "${fps_all[@]}")"
read -r first_med first_min first_max <<<"$(stats "${first_all[@]}")"
read -r rss_med rss_min rss_max <<<"$(stats "${rss_all[@]}")"
echo "peer_fps_median=$fps_med"
echo "peer_fps_min=$fps_min"
echo "peer_fps_max=$fps_max"
echo "peer_frame_ms_median=$(awk -v f="$fps_med" 'BEGIN { printf "%.2f", 1000 / f }')"
echo "peer_first_frame_seconds_median=$first_med"
echo "peer_first_frame_seconds_min=$first_min"
echo "peer_first_frame_seconds_max=$first_max"
echo "peer_peak_rss_mb_median=$rss_med"
echo "peer_peak_rss_mb_min=$rss_min"
echo "peer_peak_rss_mb_max=$rss_max"
echo "peer_load_after=$(cut -d' ' -f1-3 /proc/loadavg | tr ' ' ,)"
echo "peer_total_seconds=$(awk -v a="$began" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')"
