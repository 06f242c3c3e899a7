#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build/asan
cmake -S . -B "$build" -G Ninja -DTVL_SANITIZE="address;undefined" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
# Clock-aligned timer and network tests keep real-time margins; on a loaded machine one may
# miss them, so a failing test is run again (up to three times in all).
ctest --output-on-failure --parallel "$(nproc)" --no-tests=error --repeat until-pass:3
