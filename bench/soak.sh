#!/usr/bin/env bash
# Soak of the demo: FRAMES frames (200,000 by default, about 1.9 hours of
# play), unpaced and headless, in the checked build that
# scripts/test-checked.sh also uses: Debug, so every assert runs, with
# AddressSanitizer (and LeakSanitizer) and UndefinedBehaviorSanitizer.
# Fails on a failed assert, any sanitizer report or leak; prints the
# progress, the largest population and the slowest frame (bench/SoakDemo.cpp).
# Its frame times are those of an unoptimised build: for the times players
# get, run the driver from a release build.
# Usage: bench/soak.sh [FRAMES] [SEED]      (run from anywhere)
#   QUINTAVEL_CHECKED_BUILD_DIR chooses the build folder (build-checked/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTAVEL_CHECKED_BUILD_DIR:-$root/build-checked}
frames=${1:-200000}
seed=${2:-1}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQUINTAVEL_SANITIZE=ON >/dev/null
cmake --build "$build" -j2 --target quintavel_soak >/dev/null

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
reports=$(mktemp)
trap 'rm -f "$reports"' EXIT
status=0
start=$(date +%s)
"$build/tests/quintavel_soak" "$frames" "$seed" 2>"$reports" || status=$?
echo "wall time: $(($(date +%s) - start)) s"
if [ "$status" -ne 0 ] || grep -qE "Sanitizer|runtime error" "$reports"; then
  echo "soak FAILED (exit status $status):"
  cat "$reports"
  exit 1
fi
echo "soak passed: no failed assert, no sanitizer report, no leak"
