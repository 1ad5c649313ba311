#!/usr/bin/env bash
# Renders every screen and panel of the game at the screen shapes of real
# phones and tablets into docs/screens/, one picture per screen and shape,
# named <screen>-<W>x<H>.png: the splash, the menu and each of its screens and
# popups, each vehicle in the carousel and in a run, each stage mid-run, the
# in-run popups, the pause panel, every stop panel and the house ad.
#
#   scripts/contact-sheet.sh                 # all screens at all shapes
#   scripts/contact-sheet.sh --only 'run-*'  # the screens whose name matches
#   scripts/contact-sheet.sh --sizes 2560x1080 --full /tmp/full
#
# Upright (720x1280), the game shows only the screen that asks to turn the
# phone, so only the splash, the menu and a run are rendered at that shape.
#
# Each picture is played to its state by the game itself, headless, through a
# script of presses (the same hit test as a finger) and, where a state needs
# progress a first run does not have (a bought stage, a full tuning screen),
# a store seeded with those values before the run. The pictures are drawn at
# the full size of the screen and stored scaled down (longest side --thumb,
# 560 px) in a reduced palette, so that the sheet stays a few megabytes; --full
# DIR keeps the full-size ones too. A screen whose state was not reached (a
# run that no longer crashes where it did, say) is named on stderr and the
# exit code is 1; its picture is still written.
#
# Needs a built game (build/ridgeline, or $RIDGELINE_BIN), sqlite3, python3
# and ImageMagick; the missing Debian packages are installed first.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${RIDGELINE_BIN:-$root/build/ridgeline}
out=$root/docs/screens
sizes=(1280x720 2400x1080 2560x1080 1024x768 720x1280)
only='*'
full=''
thumb=560
jobs=4

usage() {
  awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"
  echo
  echo "options: --only GLOB  --sizes 'WxH ...'  --out DIR  --full DIR  --thumb PX  --jobs N"
}

while [ $# -gt 0 ]; do
  case $1 in
    --only) only=$2; shift 2 ;;
    --sizes) read -r -a sizes <<<"$2"; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --full) full=$2; shift 2 ;;
    --thumb) thumb=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    *) echo "contact-sheet: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
done

"$root/scripts/install-deps.sh" sqlite3 imagemagick python3 >&2
if [ ! -x "$bin" ]; then
  echo "contact-sheet: no game at $bin (build it first, or set RIDGELINE_BIN)" >&2
  exit 2
fi
# Debian's own binary: a convert earlier on the PATH may be something else.
magick=$(command -v convert-im6.q16 || command -v convert)
mkdir -p "$out"
[ -n "$full" ] && mkdir -p "$full"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- the screens
# shot NAME SCENE FRAMES STORE SCRIPT EXPECT [GAME OPTIONS...]
#   STORE   key=value pairs stored before the run ("" for a first run)
#   SCRIPT  script lines separated by ';' ("" for none)
#   EXPECT  what the end state must show: a path that is showing, or
#           text:TEXT that some showing label reads ("" for nothing)
shots=()
shot() {
  local name=$1
  # shellcheck disable=SC2053  # a glob on purpose
  [[ $name == $only ]] || return 0
  local IFS=$'\x1f'
  shots+=("$*")
}

# Splash and menu.
shot splash Splash 240 "" "" "Canvas/ContinueButton"
shot menu MainMenu 60 "" "" "Canvas/HomeScreen/VehiclePanel"
vehicles=(jeep bike fwheel car1 car2)
for i in "${!vehicles[@]}"; do
  steps=""
  for ((k = 0; k < i; k++)); do steps+="$((30 + 8 * k)) click OnRightArrowClick;"; done
  shot "vehicle-${vehicles[$i]}" MainMenu $((60 + 8 * i)) "" "$steps" "Canvas/HomeScreen/VehiclePanel"
done
shot vehicle-buy MainMenu 90 "" "30 click OnRightArrowClick;45 click HighlightedLockClick" "Canvas/BuyPopup"
shot vehicle-refused MainMenu 110 "coins=0" \
  "30 click OnRightArrowClick;45 click HighlightedLockClick;70 click OnYesClick" "text:INSUFFICIENT BALANCE"
