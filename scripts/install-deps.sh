#!/usr/bin/env bash
# Installs the Debian packages Quintavel needs to build, play and test,
# skipping those already present; with arguments, the packages they name
# instead. Safe to run any number of times.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev
  libgtest-dev
  xvfb xdotool x11-utils imagemagick python3 python3-xlib python3-pil openbox
  desktop-file-utils appstream man-db
)
[ $# -gt 0 ] && packages=("$@")
"$(dirname "$0")/install-packages.sh" "${packages[@]}"
