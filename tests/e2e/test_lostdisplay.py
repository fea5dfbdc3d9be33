#!/usr/bin/python3
"""The X server going away under the running game, as when the player logs
out: on the title, on the Options page after a change, in a game, and on
the game-over screen right after a name was entered. The game ends promptly
with its own status, never by a signal (Xlib's own handler used to end it
in a crash), says why in one line on standard error, and keeps what the
player would lose: a name entered is in the player's table file, a volume
changed is in settings.ini, and the game in play is replays/last.rpl, which
--verify then plays to the same score.

A game is ended on cue by the test-only build of the game that
QUINTAVEL_ENDING_BINARY names. Set QUINTAVEL_E2E_SHOTS to a folder to keep
the screenshots."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (B, DOWN, ENDING_BINARY_VARIABLE, ENDING_ON_CUE, ENDING_POINTS, START, START_LINES,  # noqa: E402
                     Game, GameSteps, player_folders, players_data_folder, read_score_table)
from test_game import shows_marker  # noqa: E402

# The game's status when its display is lost (sysexits' EX_UNAVAILABLE).
DISPLAY_LOST_STATUS = 69
# How long the game may take to end once the X server is gone. It ends at
# its next pass of the loop, 50 ms at most apart; a busy machine can delay
# that by seconds, and a game that waits for a display that never answers
# would not end at all.
PROMPTLY = 30
VERIFY_SECONDS = 120
LEFT = "Left"


def verify(replay):
    """--verify of the replay, headless: (status, standard output, standard error)."""
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER")}
    result = subprocess.run([os.environ["QUINTAVEL_BINARY"], "--verify", replay], env=environment,
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=VERIFY_SECONDS, check=False)
    return result.returncode, result.stdout.decode(errors="replace"), result.stderr.decode(errors="replace")


class DisplayLost(GameSteps, unittest.TestCase):
    def setUp(self):
        self.make_work_folder()
        self.player_folder = players_data_folder(self.work)

    def game(self, binary=None, env=None):
        return Game(binary=binary, env=dict(player_folders(self.work), **(env or {})))

    def assert_ends_when_the_display_goes(self, game):
        game.stop_display()
        status = game.wait_exit(timeout=PROMPTLY)
        self.assertEqual(status, DISPLAY_LOST_STATUS, game.output())  # a signal's is negative here
        # Nothing of the normal end runs: no shutdown lines, and one line
        # that says why instead of Xlib's.
        self.assertEqual(game.lines(), START_LINES)
        self.assertEqual(game.errors(), [
            'Quintavel: the connection to the X display "%s" was lost; the program ends with status %d.'
            % (game.display, DISPLAY_LOST_STATUS)])

    def test_on_the_title(self):
        with self.game() as game:
            game.wait_for_title()
            self.assert_ends_when_the_display_goes(game)

    def test_on_the_options_page_after_a_change(self):
        with self.game() as game:
            game.wait_for_title()
            self.press(game, DOWN, DOWN, B)  # Extras
            self.press(game, DOWN, DOWN, DOWN, B)  # Options, on Music
            self.press(game, LEFT, LEFT)  # music 10 to 8, kept when the page is left
            self.shot(game, "options-music-8")
            self.assert_ends_when_the_display_goes(game)

        with open(os.path.join(self.work, "config", "quintavel", "settings.ini")) as settings:
            self.assertEqual(settings.read(), "music=8\nsounds=10\nfullscreen=0\nscaling=whole\n")

    def test_in_a_game(self):
        with self.game() as game:
            game.wait_for_title()
            self.press(game, START, B)  # the creature page, then Strength
            self.wait_for(game, "game", shows_marker)
            self.assert_ends_when_the_display_goes(game)

        last = os.path.join(self.player_folder, "replays", "last.rpl")
        with open(last, "rb") as replay:
            header = replay.read(8)
        self.assertEqual(header[7], 5, "the ending is \"display lost\"")
        status, out, err = verify(last)
        self.assertEqual(status, 0, out + err)
        self.assertRegex(out, r"^%s: recorded score (\d+), replayed score \1; they agree\n$" % last)
        self.assertEqual(err, "")

    def test_on_the_game_over_screen_right_after_a_name_was_entered(self):
        with self.game(binary=os.environ[ENDING_BINARY_VARIABLE], env=ENDING_ON_CUE) as game:
            game.wait_for_title()
            self.enter_cab(game)
            self.assert_ends_when_the_display_goes(game)

        names, scores, last_entry = read_score_table(self.player_folder)
        self.assertEqual(names[0], "CAB")
        self.assertGreaterEqual(scores[0], ENDING_POINTS)
        self.assertEqual(last_entry, 0)


if __name__ == "__main__":
    unittest.main()
