#!/usr/bin/python3
"""Replays under Xvfb, with real key presses on the default map: a game
played with the keys and ended on the score screen leaves replays/last.rpl
(and, with its name, the table's place-01.rpl) in the player's data folder;
the title's Extras, "Replays" lists it, plays it, START pauses the watching
with the pause menu whose "Quit to Title" comes back to the page, and so
does the replay's end; --verify checks it headless (status 0) and refuses
it once a byte is changed (status 2, one line on standard error); --replay
shows a replay in a window and the program ends after it.

A game is ended on cue by the test-only build of the game that
QUINTAVEL_ENDING_BINARY names; it also plays its replays with that cue.
Set QUINTAVEL_E2E_SHOTS to a folder to keep the screenshots."""
import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (B, DOWN, ENDING_BINARY_VARIABLE, RIGHT, START, UP, X, Game, GameSteps, Looks,  # noqa: E402
                     player_folders, players_data_folder, read_score_table)

SOURCE_DIR = os.environ["QUINTAVEL_SOURCE_DIR"]
FIXTURES = os.path.join(SOURCE_DIR, "tests", "game", "fixtures", "replays")
# Long enough to steer: about five seconds of play.
CUE = {"QUINTAVEL_TEST_END_AFTER": "150,500"}
VERIFY_SECONDS = 120
# How long a replay watched may take to reach its end.
REPLAY_END_SECONDS = 60
# The pause menu's panel, where the menu is drawn in yellow.
PANEL = (48, 79, 270, 159)


def is_yellow(pixel):
    red, green, blue = pixel
    return red > 200 and green > 200 and blue < 60


def is_white(pixel):
    return min(pixel) > 200


def replay_shows(looks):
    """The word "Replay" in the lower right corner, and the score line."""
    return looks.count(is_white, 270, 222, 318, 238) > 20 and looks.count(is_white, 0, 0, 80, 14) > 20


def replays_page_shows(looks):
    """The title with the Replays page's heading where the main page has
    nothing, and nothing where the main page has "Quit"."""
    return (looks.title() and looks.count(is_white, 71, 76, 200, 90) > 40
            and looks.count(is_white, 85, 150, 240, 168) == 0)


def pause_menu_shows(looks):
    x1, y1, x2, y2 = PANEL
    return looks.count(is_yellow, x1, y1, x2, y2) > 100


def headless(command, folder, env=None):
    """Runs the program without a display; returns (status, out, err)."""
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER")}
    environment.update(env or {})
    result = subprocess.run(command, cwd=folder, env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=VERIFY_SECONDS, check=False)
    return result.returncode, result.stdout.decode(errors="replace"), result.stderr.decode(errors="replace")


