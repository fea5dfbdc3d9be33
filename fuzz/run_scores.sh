#!/usr/bin/env bash
# Builds the high-score file fuzzer with clang-14 (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs it for the given
# seconds (default 300) on fuzz/corpus/scores, which keeps what the run adds.
# Minimise the corpus before committing it:
#   fuzz/run_scores.sh --merge
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTAVEL_FUZZ_BUILD_DIR:-$root/build-fuzz}
corpus=$root/fuzz/corpus/scores

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DQUINTAVEL_FUZZ=ON -DQUINTAVEL_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target ScoreFileFuzz -j2 > /dev/null
fuzzer=$build/fuzz/ScoreFileFuzz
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

# The loader's line about a damaged file goes to standard output, which is
# closed (-close_fd_mask=1) so the run's report stays readable.
# The loader's files live in memory when /dev/shm exists: every save
# syncs its file to the disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
seconds=${1:-300}
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -close_fd_mask=1 \
  -print_final_stats=1 "$corpus"
