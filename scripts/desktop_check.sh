#!/usr/bin/env bash
# The desktop behaviour a parent sees, checked in a real window under Xvfb: a second launch
# brings the running window forward and stops; hiding the window pauses the game, showing it
# resumes. Usage: scripts/desktop_check.sh path/to/meadow   (ctest runs it)
set -euo pipefail
meadow="$(realpath "$1")"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

work=$(mktemp -d)
# The software renderer keeps system GL drivers (and their leaks) out of sanitizer runs.
export WM_PREFS_DIR="$work/prefs" WM_INSTANCE="wobbly-meadow-check-$$" SDL_AUDIODRIVER=dummy
export SDL_RENDER_DRIVER=software
# A window loads the desktop's own libraries (D-Bus, X11 modules), which keep their allocations
# to the end of the process; the game's own leaks are checked by the headless runs.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$WM_PREFS_DIR"
first_pid=""
cleanup() {
  [ -n "$first_pid" ] && kill "$first_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "desktop check: $*" >&2; echo "--- the game's log:" >&2; cat "$work/first.log" >&2; exit 1; }
wait_for() { # text, seconds
  for _ in $(seq $(( $2 * 10 ))); do
    grep -q "$1" "$work/first.log" && return 0
    sleep 0.1
  done
  fail "no '$1' in the game's log after $2 s"
}

"$meadow" --windowed --size 640x400 > "$work/first.log" 2>&1 &
first_pid=$!
wait_for "scene 'Menu' loaded" 30

# A second launch hands over and stops at once.
if ! timeout 20 "$meadow" --windowed > "$work/second.log" 2>&1; then
  cat "$work/second.log" >&2
  fail "the second launch did not stop cleanly"
fi
grep -q "already running" "$work/second.log" || fail "the second launch did not say why it stopped"
wait_for "brought this window to the front" 10
echo "desktop check: a second launch brought the first window forward and stopped"

window=$(xdotool search --sync --pid "$first_pid" --name "Wobbly Meadow" | head -1)
xdotool windowunmap "$window"
wait_for "game paused" 10
xdotool windowmap --sync "$window"
xdotool windowfocus "$window" # what a window manager does for a window coming back
wait_for "game resumed" 10
echo "desktop check: hiding the window paused the game, showing it resumed it"

kill -TERM "$first_pid"
wait "$first_pid" || fail "the game did not end cleanly on SIGTERM"
first_pid=""
echo "desktop check: passed"
