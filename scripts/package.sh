#!/usr/bin/env bash
# Builds the Debian package of one flavour (release by default), checks it and runs it:
# desktop entry and AppStream metadata validated, lintian without errors, the package unpacked
# into a temporary root and its game run headless for 300 frames from there.
# Usage: scripts/package.sh [release|debug|sanitize]   (CI checks the sanitize build it made)
set -euo pipefail
cd "$(dirname "$0")/.."

flavour="${1:-release}"
build="build/$flavour"
[ -f "$build/build.ninja" ] || scripts/build.sh "$flavour"

# Debian keeps games in /usr/games; a plain `cmake --install` keeps bin/.
cmake "$build" -DMEADOW_INSTALL_BINDIR=games > /dev/null
cmake --build "$build"

desktop-file-validate packaging/*.desktop
appstreamcli validate --no-net packaging/*.metainfo.xml

rm -f "$build"/wobbly-meadow_*.deb
(cd "$build" && cpack -G DEB > /dev/null)
deb=$(ls "$build"/wobbly-meadow_*.deb)
echo "package: $deb ($(stat -c %s "$deb") bytes)"

# Errors fail the check; warnings are printed for a person to read.
lintian --tag-display-limit 0 "$deb" 2>/dev/null | tee "$build/lintian.txt" || true
if grep -q '^E:' "$build/lintian.txt"; then
  echo "package: lintian found errors" >&2
  exit 1
fi

root=$(mktemp -d)
prefs=$(mktemp -d)
trap 'rm -rf "$root" "$prefs"' EXIT
dpkg-deb -x "$deb" "$root"
SDL_AUDIODRIVER=dummy WM_PREFS_DIR="$prefs" "$root/usr/games/meadow" --headless --frames 300
echo "package: the unpacked game ran 300 frames"
