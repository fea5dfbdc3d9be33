#!/usr/bin/env bash
# Builds the Debian packages quintavel and quintavel-data, checks them with
# lintian (no error, no warning) and prints the folder that holds them,
# build-deb/ or the folder given:
#
#     scripts/package-deb.sh [folder]
#
# Installs Debian's packaging tools and the build dependencies that
# debian/control names, then builds from a copy of the work tree (its
# tracked and new files, not the build folders), so the tree stays clean.
# DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES work as usual: nocheck skips
# the unit tests of the package build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build-deb}")

"$root/scripts/install-deps.sh" build-essential dpkg-dev lintian

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
work=$(mktemp -d "${TMPDIR:-/tmp}/quintavel-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree="$work/quintavel-$version"
mkdir "$tree"

# Copies the work tree's files into the folder.
copy_tree() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z --cached --others --exclude-standard) |
      while IFS= read -r -d '' file; do
        # Files deleted from the work tree are still in git's index.
        if [ -e "$root/$file" ] || [ -L "$root/$file" ]; then printf '%s\0' "$file"; fi
      done |
      tar -C "$root" --null --no-recursion -T - -cf - | tar -C "$1" -xf -
  else
    tar -C "$root" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$1" -xf -
  fi
}
copy_tree "$tree"

if ! (cd "$tree" && dpkg-checkbuilddeps >/dev/null 2>&1); then
  echo "Installing the build dependencies of debian/control"
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  profiles=${DEB_BUILD_PROFILES:-}
  $sudo apt-get -o DPkg::Lock::Timeout=600 build-dep -y -qq --no-install-recommends \
    ${profiles:+--build-profiles="${profiles// /,}"} "$tree"
fi

# The source package too, so that lintian also checks debian/ itself.
(cd "$work" && dpkg-source --build "quintavel-$version")
(cd "$tree" && dpkg-buildpackage -us -uc -b)

mkdir -p "$out"
rm -f "$out"/quintavel*_*.deb "$out"/quintavel_*.changes "$out"/quintavel_*.buildinfo \
  "$out"/quintavel_*.dsc "$out"/quintavel_*.tar.*
mv "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$work"/*.dsc "$work"/*.tar.* "$out"/

lintian --display-info --fail-on error,warning "$out/quintavel_${version}.dsc" "$out/quintavel_${version}_${arch}.changes"

echo "The packages are in $out"
