#!/usr/bin/env bash
# Fails when a C++ file differs from what .clang-format makes of it, and names each such file.
# Changes nothing. Usage: scripts/check_format.sh [file...]   (default: every tracked C++ file)
# To fix a file: clang-format -i FILE
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2

formatter="${CLANG_FORMAT:-}"
if [ -z "$formatter" ]; then
    for candidate in clang-format-14 clang-format; do
        if command -v "$candidate" >/dev/null; then formatter="$candidate"; break; fi
    done
fi
if [ -z "$formatter" ]; then
    echo "check_format: clang-format is not installed (scripts/setup.sh installs it)" >&2
    exit 2
fi

if [ $# -gt 0 ]; then
    files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp' '*.cc')
else
    mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi

unformatted=0
for f in "${files[@]}"; do
    if ! "$formatter" --style=file --dry-run -Werror "$f" >/dev/null 2>&1; then
        echo "check_format: $f is not formatted (clang-format -i $f)" >&2
        unformatted=$((unformatted + 1))
    fi
done

if [ "$unformatted" -ne 0 ]; then
    echo "check_format: $unformatted of ${#files[@]} files differ from .clang-format" >&2
    exit 1
fi
echo "check_format: ${#files[@]} files match .clang-format"
