#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game, which finds its
# data itself. Arguments go to the game as typed (-F full screen,
# -C control map).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${QUINTAVEL_BUILD_DIR:-$root/build}/quintavel" "$@"
