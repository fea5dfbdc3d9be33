#!/usr/bin/env bash
# Measures the CPU share of the running game over a window of seconds, read
# from /proc/PID/stat (user + system clock ticks), headless by default.
# Usage: bench/idle_cpu.sh [BINARY] [SECONDS]   (run from anywhere)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/quintavel}
seconds=${2:-20}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

cd "$root/data"
"$binary" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 2 # let start-up finish before measuring

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
start=$(ticks)
sleep "$seconds"
end=$(ticks)
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
kill -TERM $pid
wait $pid || true
trap - EXIT

awk -v t=$((end - start)) -v hz="$hz" -v s="$seconds" -v kb="$peak_kb" \
  'BEGIN { printf "cpu: %.2f%% of one core over %d s (%d ticks at %d Hz); peak memory %.1f MB\n", 100 * t / hz / s, s, t, hz, kb / 1024 }'
