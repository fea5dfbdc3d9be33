#!/usr/bin/env bash
# Installs what is missing, builds the game and its build that ends games on
# cue, and renders the README's screenshots into docs/ from the real game
# under a private Xvfb. Arguments go to tools/screenshots/render.py (e.g.
# --grey /tmp/play-grey.png).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTAVEL_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target quintavel quintavel_ending_on_cue
exec /usr/bin/python3 "$root/tools/screenshots/render.py" --build "$build" "$@"
