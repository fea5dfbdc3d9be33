#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from its data
# folder. Arguments go to the game (-F full screen, -C control map).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# A control map's relative path means the folder the command was typed in.
. "$root/dist/control-map-paths.sh"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$root/data"
exec "${QUINTAVEL_BUILD_DIR:-$root/build}/quintavel" "$@"
