#!/usr/bin/env bash
# The unit tests and a short soak of the demo in the checked build: Debug,
# so every assert runs, with AddressSanitizer (and LeakSanitizer) and
# UndefinedBehaviorSanitizer, in build-checked/. Any failed assert,
# sanitizer report or leak fails the run. The end-to-end tests are left to
# scripts/test.sh. Arguments go to ctest (e.g. -R ContactStep).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTAVEL_CHECKED_BUILD_DIR:-$root/build-checked}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQUINTAVEL_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target quintavel_tests quintavel_soak
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -L 'unit|soak' "$@"
