#!/usr/bin/env bash
# Configures and builds into build/ (or $QUINTAVEL_BUILD_DIR): the engine,
# the game and the tests, or only the targets named with --target NAME.
# Other arguments go to CMake's configure step (e.g. -DQUINTAVEL_SANITIZE=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTAVEL_BUILD_DIR:-$root/build}
configure=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = --target ] && [ $# -ge 2 ]; then
    targets+=(--target "$2")
    shift 2
  else
    configure+=("$1")
    shift
  fi
done
cmake -S "$root" -B "$build" ${configure[@]+"${configure[@]}"} >/dev/null
cmake --build "$build" -j "$(nproc)" ${targets[@]+"${targets[@]}"}
