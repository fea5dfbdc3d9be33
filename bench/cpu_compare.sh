#!/usr/bin/env bash
# CPU share of the running game at its paced rate against a bare SDL 1.2
# program that only fills and flips a 320x240 screen at the same frame
# pacing (bench/BareFlip.cpp).
#
# Both comparisons run the two programs side by side for the whole run and
# read the CPU time of all their threads (as the scheduler counts it) over
# the same three windows of SECONDS each, so that a change in the machine's
# load falls on both alike.
#
# Under Xvfb: on one X server, the game in its demo (entered from the title
# with xdotool) against the bare program without sound. The game's audio
# goes to SDL's dummy driver, whose mixing thread still runs.
#
# Headless (dummy video and audio): the real program on its title screen
# against the bare program playing the title's music through SDL_mixer,
# opened with the game's mixer settings. Then the demo run by the engine's
# own loop (quintavel_soak --paced) alone, with the peak resident memory
# (VmHWM).
#
# Recording: normal games run by the engine's loop at their paced rate, the
# pad pressed about twice a second (quintavel_soak --paced --game), against
# the same games unrecorded (--game-unrecorded), both running side by side
# for the whole run and measured over the same windows of SECONDS, three
# times, so that a machine busy with other work loads both alike.
#
# Usage: bench/cpu_compare.sh [SECONDS] [all|xvfb|headless|recording]
#   SECONDS: length of each window (20 by default); run from anywhere.
#   Builds into build-bench/ (QUINTAVEL_BENCH_BUILD_DIR to choose another).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTAVEL_BENCH_BUILD_DIR:-$root/build-bench}
seconds=${1:-20}
sections=${2:-all}
case $sections in all | xvfb | headless | recording) ;; *) echo "unknown section: $sections" >&2; exit 2 ;; esac
title_music=music/forbidden_water.mod

cmake -S "$root" -B "$build" -DQUINTAVEL_BENCHMARKS=ON -DQUINTAVEL_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target quintavel quintavel_bare_flip quintavel_soak >/dev/null
game=$build/quintavel
bare=$build/bench/quintavel_bare_flip
soak=$build/bench/quintavel_soak

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# Nanoseconds the process's threads have run on a CPU, as the scheduler
# counts them (the first field of each thread's schedstat). The user and
# system times in /proc/PID/stat are sampled at each clock tick instead, and
# for programs that run in short bursts a few times a frame they wander by
# a tenth from window to window.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%.0f", ns}'; }
now() { awk '{print $1}' /proc/uptime; }
# share T0 T1 S0 S1: CPU share of one core, as a percentage, for T1 - T0
# nanoseconds over the seconds from S0 to S1.
share() { awk -v t=$(($2 - $1)) -v a="$3" -v b="$4" 'BEGIN { printf "%.2f", 100 * t / 1e9 / (b - a) }'; }
# CPU share of one core used by PID over the seconds, as a percentage.
cpu_share() {
  local pid=$1 t0 s0 t1 s1
  t0=$(cpu_ns "$pid"); s0=$(now)
  sleep "$seconds"
  t1=$(cpu_ns "$pid"); s1=$(now)
  share "$t0" "$t1" "$s0" "$s1"
}
peak_mb() { awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }



# compare NAME PID OTHER OTHER_PID [TARGET]: three windows in which both
# programs are measured over the same seconds, so that the machine's load
# falls on both alike, then the means and their ratio (against the target,
# if there is one).
compare() {
  local name=$1 pid=$2 other=$3 other_pid=$4 target=${5:-} a0 b0 s0 a1 b1 s1 a b total=0 other_total=0
  for round in 1 2 3; do
    a0=$(cpu_ns "$pid"); b0=$(cpu_ns "$other_pid"); s0=$(now)
    sleep "$seconds"
    a1=$(cpu_ns "$pid"); b1=$(cpu_ns "$other_pid"); s1=$(now)
    a=$(share "$a0" "$a1" "$s0" "$s1")
    b=$(share "$b0" "$b1" "$s0" "$s1")
    echo "round $round: $name $a%, $other $b%"
    total=$(awk -v x="$total" -v y="$a" 'BEGIN { print x + y }')
    other_total=$(awk -v x="$other_total" -v y="$b" 'BEGIN { print x + y }')
  done
  awk -v n="$name" -v o="$other" -v a="$total" -v b="$other_total" -v t="$target" \
    'BEGIN { printf "mean: %s %.2f%%, %s %.2f%% of one core; %s / %s = %.2f%s\n", n, a / 3, o, b / 3, n, o,
             (b > 0 ? a / b : 0), (t == "" ? "" : " (target at most " t ")") }'
}

