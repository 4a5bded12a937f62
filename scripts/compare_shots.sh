#!/usr/bin/env bash
# Pixel-by-pixel check that a change leaves the scenes looking the same: renders each scene at the
# four screen shapes with two builds of the game (same seed, same frame) and counts the pixels
# that differ. Exits 1 when any picture differs.
# Usage: scripts/compare_shots.sh OLD_MEADOW NEW_MEADOW DATA_DIR [SCENE...]
# (DATA_DIR: the build's resources/, which both games read, so only the code is compared)
# Environment: OLD_DATA, the old build's own resources when the resources changed too;
# INPUT, a scripted input file both runs play (touches move the characters); FRAMES (90).
set -euo pipefail
old="$1" new="$2" data="$3"
old_data="${OLD_DATA:-$data}"
frames="${FRAMES:-90}"
input=()
[ -n "${INPUT:-}" ] && input=(--input "$INPUT")
shift 3
scenes=("$@")
if [ ${#scenes[@]} -eq 0 ]; then
  for f in "$data"/scenes/*.json; do
    name="$(basename "$f" .json)"
    [ "$name" = physics_settings ] || scenes+=("$name")
  done
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for scene in "${scenes[@]}"; do
  for size in 1024x768 1280x720 2400x1080 2560x1080; do
    for side in old new; do
      bin="$old" dir="$old_data"
      [ "$side" = new ] && bin="$new" dir="$data"
      WM_PREFS_DIR="$work/prefs-$side" SDL_AUDIODRIVER=dummy "$bin" --headless --data "$dir" \
        --scene "$scene" --frames "$frames" --seed 3 --size "$size" "${input[@]}" \
        --screenshot "$work/$side.png" >/dev/null 2>&1 || true
    done
    if [ ! -f "$work/old.png" ] || [ ! -f "$work/new.png" ]; then
      echo "$scene $size: no picture"; status=1
    else
      differ=$(compare -metric AE "$work/old.png" "$work/new.png" null: 2>&1 || true)
      echo "$scene $size: $differ pixels differ"
      [ "$differ" = 0 ] || status=1
    fi
    rm -f "$work/old.png" "$work/new.png"
  done
done
exit $status
