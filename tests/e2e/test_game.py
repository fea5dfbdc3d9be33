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
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import B, DOWN, RIGHT, START, UP, Game, GameSteps, is_dark, read_rgb  # noqa: E402

# The marker's ring pulses through these golds; the amoebas' pale nuclei
# and highlights are pinker, greener or pure white, so a small tolerance
# keeps them apart.
MARKER_GOLDS = [(255, 230, 160), (255, 245, 205), (255, 254, 232), (255, 216, 115), (255, 207, 88)]
TOLERANCE = 12


def is_marker_gold(pixel):
    return any(all(abs(channel - wanted) <= TOLERANCE for channel, wanted in zip(pixel, gold))
               for gold in MARKER_GOLDS)


ATTEMPTS = 3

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


def dark_share(path):
    """The share of (nearly) black pixels in a screenshot."""
    width, height, rows = read_rgb(path)
    return sum(is_dark(pixel) for row in rows for pixel in row) / (width * height)


class GameFromTheTitle(GameSteps, unittest.TestCase):
    def setUp(self):
        self.make_work_folder()

    def test_strength_then_the_pause_menu_back_to_the_title_and_quit(self):
        with Game() as game:
            game.wait_for_title()
            self.shot(game, "title")
            self.press(game, START)  # the creature page, Strength selected
            self.press(game, B)
            # Paused at once, before any creature can reach the player's.
            self.press(game, START)
            time.sleep(0.3)
            self.shot(game, "pause")
            # Only the pause menu turns DOWN and B into "Quit to Title", and
            # only the title's main page turns three DOWNs and B into "Quit":
            # the clean end shows that both were there.
            self.press(game, DOWN)
            self.press(game, B)
            time.sleep(0.3)
            self.shot(game, "title-again")
            self.assertIsNone(game.process.poll(), game.output())
            for _ in range(3):
                self.press(game, DOWN)
            self.press(game, B)
            self.assert_ended_cleanly(game)

    def test_the_arrow_keys_steer_the_players_creature(self):
        with Game() as game:
            game.wait_for_title()
            # The computer's creatures can bite the player's head off within
            # seconds; a lost game returns to the title, where a new one is
            # started.
            for attempt in range(ATTEMPTS):
                moves = self.steer(game, attempt)
                if moves is not None:
                    break
            self.assertIsNotNone(moves, "the player's creature was lost in every game")
            still, moved_right, moved_up = moves
            self.assertGreater(moved_right[0] - still[0], MIN_MOVE, moves)
            self.assertLess(moved_up[1] - moved_right[1], -MIN_MOVE, moves)
            # SIGTERM: a window-close request sent after key presses is at
            # times not seen by the program, a fault outside this test.
            game.terminate()
            self.assert_ended_cleanly(game)

    def steer(self, game, attempt):
        """Starts a game as Strength, holds RIGHT, then UP; the marker's
        centre before and after each, or None once the marker is gone."""
        self.press(game, START)
        self.press(game, B)
        time.sleep(0.3)
        centres = []
        for name, key in (("game", None), ("game-right", RIGHT), ("game-up", UP)):
            if key:
                game.press(key, hold=0.6)
            centre = marker_centre(self.shot(game, "%s-%d" % (name, attempt)))
            if centre is None:
                self.back_to_title(game, attempt)
                return None
            centres.append(centre)
        return centres

    def back_to_title(self, game, attempt):
        """A lost game ends on the dark game-over screen: B confirms the
        name it offers when the score made the table, B leaves the table."""
        for press in range(3):
            time.sleep(0.5)  # the game's last picture fades out
            if dark_share(self.shot(game, "after-loss-%d-%d" % (attempt, press))) < 0.3:
                return
            self.press(game, B)

    def test_the_demo_runs_until_quit_from_its_pause_menu(self):
        with Game() as game:
            game.wait_for_title()
            self.press(game, DOWN)  # "Demo"
            self.press(game, B)
            time.sleep(2.0)
            self.shot(game, "demo")
            self.assertIsNone(game.process.poll(), game.output())

            # The demo pauses like a game; "Quit Game" ends the program.
            self.press(game, START)
            time.sleep(0.3)
            self.shot(game, "demo-pause")
            self.press(game, DOWN)
            self.press(game, DOWN)
            self.press(game, B)
            self.assert_ended_cleanly(game)


if __name__ == "__main__":
    unittest.main()
