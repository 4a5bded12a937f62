#!/usr/bin/env bash
# Fails when an include crosses a layer:
# - SDL or Box2D headers outside platform/ (bench/ may include them: its baselines measure the
#   bare libraries; so may tests named sdl_*_test.cpp, which check an SDL back end against SDL);
# - a game header (anything but "platform/...") included from platform/;
# - a platform/**/detail/ header included from outside platform/ and bench/;
# - a Box2D name in a platform header outside a detail/ folder;
# - a cycle between source folders (platform/objects -> platform/scene -> platform/objects).
# Usage: scripts/check_layers.sh [repo root]
set -uo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2

sources() { # every C++ file under the given top folders
    for dir in "$@"; do
        [ -d "$dir" ] && find "$dir" -type f \( -name '*.cpp' -o -name '*.h' \) -not -path '*/build/*'
    done
}

GAME_DIRS=(core shell characters world services app game tests tools)
failed=0
report() { # report TITLE < grep lines
    local lines
    lines="$(cat)"
    if [ -n "$lines" ]; then
        echo "check_layers: $1" >&2
        echo "$lines" | sed 's/^/  /' >&2
        failed=1
    fi
}

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*'

mapfile -t game_files < <(sources "${GAME_DIRS[@]}")
mapfile -t platform_files < <(sources platform)
mapfile -t platform_headers < <(sources platform | grep '\.h$' | grep -v '/detail/')

if [ ${#platform_files[@]} -eq 0 ]; then
    echo "check_layers: no platform/ sources under $(pwd)" >&2
    exit 2
fi

line_re='^[^:]+:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*'
none=(/dev/null) # grep always gets a file, so an empty list never reads stdin

report "SDL and Box2D belong to platform/; use its classes instead" < <(
    grep -nE "${include_re}[<\"](SDL2?/|SDL[_.a-z]|box2d/)" "${game_files[@]}" "${none[@]}" |
        grep -vE '^tests/([^:]*/)?sdl_[a-z0-9_]*_test\.cpp:')
report "platform/ includes only platform headers (and libraries)" < <(
    grep -nE "${include_re}\"" "${platform_files[@]}" | grep -vE "${line_re}\"platform/"
    grep -nE "${include_re}<($(IFS='|'; echo "${GAME_DIRS[*]}"))/" "${platform_files[@]}")
report "platform/**/detail/ headers are the engine's own" < <(
    grep -nE "${include_re}[<\"]platform/.*/detail/" "${game_files[@]}" "${none[@]}")
report "Box2D types stay in .cpp files and platform/**/detail/ headers" < <(
    grep -nE "\bb2[A-Z][A-Za-z0-9_]*|${include_re}[<\"]box2d/" "${platform_headers[@]}" "${none[@]}")

# Folder graph: "platform/objects platform/scene" for every include from one into the other;
# tsort names the folders of a cycle.
edges="$(sources platform "${GAME_DIRS[@]}" | xargs grep -HoE "${include_re}\"[a-z_0-9]+/[a-z_0-9]+/" |
    sed -E 's#^([^/]+/[^/:]+)[^:]*:.*"([^/]+/[^/]+)/$#\1 \2#' |
    awk '$1 != $2 && $1 !~ /\.(cpp|h)$/' | sort -u)"
report "folders include each other (a cycle); move the shared piece down a layer" < <(
    echo "$edges" | tsort 2>&1 >/dev/null | grep -v 'input contains a loop' | sed 's/^tsort: //')

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "check_layers: ${#platform_files[@]} platform and ${#game_files[@]} other files keep their layers"
