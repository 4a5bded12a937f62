#!/usr/bin/env bash
# Configures and builds one flavour: release (default), debug or sanitize.
# Usage: scripts/build.sh [release|debug|sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."

flavour="${1:-release}"
case "$flavour" in
  release)  args=(-DCMAKE_BUILD_TYPE=Release) ;;
  debug)    args=(-DCMAKE_BUILD_TYPE=Debug) ;;
  sanitize) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEADOW_SANITIZE=ON -DMEADOW_WERROR=ON) ;;
  *) echo "build: unknown flavour '$flavour' (release, debug, sanitize)" >&2; exit 2 ;;
esac

cmake -S . -B "build/$flavour" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${args[@]}"
cmake --build "build/$flavour"
