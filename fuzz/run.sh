#!/usr/bin/env bash
# Builds a fuzzer with clang-14 (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for the given seconds (default
# 300) on its corpus, fuzz/corpus/<target>, which keeps what the run adds.
#   fuzz/run.sh [controlmap|scores|replay] [seconds]
# The target is controlmap unless named. Minimise a corpus before
# committing it:
#   fuzz/run.sh [controlmap|scores|replay] --merge
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTAVEL_FUZZ_BUILD_DIR:-$root/build-fuzz}

target=controlmap
case "${1:-}" in
  controlmap | scores | replay)
    target=$1
    shift
    ;;
esac
case "$target" in
  controlmap)
    fuzz_target=ControlMapFuzz
    options=(-max_len=8192 -dict="$root/fuzz/controlmap.dict")
    ;;
  scores)
    fuzz_target=ScoreFileFuzz
    # The loader's line about a damaged file goes to standard output, which
    # is closed (-close_fd_mask=1) so the run's report stays readable.
    options=(-max_len=4096 -close_fd_mask=1)
    # The loader's files live in memory when /dev/shm exists: every save
    # syncs its file to the disk.
    if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ]; then
      export TMPDIR=/dev/shm
    fi
    ;;
  replay)
    fuzz_target=ReplayFileFuzz
    options=(-max_len=65536)
    ;;
esac
corpus=$root/fuzz/corpus/$target

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DQUINTAVEL_FUZZ=ON -DQUINTAVEL_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target "$fuzz_target" -j2 > /dev/null
fuzzer=$build/fuzz/$fuzz_target
cd "$build"

# The named seeds stay; of the files the runs added (named by their hash)
# only those that bring coverage the others lack are kept.
if [ "${1:-}" = "--merge" ]; then
  merged=$(mktemp -d)
  find "$corpus" -maxdepth 1 -type f -regextype posix-extended ! -regex '.*/[0-9a-f]{40}' -exec cp {} "$merged"/ \;
  "$fuzzer" -merge=1 "$merged" "$corpus"
  find "$corpus" -maxdepth 1 -type f -delete
  cp "$merged"/* "$corpus"/
  rm -rf "$merged"
  exit 0
fi

seconds=${1:-300}
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${options[@]}" \
  -print_final_stats=1 "$corpus"
