#!/usr/bin/env bash
# Configures and builds the engine, the game and the tests into build/.
# Extra arguments go to CMake's configure step (e.g. -DQUINTAVEL_SANITIZE=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTAVEL_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
