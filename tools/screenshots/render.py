#!/usr/bin/python3
"""Renders the README's screenshots from the real game under a private Xvfb.

    /usr/bin/python3 tools/screenshots/render.py [--build DIR] [--out DIR] [--grey FILE]

Five pictures go to the output folder (docs/ by default), each the game's
320x240 window doubled with sharp pixels into a 640x480 PNG:

    title.png        the title screen
    how-to-play.png  How to Play, its page of what each meal does to each kind
    play.png         the busiest of several moments of the demo
    name-entry.png   a name being entered after a game that reached the table
    hiscores.png     the table with that name in it

The game runs with an unscaled window (the e2e harness sets
SDL12COMPAT_WINDOW_SCALING=1), so a screenshot of its window is its own
picture; the doubling is done here, nearest neighbour. The name entry is
reached with the build of the game for the tests that ends its games on cue
(quintavel_ending_on_cue), as the e2e tests reach it, and a table of made-up
players is written first so that the table looks played. --grey FILE also
writes a grey copy of the play picture there, to check that the creature
kinds are told apart without colour; it is not one of the README's pictures.

scripts/screenshots.sh installs what is missing, builds both programs and
runs this.
"""
import argparse
import io
import os
import sys
import tempfile
import time

from PIL import Image, ImageOps

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import scorefile  # noqa: E402
from harness import (B, DOWN, ENDING_ON_CUE, RIGHT, START, UP, X, Game, GameSteps, Looks,  # noqa: E402
                     player_folders, players_data_folder)

NATIVE_SIZE = (320, 240)
SCALE = 2

# A table of made-up players; the game that ends on cue scores 500 or a
# little more and takes the seventh place.
TABLE_NAMES = ["ADA", "KIT", "BOB", "MEG", "RUE", "IVO", "LEN", "PIA", "OTT", "WES"]
TABLE_SCORES = [12400, 8650, 5200, 3100, 1800, 950, 420, 260, 120, 40]
TABLE_LAST_ENTRY = 3
TABLE_SEED = 41

# The demo's pond fills as its creatures split, and more of them live on
# after each plague: after a minute or two it is crowded. Of the moments
# sampled in this stretch, the one with the most creatures apart is kept.
PLAY_FIRST_SECONDS = 60
PLAY_LAST_SECONDS = 150
PLAY_EVERY_SECONDS = 3
# The pond is looked at below the score line.
SCORE_LINE_HEIGHT = 12
# A food is about 8 pixels across; smaller specks are a creature's edge
# showing past another.
SMALLEST_SHAPE = 24
# Right of the score line, only a banner's picture (or a creature swimming
# by) is drawn above its bottom.
BANNER_LEFT = 200
# The pond's water is dark blue; every creature and food is brighter.
WATER_BRIGHTEST = 80


class ShotFailed(RuntimeError):
    pass


class Shooter(GameSteps):
    """The menu steps the e2e tests use, taking their screenshots into a
    scratch folder."""

    def __init__(self, shots):
        self.shots = shots

    def fail(self, message):
        raise ShotFailed(message)


def crowding(path):
    """How good a picture of a crowded pond the screenshot is: first
    whether it is free of the plague's and the mutation's banners, whose
    picture shows in the top right corner and whose line is written over
    the creatures, then how many creatures and foods stand apart on the
    water, then how many pixels they cover."""
    picture = Image.open(path).convert("RGB")
    pixels = picture.load()
    banner = any(max(pixels[x, y]) > WATER_BRIGHTEST
                 for y in range(SCORE_LINE_HEIGHT) for x in range(BANNER_LEFT, picture.width))
    busy = {(x, y) for y in range(SCORE_LINE_HEIGHT, picture.height) for x in range(picture.width)
            if max(pixels[x, y]) > WATER_BRIGHTEST}
    return not banner, len(shapes(busy)), len(busy)


def shapes(points):
    """The sizes of the groups of touching points (diagonals touch too) that
    are large enough to be a creature or a food."""
    unseen = set(points)
    sizes = []
    while unseen:
        stack = [unseen.pop()]
        size = 0
        while stack:
            x, y = stack.pop()
            size += 1
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    neighbour = (x + dx, y + dy)
                    if neighbour in unseen:
                        unseen.remove(neighbour)
                        stack.append(neighbour)
        if size >= SMALLEST_SHAPE:
            sizes.append(size)
    return sizes


def write_table(player):
    folder = players_data_folder(player)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "scores.scr"), "wb") as table:
        table.write(scorefile.write_table(TABLE_NAMES, TABLE_SCORES, TABLE_LAST_ENTRY, TABLE_SEED))


