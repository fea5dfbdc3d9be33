#!/usr/bin/env bash
# Installs what the game needs, builds the game alone (the test command
# builds the rest), and starts it; the game finds its data itself.
# Arguments go to the game as typed (-F full screen, -C control map).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --game
"$root/scripts/build.sh" --target quintavel
exec "${QUINTAVEL_BUILD_DIR:-$root/build}/quintavel" "$@"
