#!/usr/bin/env bash
# Installs what is missing, cross-builds the engine, the game and the tests
# for arm64 into build-arm64/ (or $QUINTAVEL_ARM64_BUILD_DIR), and runs every
# test that needs no X server under qemu-aarch64-static, headless. Extra
# arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTAVEL_ARM64_BUILD_DIR:-$root/build-arm64}

# The arm64 libraries come from Debian's multiarch, next to the native ones.
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo dpkg --add-architecture arm64
fi
# SDL_mixer's arm64 development package would remove the native one (see
# cmake/aarch64-linux-gnu/SDL_mixer.pc): its arm64 library comes alone, its
# header from the native package.
"$root/scripts/install-packages.sh" \
  cmake make pkg-config crossbuild-essential-arm64 qemu-user-static \
  libsdl1.2-compat-dev:arm64 libsdl-image1.2-dev:arm64 libsdl-ttf2.0-dev:arm64 \
  libsdl-mixer1.2:arm64 libsdl-mixer1.2-dev libsdl-gfx1.2-dev:arm64 libgtest-dev:arm64

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --label-exclude xserver "$@"