shot stages MainMenu 70 "" "30 click OnStagePress" "Canvas/HomeScreen/StagePanel"
shot stages-owned MainMenu 70 "desert=1 moon=1 snow=1 stage=moon" "30 click OnStagePress" \
  "Canvas/HomeScreen/StagePanel/MOON/Play"
shot stage-buy MainMenu 90 "" "30 click OnStagePress;45 click OnDesertFadeClick" "Canvas/StageBuyPopup"
shot stage-refused MainMenu 110 "diamonds=0" \
  "30 click OnStagePress;45 click OnDesertFadeClick;70 click OnPopupYesClick" "text:INSUFFICIENT BALANCE"
shot tuning MainMenu 80 "" "30 click OnTuningClick" "Canvas/TuningScreen"
shot tuning-levels MainMenu 80 "fuel=14 engine=6 wheel=1" "30 click OnTuningClick" "Canvas/TuningScreen"
shot settings MainMenu 80 "" "30 click OnSettingsClick" "Canvas/SettingsPanel"
shot settings-off MainMenu 80 "sound=0 music=0" "30 click OnSettingsClick" "Canvas/SettingsPanel/SoundOff"

# Each stage and each vehicle mid-run, as the autopilot drives them.
stages=(hills desert road moon terrain rocky snow)
for s in "${stages[@]}"; do
  shot "run-$s" Gameplay 420 "stage=$s $s=1" "" "HUD/AcceleratorPedal" --autopilot --seed 2
done
for v in "${vehicles[@]}"; do
  shot "run-vehicle-$v" Gameplay 300 "vehicle=$v $v=1" "" "HUD/AcceleratorPedal" --autopilot --seed 2
done

# The in-run popups: the level goal at the start, the high score past 10 m
# and its coins, the cleared goal past 200 m and its coins.
shot popup-level Gameplay 40 "" "" "text:LEVEL 1
REACH 200M"
shot popup-high-score Gameplay 185 "" "" "HUD/HighScorePopUp" --autopilot --seed 2
shot popup-high-score-coins Gameplay 270 "" "" "text:COINS +5000" --autopilot --seed 2
shot popup-level-cleared Gameplay 935 "" "" "text:LEVEL CLEARED!" --autopilot --seed 2
shot popup-level-coins Gameplay 1175 "" "" "text:COINS +10000" --autopilot --seed 2
shot pause Gameplay 90 "" "60 click OnPausePress" "HUD/PausePanel"

# The stops, after a drive, held at full throttle on the hills: the
# four-wheeler goes over at about 378 m, the race car runs dry at about 391 m.
gas="0 hold accelerator"
crasher="vehicle=fwheel fwheel=1"
shot crash-offer Gameplay 1440 "$crasher" "$gas" "text:WATCH AD TO REVIVE?"
shot crash-death Gameplay 1480 "$crasher" "$gas;1440 click OnWatchNo" "text:DEATH"
shot house-ad Gameplay 1520 "$crasher" "$gas;1440 click OnWatchYes" "HouseAd"
shot revive Gameplay 1600 "$crasher" "$gas;1440 click OnWatchYes;1540 ad watch" "HUD/RevivePanel"
racer="vehicle=car2 car2=1"
shot low-fuel-offer Gameplay 1300 "$racer" "$gas" "text:WATCH AD FOR MORE FUEL?"
shot low-fuel-death Gameplay 1340 "$racer" "$gas;1300 click OnWatchNo" "text:LOW FUEL"

