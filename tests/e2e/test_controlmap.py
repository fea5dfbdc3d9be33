#!/usr/bin/python3
"""A control map named with -C rebinds the pad: the real program, started
with the shipped WASD map, is driven by that map's keys through the title
menu to "Quit", while the default keys do nothing."""
import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Game, linked_data  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WASD_MAP = os.path.join(REPO, "maps", "wasd.ctl")

# With arguments, the command line is valid: both start lines say so.
START_LINES = ["Tarnik says: No errors detected.",
               "Tarnik says: No errors detected."]
END_LINES = ["Tarnik says: Shutting Down.",
             "Tarnik says: Goodbye! ^_^"]

# Held for several frames, so that a slow frame on a busy machine cannot
# miss a press; the pad acts once per press however long it is held.
HOLD = 0.25


class ControlMapFromTheCommandLine(unittest.TestCase):
    def setUp(self):
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        self.work = linked_data(os.environ["QUINTAVEL_DATA_DIR"], work.name)

    def test_wasd_keys_reach_quit_and_the_default_keys_do_nothing(self):
        with Game(args=["-C", WASD_MAP], data_dir=self.work) as game:
            game.wait_for_window()
            game.wait_for_line(START_LINES[-1])
            time.sleep(0.5)
            # On the default map these would select "Demo" and start it,
            # and nothing below would end the program.
            game.press("Down", hold=HOLD)
            game.press("Alt_L", hold=HOLD)
            for _ in range(3):  # S is DOWN: "Demo", "Extras", "Quit"
                game.press("s", hold=HOLD)
            game.press("j", hold=HOLD)  # J is B, the confirm button
            self.assertEqual(game.wait_exit(timeout=20), 0, game.output())
            self.assertEqual(game.lines(), START_LINES + END_LINES)


if __name__ == "__main__":
    unittest.main()
