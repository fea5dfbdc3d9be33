#!/usr/bin/env bash
# Installs the Debian packages Quintavel needs to build, play and test,
# skipping those already present: with --game, only those to build and
# play the game; with other arguments, the packages they name instead.
# Safe to run any number of times.
set -euo pipefail

# GoogleTest is among them: the build's configuration has the tests'
# targets even when only the game is built.
game=(
  cmake g++ make pkg-config
  libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev
  libgtest-dev
)
tests=(
  xvfb xdotool x11-utils imagemagick python3 python3-xlib python3-pil openbox
  desktop-file-utils appstream man-db
)
if [ $# -eq 0 ]; then
  packages=("${game[@]}" "${tests[@]}")
elif [ "$1" = --game ]; then
  packages=("${game[@]}")
else
  packages=("$@")
fi
"$(dirname "$0")/install-packages.sh" "${packages[@]}"
