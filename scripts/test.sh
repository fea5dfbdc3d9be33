#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
# QUINTAVEL_PACKAGE_TEST=1 (or CI=true) adds the test that builds, installs
# and purges the Debian packages.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTAVEL_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" || status=$?
# The same condition as in tests/e2e/test_package.py.
if [ "${QUINTAVEL_PACKAGE_TEST:-}" != 1 ] && [ "${CI:-}" != true ]; then
  echo "Skipped the package test (e2e_package): it installs and purges the Debian packages." \
    "QUINTAVEL_PACKAGE_TEST=1 scripts/test.sh runs it."
fi
exit "$status"
