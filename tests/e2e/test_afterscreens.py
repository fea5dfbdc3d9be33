#!/usr/bin/python3
"""The screens after a game under Xvfb, with real key presses on the default
map: a game that ends reaches the game-over screen, a name is entered there
and is in "scores.scr" once the program has ended; the title's "Hi-Scores"
and "Credits" show their screens and B or START bring the title back.

The player's folders are in a folder of the test's own, so the table is
written there. A game is ended on cue by the test-only build of the
game that QUINTAVEL_ENDING_BINARY names. Screens are told apart by their pixels.

Set QUINTAVEL_E2E_SHOTS to a folder to keep the screenshots."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scorefile  # noqa: E402
from harness import (B, DOWN, ENDING_BINARY_VARIABLE, ENDING_ON_CUE, ENDING_POINTS, START, UP, X, Game,  # noqa: E402
                     GameSteps, Looks, player_folders, players_data_folder, read_score_table)


class AfterTheGame(GameSteps, unittest.TestCase):
    def setUp(self):
        self.make_work_folder()
        self.player_folder = players_data_folder(self.work)

    def game(self, binary=None, env=None):
        return Game(binary=binary, env=dict(player_folders(self.work), **(env or {})))

    def assert_ended_cleanly(self, game):
        game.close()
        super().assert_ended_cleanly(game)

    def test_a_name_entered_after_a_game_is_in_the_table_file(self):
        with self.game(binary=os.environ[ENDING_BINARY_VARIABLE], env=ENDING_ON_CUE) as game:
            game.wait_for_title()
            self.enter_cab_after_a_game(game)
            self.assert_ended_cleanly(game)

        names, scores, last_entry = read_score_table(self.player_folder)
        self.assertEqual(names[0], "CAB")
        self.assertGreaterEqual(scores[0], ENDING_POINTS)
        self.assertEqual(names[1:], ["AAA"] * 9)
        self.assertEqual(scores[1:], [0] * 9)
        self.assertEqual(last_entry, 0)

    def test_hi_scores_from_the_title_shows_the_table_and_returns(self):
        names = ["QVL", "ZAP", "CEO", "MOD", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA"]
        scores = [9000, 4500, 1200, 40, 0, 0, 0, 0, 0, 0]
        os.makedirs(self.player_folder)
        with open(os.path.join(self.player_folder, "scores.scr"), "wb") as table:
            table.write(scorefile.write_table(names, scores, 2, 77))
        with self.game() as game:
            game.wait_for_title()
            for leave in (B, START):
                self.press(game, DOWN, DOWN, B, B)  # Extras, Hi-Scores
                self.wait_for(game, "hiscores", Looks.table)
                self.press(game, UP, DOWN, X)  # nothing to enter
                self.wait_for(game, "hiscores-still", Looks.table)
                self.press(game, leave)
                self.wait_for(game, "title-after-hiscores", Looks.title)
            self.assert_ended_cleanly(game)
        self.assertEqual(read_score_table(self.player_folder), (names, scores, 2))

    def test_credits_from_the_title_show_and_start_returns(self):
        with self.game() as game:
            game.wait_for_title()
            self.press(game, DOWN, DOWN, B, DOWN, DOWN, B)  # Extras, Credits
            self.wait_for(game, "credits", Looks.credits)
            # The third line is the first with a picture, 6.4 s on.
            self.wait_for(game, "credits-picture", Looks.credits_picture, timeout=30)
            self.press(game, START)
            self.wait_for(game, "title-after-credits", Looks.title)
            self.assert_ended_cleanly(game)


if __name__ == "__main__":
    unittest.main()
