#!/usr/bin/env bash
# Builds the control-map fuzzer with clang-14 (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for the given seconds (default
# 300) on fuzz/corpus/controlmap, which keeps what the run adds.
# Minimise the corpus before committing it:
#   fuzz/run.sh --merge
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTAVEL_FUZZ_BUILD_DIR:-$root/build-fuzz}
corpus=$root/fuzz/corpus/controlmap

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DQUINTAVEL_FUZZ=ON -DQUINTAVEL_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target ControlMapFuzz -j2 > /dev/null
fuzzer=$build/fuzz/ControlMapFuzz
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
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
  -dict="$root/fuzz/controlmap.dict" -print_final_stats=1 "$corpus"
