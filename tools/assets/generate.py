#!/usr/bin/python3
"""Quintavel asset generator: writes every data file of the game.

    /usr/bin/python3 tools/assets/generate.py [--data DIR] [--icons DIR]

Deterministic: fixed seeds and no time stamps, so every run writes the same
bytes. Needs Debian's python3-pil, python3-numpy, python3-fonttools and
vorbis-tools (see install-deps.sh).
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import audio     # noqa: E402
import emblems   # noqa: E402
import font      # noqa: E402
import playfield  # noqa: E402
import screens   # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data", default=os.path.join(ROOT, "data"))
    ap.add_argument("--icons", default=os.path.join(ROOT, "dist", "icons"))
    args = ap.parse_args()
    font.build_all(args.data)
    playfield.build(args.data)
    screens.build(args.data)
    emblems.build(args.data)
    emblems.build_icons(args.icons)
    audio.build(args.data)
    total = 0
    for d, _, files in os.walk(args.data):
        for f in files:
            if f.startswith("scores.scr"):
                continue
            total += os.path.getsize(os.path.join(d, f))
    print("data written: %d bytes" % total)


if __name__ == "__main__":
    main()