class Replays(GameSteps, unittest.TestCase):
    def setUp(self):
        self.make_work_folder()
        self.player_folder = players_data_folder(self.work)
        self.ending = os.environ[ENDING_BINARY_VARIABLE]

    def test_a_game_played_to_its_end_verifies_and_a_changed_byte_is_refused(self):
        with Game(binary=self.ending, env=dict(player_folders(self.work), **CUE)) as game:
            game.wait_for_title()
            self.press(game, START, B)  # the creature page, Strength
            game.press(RIGHT, hold=0.8)
            game.press(UP, hold=0.6)
            self.wait_for(game, "name-entry", Looks.name_entry)
            self.press(game, X, X, X, UP, UP, B, DOWN, DOWN, B, UP, B, B)  # "CAB", then OK
            self.wait_for(game, "table", Looks.table)
            self.press(game, B)
            self.wait_for(game, "title", Looks.title)
            self.watch_from_the_replays_page(game)
            game.close()
            self.assertEqual(game.wait_exit(), 0, game.output())

        names, scores, _ = read_score_table(self.player_folder)
        self.assertEqual(names[0], "CAB")
        replays = os.path.join(self.player_folder, "replays")
        self.assertEqual(sorted(os.listdir(replays)), ["last.rpl", "place-01.rpl"])

        # Named as typed, in the folder the command is typed in.
        status, out, err = headless([self.ending, "--verify", "replays/last.rpl"], self.player_folder, CUE)
        self.assertEqual(status, 0, out + err)
        self.assertEqual(out, "replays/last.rpl: recorded score %d, replayed score %d; they agree\n"
                         % (scores[0], scores[0]))
        status, out, err = headless([self.ending, "--verify", "replays/place-01.rpl"], self.player_folder, CUE)
        self.assertEqual(status, 0, out + err)

        # The game without the cue goes on where the recorded one ended.
        status, out, err = headless([os.environ["QUINTAVEL_BINARY"], "--verify", "replays/last.rpl"],
                                    self.player_folder)
        self.assertEqual(status, 1, out + err)
        self.assertIn("they differ", out)

        changed = os.path.join(self.work, "changed.rpl")
        with open(os.path.join(replays, "last.rpl"), "rb") as replay:
            data = bytearray(replay.read())
        data[len(data) - 12] ^= 0x01
        with open(changed, "wb") as replay:
            replay.write(data)
        status, out, err = headless([self.ending, "--verify", changed], self.work, CUE)
        self.assertEqual(status, 2, out + err)
        self.assertEqual(out, "")
        self.assertEqual(len(err.splitlines()), 1, err)
        self.assertIn(changed, err)

    def watch_from_the_replays_page(self, game):
        """From the title: Extras, "Replays", the last game watched and left
        with the pause menu's "Quit to Title", then watched to its end."""
        self.press(game, DOWN, DOWN, B, DOWN, B)  # Extras, Replays
        self.wait_for(game, "replays-page", replays_page_shows)
        self.press(game, B)  # "Last game", selected first
        self.wait_for(game, "replays-watching", replay_shows)
        self.press(game, START)
        self.wait_for(game, "replays-paused", pause_menu_shows)
        self.press(game, DOWN, B)  # "Quit to Title"
        self.wait_for(game, "replays-page-again", replays_page_shows)
        self.press(game, B)
        self.wait_for(game, "replays-watching-again", replay_shows)
        # The game ends on cue after 150 frames (five seconds when the
        # machine keeps up), the picture stays a moment.
        self.wait_for(game, "replays-page-after-the-end", replays_page_shows, timeout=REPLAY_END_SECONDS)

    def test_a_replay_shows_in_a_window_pauses_with_start_and_ends_the_program(self):
        replay = os.path.join(self.work, "watched.rpl")
        shutil.copy(os.path.join(FIXTURES, "paused-x86-64.rpl"), replay)
        with Game(args=["--replay", replay], env=player_folders(self.work)) as game:
            game.wait_for_window()
            playing = Looks(self.wait_for(game, "replay-playing", replay_shows))
            self.assertFalse(pause_menu_shows(playing))
            self.press(game, START)
            self.wait_for(game, "replay-paused", pause_menu_shows)
            self.press(game, START)
            self.assertEqual(game.wait_exit(timeout=REPLAY_END_SECONDS), 0, game.output())
        self.assertFalse(os.path.exists(os.path.join(self.player_folder, "replays", "last.rpl")),
                         "a replay watched is no game played")

    def test_a_replay_the_player_may_not_read_is_refused_in_one_line(self):
        replay = os.path.join(self.work, "private.rpl")
        shutil.copy(os.path.join(FIXTURES, "paused-x86-64.rpl"), replay)
        os.chmod(replay, 0)
        command = [os.environ["QUINTAVEL_BINARY"], "--verify", replay]
        if os.geteuid() == 0:
            # Root reads every file: the program runs as nobody.
            os.chmod(self.work, 0o755)
            command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] + command
        status, out, err = headless(command, "/")
        self.assertEqual(status, 2, out + err)
        self.assertEqual(err, "Quintavel: replay %s: cannot be read (Permission denied).\n" % replay)
        self.assertEqual(out, "")


if __name__ == "__main__":
    unittest.main()