if [ "$sections" = all ] || [ "$sections" = xvfb ]; then
  echo "== under Xvfb: the demo against the bare program, ${seconds} s windows =="
  display=""
  for n in $(seq 70 99); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  pids+=("$xvfb_pid")
  export DISPLAY=$display
  # Both programs get the same unscaled 320x240 window (the game would
  # otherwise enlarge its window to fit the screen), unless the caller chose
  # a factor for both.
  export SDL12COMPAT_WINDOW_SCALING=${SDL12COMPAT_WINDOW_SCALING:-1}
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

  (cd "$root/data" && SDL_AUDIODRIVER=dummy exec "$game" >/dev/null 2>&1) &
  game_pid=$!
  pids+=("$game_pid")
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Quintavel' | head -1)
  press() { xdotool windowfocus --sync "$window"; xdotool keydown "$1"; sleep 0.25; xdotool keyup "$1"; sleep 0.2; }
  press Down   # "Demo"
  press Alt_L  # B: confirm
  "$bare" >/dev/null 2>&1 &
  bare_pid=$!
  pids+=("$bare_pid")
  sleep 2
  compare game "$game_pid" bare "$bare_pid" 1.5
  kill "$game_pid" "$bare_pid" "$xvfb_pid" 2>/dev/null || true
  wait "$game_pid" "$bare_pid" "$xvfb_pid" 2>/dev/null || true
fi

if [ "$sections" = all ] || [ "$sections" = headless ]; then
  echo "== headless (dummy video and audio), ${seconds} s windows =="
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  # No window is shown: neither program scales its picture.
  export SDL12COMPAT_WINDOW_SCALING=${SDL12COMPAT_WINDOW_SCALING:-1}
  (cd "$root/data" && exec "$game" >/dev/null 2>&1) &
  title_pid=$!
  pids+=("$title_pid")
  (cd "$root/data" && exec "$bare" --music "$title_music" >/dev/null 2>&1) &
  bare_pid=$!
  pids+=("$bare_pid")
  sleep 2
  compare title "$title_pid" bare "$bare_pid" 1.1
  echo "title screen peak memory $(peak_mb "$title_pid") MB (target: under 40 MB)"
  kill "$title_pid" "$bare_pid" 2>/dev/null || true
  wait "$title_pid" "$bare_pid" 2>/dev/null || true

  "$soak" --paced $((seconds + 4)) >/dev/null 2>&1 &
  demo_pid=$!
  pids+=("$demo_pid")
  sleep 2
  share=$(cpu_share "$demo_pid")
  echo "demo:         $share% of one core, peak memory $(peak_mb "$demo_pid") MB (targets: under 2%, under 40 MB)"
  wait "$demo_pid" 2>/dev/null || true
fi

if [ "$sections" = all ] || [ "$sections" = recording ]; then
  echo "== recording: normal games recorded and unrecorded, side by side, ${seconds} s windows =="
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  players=$(mktemp -d)
  XDG_DATA_HOME=$players/recorded "$soak" --paced $((3 * seconds + 6)) --game >/dev/null 2>&1 &
  recorded_pid=$!
  XDG_DATA_HOME=$players/unrecorded "$soak" --paced $((3 * seconds + 6)) --game-unrecorded >/dev/null 2>&1 &
  unrecorded_pid=$!
  pids+=("$recorded_pid" "$unrecorded_pid")
  sleep 2
  compare recorded "$recorded_pid" unrecorded "$unrecorded_pid"
  echo "peak memory: recorded $(peak_mb "$recorded_pid") MB, unrecorded $(peak_mb "$unrecorded_pid") MB"
  wait "$recorded_pid" "$unrecorded_pid" 2>/dev/null || true
  kept() { find "$players/$1" -name '*.rpl' -printf '%s bytes\n' 2>/dev/null | tr '\n' ' '; }
  echo "replays kept: recorded: $(kept recorded); unrecorded: $(kept unrecorded)"
  rm -rf "$players"
fi
