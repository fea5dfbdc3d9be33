#!/usr/bin/python3
"""The screens after a game under Xvfb, with real key presses on the default
map: a game that ends reaches the game-over screen, a name is entered there
and is in "scores.scr" once the program has ended; the title's "Hi-Scores"
and "Credits" show their screens and B or START bring the title back.

The game runs from a folder of its own that links the data, so the table
is written there. A game is ended on cue through the QUINTAVEL_END_GAME
hook ("frames,points"). Screens are told apart by their pixels.

Set QUINTAVEL_E2E_SHOTS to a folder to keep the screenshots."""
import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scorefile  # noqa: E402
from harness import Game, linked_data, read_rgb  # noqa: E402

START_LINES = ["Tarnik says: No command line args provided.",
               "Tarnik says: No errors detected."]
END_LINES = ["Tarnik says: Shutting Down.",
             "Tarnik says: Goodbye! ^_^"]

# Pad buttons on the default map.
START = "Return"
B = "Alt_L"
X = "space"
UP, DOWN = "Up", "Down"
MENU_HOLD = 0.25

SCREEN_TIMEOUT = 20


def is_orange(pixel):
    # "Game Over!" is orange (255, 128, 0); every frame is shown dimmed.
    red, green, blue = pixel
    return red > 120 and blue < 16 and abs(2 * green - red) < 16


def is_dark(pixel):
    return max(pixel) < 24


class Looks:
    """What a screenshot of the 320x240 window shows."""

    def __init__(self, path):
        width, height, self.rows = read_rgb(path)
        assert (width, height) == (320, 240), (width, height)

    def share_dark(self, x1, y1, x2, y2):
        pixels = [self.rows[y][x] for y in range(y1, y2) for x in range(x1, x2)]
        return sum(map(is_dark, pixels)) / len(pixels)

    def count(self, wanted, x1, y1, x2, y2):
        return sum(wanted(self.rows[y][x]) for y in range(y1, y2) for x in range(x1, x2))

    def title(self):
        # The title picture fills the screen.
        return self.share_dark(0, 0, 320, 240) < 0.3

    def name_entry(self):
        return self.count(is_orange, 0, 0, 320, 120) > 30

    def table(self):
        # Black with white rows, no heading of the name entry, no frame.
        return (not self.name_entry() and self.share_dark(0, 0, 320, 240) > 0.5
                and self.share_dark(0, 0, 4, 240) > 0.9)

    def credits(self):
        # The coloured frame around the screen and a dark left half.
        return self.share_dark(0, 0, 4, 240) < 0.1 and self.share_dark(10, 10, 150, 230) > 0.7


class AfterTheGame(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.work = linked_data(os.environ["QUINTAVEL_DATA_DIR"], folder.name)
        wanted = os.environ.get("QUINTAVEL_E2E_SHOTS")
        if wanted:
            os.makedirs(wanted, exist_ok=True)
            self.shots = wanted
        else:
            self.shots = tempfile.mkdtemp(dir=folder.name)

    def game(self, env=None):
        return Game(data_dir=self.work, env=env)

    def started(self, game):
        game.wait_for_window()
        game.wait_for_line(START_LINES[-1])
        time.sleep(0.5)

    def press(self, game, *keys):
        for key in keys:
            game.press(key, hold=MENU_HOLD)

    def shot(self, game, name):
        return game.screenshot(os.path.join(self.shots, name + ".png"), whole_screen=False)

    def wait_for(self, game, name, looks_right):
        """Takes screenshots until one looks right; returns its path."""
        deadline = time.monotonic() + SCREEN_TIMEOUT
        while True:
            path = self.shot(game, name)
            if looks_right(Looks(path)):
                return path
            if time.monotonic() > deadline or game.process.poll() is not None:
                self.fail("no %s screen within %ss; output:\n%s" % (name, SCREEN_TIMEOUT, game.output()))
            time.sleep(0.3)

    def assert_ended_cleanly(self, game):
        game.close()
        self.assertEqual(game.wait_exit(), 0, game.output())
        self.assertEqual(game.lines(), START_LINES + END_LINES)

    def read_table(self):
        with open(os.path.join(self.work, "scores.scr"), "rb") as table:
            return scorefile.read_table(table.read())

    def test_a_name_entered_after_a_game_is_in_the_table_file(self):
        with self.game(env={"QUINTAVEL_END_GAME": "20,500"}) as game:
            self.started(game)
            self.press(game, START, B)  # the creature page, then Strength
            self.wait_for(game, "name-entry-offered", Looks.name_entry)
            # The name entered last time ("AAA") is offered; X takes it back.
            self.press(game, X, X, X, UP, UP, B, DOWN, DOWN, B)
            self.wait_for(game, "name-entry", Looks.name_entry)
            self.press(game, UP, B)
            self.wait_for(game, "name-entry-ok", Looks.name_entry)
            self.press(game, B)  # confirms "CAB OK?"
            self.wait_for(game, "table-after-game", Looks.table)
            time.sleep(1)  # the name entry's trail fades
            self.wait_for(game, "table-after-game-settled", Looks.table)
            self.press(game, B)
            self.wait_for(game, "title-after-table", Looks.title)
            self.assert_ended_cleanly(game)

        names, scores, last_entry = self.read_table()
        self.assertEqual(names[0], "CAB")
        self.assertGreaterEqual(scores[0], 500)
        self.assertEqual(names[1:], ["AAA"] * 9)
        self.assertEqual(scores[1:], [0] * 9)
        self.assertEqual(last_entry, 0)

    def test_hi_scores_from_the_title_shows_the_table_and_returns(self):
        names = ["QVL", "ZAP", "CEO", "MOD", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA"]
        scores = [9000, 4500, 1200, 40, 0, 0, 0, 0, 0, 0]
        with open(os.path.join(self.work, "scores.scr"), "wb") as table:
            table.write(scorefile.write_table(names, scores, 2, 77))
        with self.game() as game:
            self.started(game)
            for leave in (B, START):
                self.press(game, DOWN, DOWN, B, B)  # Extras, Hi-Scores
                self.wait_for(game, "hiscores", Looks.table)
                self.press(game, UP, DOWN, X)  # nothing to enter
                self.wait_for(game, "hiscores-still", Looks.table)
                self.press(game, leave)
                self.wait_for(game, "title-after-hiscores", Looks.title)
            self.assert_ended_cleanly(game)
        self.assertEqual(self.read_table(), (names, scores, 2))

    def test_credits_from_the_title_show_and_start_returns(self):
        with self.game() as game:
            self.started(game)
            self.press(game, DOWN, DOWN, B, DOWN, B)  # Extras, Credits
            self.wait_for(game, "credits", Looks.credits)
            time.sleep(7)  # two more lines, a picture with the second
            self.wait_for(game, "credits-later", Looks.credits)
            self.press(game, START)
            self.wait_for(game, "title-after-credits", Looks.title)
            self.assert_ended_cleanly(game)


if __name__ == "__main__":
    unittest.main()
