#!/usr/bin/python3
"""Instructions of chosen frames of the demo soak, split by phase.

Runs the release soak driver (build-bench/, see the README) under callgrind,
counting only the frames named, and prints for each frame the instructions
of the game's thread in each phase of the frame:

  input     StateMain::handleInput (the pad)
  timers    invincibility, the shared sprites' animation, the banners
  steering  choosing, moving and steering each creature (the creature pass
            less the contact step and the reactions to it)
  contacts  the contact step after every move: bites, deaths, splits
  events    the reactions to the contact step, the plague or mutation,
            the food and the filing of the creatures into quadrants
  drawing   StateMain::render and the flip

Instruction counts are the same on every run whatever else the machine does,
so they compare two versions of the code where CPU times on a busy machine
cannot. The audio thread is left out.

Usage: bench/profile_frames.py FRAME[,FRAME...] [SEED] [--keep DIR]
       bench/profile_frames.py --event [--keep DIR]
  The soak runs to the last frame named; frames are counted from 0, as the
  soak's own report names them. With --event, the timed frame of
  quintavel_bench_play's eventFrame instead (bites, deaths, a split and the
  plague at 1,000 creatures; update() and render() without the pad and the
  flip).
"""

import argparse
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Inclusive costs read from the profile, by callgrind_annotate's names.
FUNCTIONS = {
    "handleInput": "StateMain::handleInput()",
    "update": "StateMain::update()",
    "creaturePass": "StateMain::creaturePass()",
    "contactRun": "ContactStep::run(unsigned int const&)",
    "reactTo": "StateMain::reactTo(ContactStep::Event const&)",
    "populationEvents": "StateMain::populationEvents()",
    "foodAndFiling": "StateMain::foodAndFiling()",
    "render": "StateMain::render()",
    "forceBlit": "GFX::forceBlit()",
}

PHASES = ["input", "timers", "steering", "contacts", "events", "drawing"]


def find_program(given, candidates):
    if given:
        return given
    for candidate in candidates:
        path = os.path.join(ROOT, "build-bench", candidate)
        if os.path.exists(path):
            return path
    sys.exit("no " + os.path.basename(candidates[0]) + " in build-bench/: build it first (see the README)")


def inclusive_costs(dump):
    """Inclusive instructions of the functions above, from one dump."""
    listing = subprocess.run(
        ["callgrind_annotate", "--inclusive=yes", "--threshold=100", dump],
        check=True, capture_output=True, text=True).stdout
    costs = {key: 0 for key in FUNCTIONS}
    line_format = re.compile(r"^\s*([\d,]+)\s+(?:\([^)]*\)\s+)?\S*?:(.*?)(?: \[.*\])?$")
    for line in listing.splitlines():
        match = line_format.match(line)
        if not match:
            continue
        name = match.group(2).strip()
        for key, function in FUNCTIONS.items():
            if name == function:
                costs[key] = max(costs[key], int(match.group(1).replace(",", "")))
    return costs


def frame_of(dump):
    with open(dump, encoding="utf-8", errors="replace") as text:
        for line in text:
            match = re.match(r"desc: Trigger: Client Request: frame (\d+)", line)
            if match:
                return int(match.group(1))
            if line.startswith("events:"):
                break
    return None


def total_of(dump):
    with open(dump, encoding="utf-8", errors="replace") as text:
        for line in text:
            if line.startswith("summary:"):
                return int(line.split()[1])
    return 0


def phases(costs, total):
    pass_only = costs["creaturePass"] - costs["contactRun"] - costs["reactTo"]
    update_rest = costs["update"] - costs["creaturePass"] - costs["populationEvents"] - costs["foodAndFiling"]
    split = {
        "input": costs["handleInput"],
        "timers": update_rest,
        "steering": pass_only,
        "contacts": costs["contactRun"],
        "events": costs["reactTo"] + costs["populationEvents"] + costs["foodAndFiling"],
        "drawing": costs["render"] + costs["forceBlit"],
    }
    split["other"] = total - sum(split.values())
    return split


def print_row(values):
    print(" ".join(f"{v:>10}" for v in values))


def profile_soak(frames, seed, soak, folder, environment):
    command = ["valgrind", "--tool=callgrind", "--instr-atstart=no", "--separate-threads=yes",
               "--callgrind-out-file=" + os.path.join(folder, "callgrind.out"),
               soak, str(frames[-1] + 1), seed, "--count", ",".join(map(str, frames))]
    with open(os.path.join(folder, "soak.txt"), "w", encoding="utf-8") as log:
        subprocess.run(command, check=True, env=environment, stdout=log, stderr=subprocess.STDOUT)
    # With threads apart, each dump of the game's thread ends in -01.
    for dump in sorted(glob.glob(os.path.join(folder, "callgrind.out.*-01"))):
        frame = frame_of(dump)
        if frame is None:
            continue
        total = total_of(dump)
        split = phases(inclusive_costs(dump), total)
        print_row([frame, total] + [split[p] for p in PHASES + ["other"]])


def profile_event(bench, folder, environment):
    report = os.path.join(folder, "bench.json")
    command = ["valgrind", "--tool=callgrind", "--collect-atstart=no", "--separate-threads=yes",
               "--callgrind-out-file=" + os.path.join(folder, "callgrind.out"),
               bench, "--benchmark_filter=^eventFrame", "--benchmark_min_time=0",
               "--benchmark_out_format=json", "--benchmark_out=" + report]
    with open(os.path.join(folder, "bench.txt"), "w", encoding="utf-8") as log:
        subprocess.run(command, check=True, env=environment, stdout=log, stderr=subprocess.STDOUT)
    with open(report, encoding="utf-8") as text:
        iterations = json.load(text)["benchmarks"][0]["iterations"]
    dump = os.path.join(folder, "callgrind.out-01")
    total = total_of(dump)
    split = phases(inclusive_costs(dump), total)
    print_row(["event"] + [v // iterations for v in [total] + [split[p] for p in PHASES + ["other"]]])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("frames", nargs="?", help="frame numbers separated by commas")
    parser.add_argument("seed", nargs="?", default="1")
    parser.add_argument("--event", action="store_true", help="the event frame of quintavel_bench_play")
    parser.add_argument("--soak", help="the soak driver to run (a release build's)")
    parser.add_argument("--bench", help="the play bench to run (a release build's)")
    parser.add_argument("--keep", help="a folder to keep the callgrind dumps in")
    args = parser.parse_args()
    folder = args.keep or tempfile.mkdtemp(prefix="quintavel-profile-")
    os.makedirs(folder, exist_ok=True)
    environment = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    print_row(["frame", "total"] + PHASES + ["other"])
    if args.event:
        bench = find_program(args.bench, ["bench/quintavel_bench_play"])
        profile_event(bench, folder, environment)
    else:
        if not args.frames:
            parser.error("name the frames to count, or --event")
        try:
            frames = sorted({int(f) for f in args.frames.split(",")})
        except ValueError:
            sys.exit("frames are numbers separated by commas")
        soak = find_program(args.soak, ["tests/quintavel_soak", "bench/quintavel_soak"])
        profile_soak(frames, args.seed, soak, folder, environment)
    if args.keep:
        print("dumps kept in " + folder)
    else:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
