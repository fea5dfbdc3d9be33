#!/usr/bin/python3
"""The whole game under Xvfb with real key presses on the default map: the
title, a game as Strength steered with the arrow keys, the pause menu, back
to the title, the demo, and the ways out.

The player's marker, a gold ring drawn over the head of the player's
creature, is found in screenshots by a tolerant colour search to tell which
way the creature moved; each screen is waited for by what it shows (the
title, the play field's score line, the pause menu). Everything else is
judged by what the program prints and whether it runs.

Set QUINTAVEL_E2E_SHOTS to a folder to keep the screenshots."""
import itertools
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import B, DOWN, RIGHT, START, UP, Game, GameSteps, Looks, read_rgb  # noqa: E402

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
# How long a turn may take to show: on a busy machine frames and
# screenshots come late, while the creature keeps its old course.
TURN_SECONDS = 10
# The playfield's size, across which a creature wraps.
FIELD = (320, 240)


def marker_centre(path):
    """The centre of the gold pixels in the playfield, or None."""
    _, _, rows = read_rgb(path)
    return marker_centre_in(rows)


def marker_centre_in(rows):
    """marker_centre of a picture's rows."""
    width, height = len(rows[0]), len(rows)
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


def shows_marker(looks):
    return marker_centre_in(looks.rows) is not None


def moved(before, after, axis):
    """How far the marker went along the axis (0 across, 1 down), the
    short way round the playfield."""
    size = FIELD[axis]
    return (after[axis] - before[axis] + size / 2) % size - size / 2


def course(steps, game, name, start, axis, sign):
    """The marker's centre once it has gone more than MIN_MOVE from start
    along the axis in the sign's direction, or after TURN_SECONDS; None
    once it is gone. steps is the test (GameSteps)."""
    deadline = time.monotonic() + TURN_SECONDS
    for look in itertools.count():
        centre = marker_centre(steps.shot(game, "%s-%d" % (name, look)))
        if centre is None or sign * moved(start, centre, axis) > MIN_MOVE or time.monotonic() > deadline:
            return centre


def screen_after_a_game(looks):
    """Which of the screens a lost game leads through shows, or None."""
    for kind in ("title", "name_entry", "table"):
        if getattr(looks, kind)():
            return kind
    return None


def back_to_title(steps, game, name, press_b):
    """After a lost game: the dark game-over screen's name entry, when the
    score made the table, and the table each take a B (press_b); returns
    once the title shows. Each B waits for the screen it leads to, so that
    none reaches the title."""
    left = None
    for press in range(3):
        shown = steps.wait_for(game, "%s-%d" % (name, press),
                               lambda looks: screen_after_a_game(looks) not in (None, left))
        left = screen_after_a_game(Looks(shown))
        if left == "title":
            return
        press_b()
    steps.wait_for(game, name + "-title", Looks.title)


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
            self.wait_for(game, "pause", Looks.pause_menu)
            # Only the pause menu turns DOWN and B into "Quit to Title", and
            # only the title's main page turns three DOWNs and B into "Quit":
            # the clean end shows that both were there.
            self.press(game, DOWN)
            self.press(game, B)
            self.wait_for(game, "title-again", Looks.title)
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
        centres = [marker_centre(self.wait_for(game, "game-%d" % attempt, shows_marker))]
        for name, key, axis, sign in (("game-right", RIGHT, 0, 1), ("game-up", UP, 1, -1)):
            game.press(key, hold=0.6)
            centre = course(self, game, "%s-%d" % (name, attempt), centres[-1], axis, sign)
            if centre is None:
                back_to_title(self, game, "after-loss-%d" % attempt, lambda: self.press(game, B))
                return None
            centres.append(centre)
        return centres

    def test_the_demo_runs_until_quit_from_its_pause_menu(self):
        with Game() as game:
            game.wait_for_title()
            self.press(game, DOWN)  # "Demo"
            self.press(game, B)
            self.wait_for(game, "demo", Looks.play)
            self.assertIsNone(game.process.poll(), game.output())

            # The demo pauses like a game; "Quit Game" ends the program.
            self.press(game, START)
            self.wait_for(game, "demo-pause", Looks.pause_menu)
            self.press(game, DOWN)
            self.press(game, DOWN)
            self.press(game, B)
            self.assert_ended_cleanly(game)


if __name__ == "__main__":
    unittest.main()
