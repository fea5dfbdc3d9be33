#!/usr/bin/env bash
# Measures the CPU share and peak memory of the running game on its first
# screen over a window of seconds: user + system time of all its threads
# from /proc/PID/stat, the peak resident size from /proc/PID/status.
# Headless by default (dummy video and audio drivers).
# Usage: bench/idle_cpu.sh [BINARY] [SECONDS]   (run from anywhere)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$root/build/quintavel}")
seconds=${2:-20}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

cd "$root/data"
"$binary" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 2 # let start-up finish before measuring
if ! kill -0 $pid 2>/dev/null; then
  echo "the game ended during start-up" >&2
  exit 1
fi

# utime and stime are fields 14 and 15; counting starts after the ")" that
# closes the command name, which may hold spaces.
ticks_of() { sed 's/.*) //' "$1" | awk '{print $12 + $13}'; }
ticks() { ticks_of "/proc/$pid/stat"; }
# One line per thread: id, name, ticks.
thread_ticks() {
  for task in "/proc/$pid"/task/*; do
    echo "$(basename "$task") $(tr -d ' ' <"$task/comm") $(ticks_of "$task/stat")"
  done
}
uptime() { awk '{print $1}' /proc/uptime; }
hz=$(getconf CLK_TCK)
start_threads=$(thread_ticks)
start_ticks=$(ticks)
start_time=$(uptime)
sleep "$seconds"
end_ticks=$(ticks)
end_time=$(uptime)
end_threads=$(thread_ticks)
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
kill -TERM $pid
wait $pid || true
trap - EXIT

awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v s0="$start_time" -v s1="$end_time" -v kb="$peak_kb" \
  'BEGIN { printf "cpu: %.2f%% of one core over %.1f s (%d ticks at %d Hz); peak memory %.1f MB\n",
           100 * t / hz / (s1 - s0), s1 - s0, t, hz, kb / 1024 }'
# The same per thread (threads that lived through the whole window).
join <(sort <<<"$start_threads") <(sort <<<"$end_threads") |
  awk -v hz="$hz" -v s0="$start_time" -v s1="$end_time" \
    '{ printf "  thread %-14s %.2f%%\n", $2, 100 * ($5 - $3) / hz / (s1 - s0) }'
