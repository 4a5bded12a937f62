#!/usr/bin/env bash
# Renders scenes headless at the four screen shapes the game must look right on (4:3 tablet,
# 16:9 laptop, 20:9 phone, 21:9 monitor) and puts each scene's four pictures on one contact
# sheet, <out>/<Scene>.png. Look at them before and after every change to a scene.
#
# Usage: scripts/shots.sh [--frames N] [--input FILE] [--out DIR] [SCENE ...]
#   --frames N    frames to run before the picture (default 180, three seconds)
#   --input FILE  scripted touches to play first (see README, "Input files")
#   --out DIR     where the sheets go (default docs/shots)
#   SCENE         scene names (default: every scene in scenes/ but the engine demos)
set -euo pipefail
cd "$(dirname "$0")/.."

frames=180 input="" out="docs/shots" scenes=()
while [ $# -gt 0 ]; do
  case "$1" in
    --frames) frames="$2"; shift 2 ;;
    --input) input="$(realpath "$2")"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    -h|--help) sed -n 2,11p "$0"; exit 0 ;;
    *) scenes+=("$1"); shift ;;
  esac
done
if [ ${#scenes[@]} -eq 0 ]; then
  for f in scenes/*.json; do
    name=$(basename "$f" .json)
    case "$name" in Demo*|physics_settings) continue ;; esac
    scenes+=("$name")
  done
fi
command -v montage > /dev/null || { echo "shots: needs ImageMagick's montage (scripts/setup.sh installs it)" >&2; exit 2; }

[ -x build/release/meadow ] || scripts/build.sh release
cmake --build build/release > /dev/null

sizes=(1024x768 1280x720 2400x1080 2560x1080)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
for scene in "${scenes[@]}"; do
  pictures=()
  for size in "${sizes[@]}"; do
    args=(--headless --scene "$scene" --frames "$frames" --size "$size" --seed 1
          --screenshot "$work/$scene-$size.png")
    [ -n "$input" ] && args+=(--input "$input")
    SDL_AUDIODRIVER=dummy WM_PREFS_DIR="$work/prefs" build/release/meadow "${args[@]}" \
      > "$work/$scene-$size.log" 2>&1 || { cat "$work/$scene-$size.log" >&2; exit 1; }
    pictures+=("$work/$scene-$size.png")
  done
  # DejaVu comes with the packages the setup installs; ImageMagick's default font may not.
  montage -label '%t' -font DejaVu-Sans -pointsize 18 -geometry 560x315+4+4 -background '#2b2b2b' -fill white \
    -tile 2x "${pictures[@]}" +dither -colors 255 "PNG8:$out/$scene.png"
  echo "shots: $out/$scene.png"
done