# ---- playing them
# One picture: the store seeded, the game played headless at the size, the
# end state checked, the picture scaled into the sheet.
render() {
  local IFS=$'\x1f'
  # shellcheck disable=SC2206
  local f=($1)
  local size=$2
  local name=${f[0]} scene=${f[1]} frames=${f[2]} store=${f[3]} script=${f[4]} expect=${f[5]}
  local extra=("${f[@]:6}")
  IFS=$' \t\n'
  # Upright, the turn screen is what shows, whatever was played.
  if upright "$size"; then expect="TurnScreen/Card/Title"; fi
  local dir="$work/$name-$size"
  mkdir -p "$dir/data"
  if [ -n "$store" ]; then
    "$bin" --headless --data-dir "$dir/data" --scene MainMenu --frames 1 >/dev/null
    local sql="" kv k v
    for kv in $store; do
      k=${kv%%=*} v=${kv#*=}
      [[ $v =~ ^-?[0-9]+$ ]] || v="'$v'"
      sql+="UPDATE prefs SET value=$v WHERE key='$k';"
    done
    sqlite3 "$dir/data/prefs.sqlite3" "$sql"
  fi
  local args=(--headless --data-dir "$dir/data" --scene "$scene" --frames "$frames" --window "$size"
    --screenshot "$dir/shot.png" --report "$dir/report.json")
  if [ -n "$script" ]; then
    tr ';' '\n' <<<"$script" >"$dir/script.txt"
    args+=(--script "$dir/script.txt")
  fi
  # The same run at every shape: one seed unless the screen names its own.
  [[ " ${extra[*]} " == *" --seed "* ]] || args+=(--seed 1)
  [ ${#extra[@]} -gt 0 ] && args+=("${extra[@]}")
  local problem=""
  if ! "$bin" "${args[@]}" 2>"$dir/err.txt"; then problem="the game said: $(head -c 300 "$dir/err.txt")"; fi
  if [ -z "$problem" ] && [ -n "$expect" ]; then
    problem=$(python3 - "$dir/report.json" "$expect" <<'EOF'
import json, sys
report, want = json.load(open(sys.argv[1])), sys.argv[2]
showing = report["showing"]
if want.startswith("text:"):
    ok = any(e.get("text", "").rstrip("\n") == want[5:].rstrip("\n") for e in showing)
else:
    ok = any(e["path"] == want or e["path"].startswith(want + "/") for e in showing)
if not ok:
    print("expected %r on screen at frame %s" % (want, report["frames"]))
EOF
)
  fi
  if [ -f "$dir/shot.png" ]; then
    [ -n "$full" ] && cp "$dir/shot.png" "$full/$name-$size.png"
    "$magick" "$dir/shot.png" -resize "${thumb}x${thumb}" -dither None -colors 128 -strip \
      "PNG8:$out/$name-$size.png"
  else
    problem="no picture${problem:+; $problem}"
  fi
  if [ -n "$problem" ]; then
    echo "contact-sheet: $name at $size: $problem" >&2
    return 1
  fi
}

# Upright, every screen is the one that asks to turn the phone (and nothing
# can be pressed to reach a state): one picture per scene says so.
upright_shots=" splash menu run-hills "
upright() { local w=${1%x*} h=${1#*x}; [ "$h" -gt "$w" ]; }
wanted() { ! upright "$2" || [[ $upright_shots == *" $1 "* ]]; }

failed=0
running=0
for s in "${shots[@]}"; do
  for size in "${sizes[@]}"; do
    wanted "${s%%$'\x1f'*}" "$size" || continue
    render "$s" "$size" || touch "$work/failed" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait -n || true
      running=$((running - 1))
    fi
  done
done
wait
[ -f "$work/failed" ] && failed=1

# An index of the sheet, one row per screen.
if [ "$only" = '*' ]; then
  {
    echo "# Screens"
    echo
    echo "Made by \`scripts/contact-sheet.sh\`; every screen at every shape. Held upright, every"
    echo "screen of the game is the one that asks to turn the phone: one picture per scene shows it."
    echo
    printf '| screen |'
    for size in "${sizes[@]}"; do printf ' %s |' "$size"; done
    printf '\n| --- |'
    for _ in "${sizes[@]}"; do printf ' --- |'; done
    echo
    for s in "${shots[@]}"; do
      name=${s%%$'\x1f'*}
      printf '| %s |' "$name"
      for size in "${sizes[@]}"; do
        if wanted "$name" "$size"; then
          printf ' [%s](%s-%s.png) |' "$size" "$name" "$size"
        else
          printf ' (turn screen) |'
        fi
      done
      echo
    done
  } >"$out/index.md"
fi
count=$(find "$out" -name '*.png' | wc -l)
echo "contact-sheet: $count pictures in $out ($(du -sh "$out" | cut -f1))" >&2
exit $failed
