#!/usr/bin/python3
"""The whole game under Xvfb with real key presses on the default map: the
title, a game as Strength steered with the arrow keys, the pause menu, back
to the title, the demo, and the ways out.

Pixels are looked at in one place only: the player's marker, a gold ring
drawn over the head of the player's creature, is found in screenshots by a
tolerant colour search to tell which way the creature moved. Everything
else is judged by what the program prints and whether it runs.

Set QUINTAVEL_E2E_SHOTS to a folder to keep the screenshots."""
import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Game, read_rgb  # noqa: E402

START_LINES = ["Tarnik says: No command line args provided.",
               "Tarnik says: No errors detected."]
END_LINES = ["Tarnik says: Shutting Down.",
             "Tarnik says: Goodbye! ^_^"]

# Pad buttons on the default map.
START = "Return"
B = "Alt_L"
UP, DOWN, RIGHT = "Up", "Down", "Right"

# The marker's ring pulses through these golds; the amoebas' pale nuclei
# and highlights are pinker, greener or pure white, so a small tolerance
# keeps them apart.
MARKER_GOLDS = [(255, 230, 160), (255, 245, 205), (255, 254, 232), (255, 216, 115), (255, 207, 88)]
TOLERANCE = 12


def is_marker_gold(pixel):
    return any(all(abs(channel - wanted) <= TOLERANCE for channel, wanted in zip(pixel, gold))
               for gold in MARKER_GOLDS)


# Below the score line, which is white.
PLAYFIELD_TOP = 20
MIN_MARKER_PIXELS = 20
# About 29 frames a second at one pixel a frame: a second's hold moves the
# head far more than this.
MIN_MOVE = 10


def marker_centre(path):
    """The centre of the gold pixels in the playfield, or None."""
    width, height, rows = read_rgb(path)
    xs, ys = [], []
    for y in range(PLAYFIELD_TOP, height):
        row = rows[y]
        for x in range(width):
            if is_marker_gold(row[x]):
                xs.append(x)
                ys.append(y)
    if len(xs) < MIN_MARKER_PIXELS:
        return None
    return sum(xs) / len(xs), sum(ys) / len(ys)


class GameFromTheTitle(unittest.TestCase):
    def setUp(self):
        wanted = os.environ.get("QUINTAVEL_E2E_SHOTS")
        if wanted:
            os.makedirs(wanted, exist_ok=True)
            self.shots = wanted
        else:
            self._folder = tempfile.TemporaryDirectory()
            self.addCleanup(self._folder.cleanup)
            self.shots = self._folder.name

    def shot(self, game, name):
        return game.screenshot(os.path.join(self.shots, name + ".png"), whole_screen=False)

    def started(self, game):
        game.wait_for_window()
        game.wait_for_line(START_LINES[-1])
        time.sleep(0.5)

    def marker(self, game, name):
        centre = marker_centre(self.shot(game, name))
        self.assertIsNotNone(centre, "no player marker in %s; output:\n%s" % (name, game.output()))
        return centre

    def assert_ended_cleanly(self, game):
        self.assertEqual(game.wait_exit(), 0, game.output())
        self.assertEqual(game.lines(), START_LINES + END_LINES)

    def test_play_as_strength_steer_pause_and_quit_to_the_title(self):
        with Game() as game:
            self.started(game)
            self.shot(game, "title")

            game.press(START)  # the creature page, Strength selected
            game.press(B)
            time.sleep(0.5)
            still = self.marker(game, "game")

            game.press(RIGHT, hold=1.0)
            moved_right = self.marker(game, "game-right")
            self.assertGreater(moved_right[0] - still[0], MIN_MOVE, (still, moved_right))

            game.press(UP, hold=1.0)
            moved_up = self.marker(game, "game-up")
            self.assertLess(moved_up[1] - moved_right[1], -MIN_MOVE, (moved_right, moved_up))

            # Only the pause menu turns DOWN and B into "Quit to Title", and
            # only the title's main page turns three DOWNs and B into "Quit":
            # the clean end shows that both were there.
            game.press(START)
            time.sleep(0.3)
            self.shot(game, "pause")
            game.press(DOWN)
            game.press(B)
            time.sleep(0.5)
            self.shot(game, "title-again")
            self.assertIsNone(game.process.poll(), game.output())

            for _ in range(3):
                game.press(DOWN)
            game.press(B)
            self.assert_ended_cleanly(game)

    def test_the_demo_runs_until_quit_from_its_pause_menu(self):
        with Game() as game:
            self.started(game)
            game.press(DOWN)  # "Demo"
            game.press(B)
            time.sleep(2.0)
            self.shot(game, "demo")
            self.assertIsNone(game.process.poll(), game.output())

            # The demo pauses like a game; "Quit Game" ends the program.
            game.press(START)
            time.sleep(0.3)
            self.shot(game, "demo-pause")
            game.press(DOWN)
            game.press(DOWN)
            game.press(B)
            self.assert_ended_cleanly(game)


if __name__ == "__main__":
    unittest.main()
