#!/usr/bin/env bash
# The handheld port's tests, with no device: builds the port's zip
# (scripts/package-handheld.sh into build-handheld/), checks its files
# (tests/handheld/test_port_zip.py), then installs it into a firmware-like
# arm64 root (Debian 12's glibc, SDL 2 and ALSA, nothing else) and plays it
# there under qemu-aarch64-static through its own launcher, with a stub of
# the port system's control folder and an SDL 2 virtual joystick
# (tests/handheld/test_firmware_root.py).
#
# The root is made with mmdebstrap and kept as a tarball in
# $QUINTAVEL_CACHE (default /var/cache/quintavel when run as root,
# ~/.cache/quintavel otherwise), outside the clone, so that later runs
# on the machine start from it; it is made again when missing, when it
# does not hold the packages asked for, or after a month, and a stale one
# is used when a new one cannot be made. Needs root (chroot, binfmt_misc).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-handheld
suite=bookworm
root_packages=(libc6 libsdl2-2.0-0 libasound2)
max_age_days=30
if [ "$(id -u)" -eq 0 ]; then
  cache=${QUINTAVEL_CACHE:-/var/cache/quintavel}
else
  cache=${QUINTAVEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quintavel}
fi
root_tar=$cache/firmware-root-$suite-arm64.tar
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

"$root/scripts/install-packages.sh" mmdebstrap arch-test qemu-user-static binfmt-support python3 python3-pil imagemagick

# The kernel runs arm64 programs through qemu, also inside a chroot (the
# registration's F flag opens the emulator once, outside the root).
enable_arm64_programs() {
  local binfmt=/proc/sys/fs/binfmt_misc
  mountpoint -q "$binfmt" || $sudo mount -t binfmt_misc binfmt_misc "$binfmt"
  if [ ! -e "$binfmt/qemu-aarch64" ]; then
    $sudo sh -c "cat /usr/lib/binfmt.d/qemu-aarch64.conf > $binfmt/register"
  fi
  [ "$(head -1 "$binfmt/qemu-aarch64")" = enabled ] || $sudo sh -c "echo 1 > $binfmt/qemu-aarch64"
}

# What the root was made of, kept inside it.
root_recipe() {
  echo "$suite arm64 essential ${root_packages[*]}"
}

root_is_usable() {
  [ -s "$root_tar" ] || return 1
  local recipe
  recipe=$(tar -xOf "$root_tar" ./etc/quintavel-root 2>/dev/null) || return 1
  [ "$recipe" = "$(root_recipe)" ]
}

make_root() {
  local made mirror
  # The Debian archive the machine's apt uses.
  mirror=$(apt-get indextargets --format '$(REPO_URI)' | grep -m1 '/debian/$' || echo http://deb.debian.org/debian/)
  made=$(mktemp -d)
  local include
  include=$(IFS=,; echo "${root_packages[*]}")
  if $sudo mmdebstrap --quiet --variant=essential --architectures=arm64 --include="$include" \
      --customize-hook="echo '$(root_recipe)' > \"\$1/etc/quintavel-root\"" \
      "$suite" "$made/root.tar" "deb $mirror $suite main" "deb $mirror $suite-updates main"; then
    $sudo mkdir -p "$cache"
    $sudo mv "$made/root.tar" "$root_tar"
    rm -rf "$made"
    return 0
  fi
  rm -rf "$made"
  return 1
}

firmware_root_tarball() {
  local fresh=""
  if root_is_usable && [ -z "$(find "$root_tar" -mtime +$max_age_days)" ]; then
    fresh=yes
  fi
  if [ -z "$fresh" ] && ! make_root; then
    if root_is_usable; then
      echo "test-handheld: the firmware-like root could not be made again; the one from $(date -r "$root_tar" +%F) is used" >&2
    else
      echo "test-handheld: the firmware-like root could not be made" >&2
      exit 1
    fi
  fi
}

enable_arm64_programs
"$root/scripts/package-handheld.sh" "$out"
firmware_root_tarball

# The virtual pad, built for arm64 with its C++ runtime inside, since the
# root has none.
pad=$out/test-pad/libquintavel_test_pad.so
mkdir -p "$(dirname "$pad")"
aarch64-linux-gnu-g++ -std=c++17 -O2 -shared -fPIC -I"$root" \
  -static-libstdc++ -static-libgcc -o "$pad" "$root/tests/e2e/pad/TestPad.cpp" -ldl

export QUINTAVEL_SOURCE_DIR=$root QUINTAVEL_PORT_ZIP=$out/quintavel.zip
export QUINTAVEL_FIRMWARE_ROOT_TAR=$root_tar QUINTAVEL_TEST_PAD_LIBRARY=$pad
status=0
/usr/bin/python3 "$root/tests/handheld/test_port_zip.py" || status=$?
${sudo:+$sudo --preserve-env} /usr/bin/python3 "$root/tests/handheld/test_firmware_root.py" || status=$?
exit "$status"
