#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Every C++ file as .clang-format writes it: a quick check before the long build.
scripts/check_format.sh
scripts/build.sh sanitize
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Test runs of the game never touch the real preference folder.
WM_PREFS_DIR="$(mktemp -d)"
export WM_PREFS_DIR
trap 'rm -rf "$WM_PREFS_DIR"' EXIT
ctest --test-dir build/sanitize --output-on-failure -j "$(nproc)" --timeout 600
# The Debian package of the same build: validated, lintian-clean, unpacked and run.
scripts/package.sh sanitize
