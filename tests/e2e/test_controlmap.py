#!/usr/bin/python3
"""A control map named with -C rebinds the pad: the real program, started
with the shipped WASD map, is driven by that map's keys through the title
menu to "Quit", while the default keys do nothing; a copy of the map with
a comment after its end, named relative to the folder the game is started
in, keeps its keys and says so on standard error, naming the file."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import B, DOWN, END_LINES, Game, GameSteps  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WASD_MAP = os.path.join(REPO, "maps", "wasd.ctl")

# With arguments, the command line is valid: both start lines say so.
START_LINES = ["Tarnik says: No errors detected.",
               "Tarnik says: No errors detected."]


class ControlMapFromTheCommandLine(GameSteps, unittest.TestCase):
    def setUp(self):
        self.make_work_folder()

    def test_wasd_keys_reach_quit_and_the_default_keys_do_nothing(self):
        with Game(args=["-C", WASD_MAP]) as game:
            game.wait_for_title()
            # On the default map these would select "Demo" and start it,
            # and nothing below would end the program.
            self.press(game, DOWN, B)
            self.press(game, "s", "s", "s")  # S is DOWN: "Demo", "Extras", "Quit"
            self.press(game, "j")  # J is B, the confirm button
            self.assertEqual(game.wait_exit(timeout=20), 0, game.output())
            self.assertEqual(game.lines(), START_LINES + END_LINES)

    def test_a_comment_after_the_end_keeps_the_maps_keys_and_is_reported(self):
        # The game reads it by its full path, the folder as the system names it.
        mine = os.path.join(os.path.realpath(self.work), "mine.ctl")
        with open(WASD_MAP) as shipped, open(mine, "w") as copy:
            copy.write(shipped.read() + "# my notes\n")
        with Game(args=["-C", "mine.ctl"], folder=self.work) as game:
            game.wait_for_title()
            self.press(game, "s", "s", "s")  # "Demo", "Extras", "Quit"
            self.press(game, "j")
            self.assertEqual(game.wait_exit(timeout=20), 0, game.output())
            self.assertEqual(game.lines(), START_LINES + END_LINES)
            report = ("Quintavel: control map %s: line 20 is not understood; the lines before it are used, "
                      "with the default keys." % mine)
            self.assertTrue(game.output().endswith("\n[standard error]\n" + report), game.output())


if __name__ == "__main__":
    unittest.main()