def title_how_to_play_and_play(binary, shooter, player):
    """The title, How to Play's page of meals, then the busiest moment of
    the demo."""
    with Game(binary=binary, env=player_folders(player)) as game:
        game.wait_for_title()
        time.sleep(1)  # the title's creatures swim in
        title = shooter.wait_for(game, "title", Looks.title)
        shooter.press(game, DOWN, DOWN, B, DOWN, DOWN, DOWN, B, RIGHT)  # Extras, How to Play, its second page
        time.sleep(0.5)  # the side panels move on
        how_to_play = shooter.shot(game, "how-to-play")
        shooter.press(game, X, X)  # back to Extras, then to the main page
        shooter.press(game, DOWN, B)  # "Demo"
        started = time.monotonic()
        moments = []
        for second in range(PLAY_FIRST_SECONDS, PLAY_LAST_SECONDS + 1, PLAY_EVERY_SECONDS):
            time.sleep(max(0.0, started + second - time.monotonic()))
            path = shooter.shot(game, "play-%02d" % second)
            moments.append((crowding(path), path))
        return title, how_to_play, max(moments)[1]


def name_entry_and_table(ending_binary, shooter, player):
    """A game that ends on cue with a score for the table, the name ZED
    being entered, then the table with it."""
    with Game(binary=ending_binary, env=dict(player_folders(player), **ENDING_ON_CUE)) as game:
        game.wait_for_title()
        shooter.press(game, START, B)  # the creature page, then Strength
        shooter.wait_for(game, "name-entry-offered", Looks.name_entry)
        # The last name entered is offered; X takes its letters back. Z is
        # below A, E five above Z, D one below E.
        shooter.press(game, X, X, X, DOWN, B, UP, UP, UP, UP, UP, B, DOWN)
        time.sleep(0.5)
        entry = shooter.wait_for(game, "name-entry", Looks.name_entry)
        shooter.press(game, B, B)  # D, then "ZED OK?"
        shooter.wait_for(game, "table-shown", Looks.table)
        time.sleep(1.5)  # the name entry's trail fades
        table = shooter.wait_for(game, "table", Looks.table)
        return entry, table


def doubled(path):
    picture = Image.open(path).convert("RGB")
    if picture.size != NATIVE_SIZE:
        raise ShotFailed("%s is %dx%d, not the game's %dx%d" % ((path,) + picture.size + NATIVE_SIZE))
    return picture.resize((picture.width * SCALE, picture.height * SCALE), Image.NEAREST)


def exact_palette(picture):
    """The colour picture in palette mode when it has 256 colours or fewer,
    else None. Each pixel is looked up by its exact colour: PIL's own
    quantizing to a given palette matches colours by a coarser key and can
    swap near ones."""
    colours = picture.getcolors(256) if picture.mode == "RGB" else None
    if colours is None:
        return None
    index = {colour: number for number, (_, colour) in enumerate(colours)}
    indexed = Image.new("P", picture.size)
    indexed.putpalette([channel for _, colour in colours for channel in colour])
    indexed.putdata([index[pixel] for pixel in picture.getdata()])
    return indexed


def png_bytes(picture):
    """The smallest optimised PNG of the picture, in palette mode where that
    keeps every pixel."""
    candidates = [picture]
    indexed = exact_palette(picture)
    if indexed is not None:
        candidates.append(indexed)
    encoded = []
    for candidate in candidates:
        buffer = io.BytesIO()
        candidate.save(buffer, "PNG", optimize=True)
        encoded.append(buffer.getvalue())
    return min(encoded, key=len)


def save(picture, path):
    data = png_bytes(picture)
    with open(path, "wb") as out:
        out.write(data)
    print("%s: %dx%d, %d bytes" % (path, picture.width, picture.height, len(data)))


def main():
    parser = argparse.ArgumentParser(description="Renders the README's screenshots from the real game.")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"),
                        help="the CMake build folder with quintavel and tests/quintavel_ending_on_cue")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs"), help="where the PNGs go")
    parser.add_argument("--grey", metavar="FILE", help="also write a grey copy of the play picture here")
    options = parser.parse_args()
    binary = os.path.join(os.path.abspath(options.build), "quintavel")
    ending_binary = os.path.join(os.path.abspath(options.build), "tests", "quintavel_ending_on_cue")
    for program in (binary, ending_binary):
        if not os.access(program, os.X_OK):
            parser.error("%s is not built (scripts/screenshots.sh builds it)" % program)

    with tempfile.TemporaryDirectory(prefix="quintavel-shots-") as scratch:
        player = os.path.join(scratch, "player")
        shooter = Shooter(os.path.join(scratch, "shots"))
        os.makedirs(shooter.shots)
        write_table(player)
        title, how_to_play, play = title_how_to_play_and_play(binary, shooter, player)
        entry, table = name_entry_and_table(ending_binary, shooter, player)
        os.makedirs(options.out, exist_ok=True)
        pictures = {"title": title, "how-to-play": how_to_play, "play": play, "name-entry": entry,
                    "hiscores": table}
        for name, path in pictures.items():
            save(doubled(path), os.path.join(options.out, name + ".png"))
        if options.grey:
            save(ImageOps.grayscale(doubled(play)), options.grey)


if __name__ == "__main__":
    main()
