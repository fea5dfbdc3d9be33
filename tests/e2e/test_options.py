#!/usr/bin/python3
"""The title's Options page under Xvfb with a window manager (openbox), the
real program and a scratch home whose player's folders the game finds by
itself: Music set to 3 and Full screen On with the keys, UP bound to W on
the Controls page; at the next start the window fills the screen, W moves
the menu and settings.ini says music=3. A garbled settings.ini starts the
game with the defaults and one line on standard error.

Set QUINTAVEL_E2E_SHOTS to a folder to keep the screenshots."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (B, DOWN, END_LINES, START_LINES, X, Game, GameSteps, HarnessError, is_white,  # noqa: E402
                     wait_for_file)

DESKTOP = "1280x1024x24"
DESKTOP_SIZE = (1280, 1024)
# The largest whole factor within 85% of 1280x1024 is 3.
WINDOW_SIZE = (960, 720)
SWITCH_TIMEOUT = 10
LEFT, RIGHT = "Left", "Right"
W = "w"
KEPT_SETTINGS = "music=3\nsounds=10\nfullscreen=1\nscaling=whole\n"


def extras_page_shows(looks):
    """The title with the Extras page: a sixth line ("Back") below the
    place of the main page's last."""
    return looks.title() and looks.count(is_white, 85, 159, 240, 168) > 20


class OptionsKeptFromOneGameToTheNext(GameSteps, unittest.TestCase):
    def setUp(self):
        self.make_work_folder()
        self.home = os.path.join(self.work, "home")
        os.mkdir(self.home)
        self.config = os.path.join(self.home, ".config", "quintavel")

    def game(self):
        """The game on a desktop with openbox, its player's folders found
        from HOME alone, its window sized by the game."""
        game = Game(screen=DESKTOP, window_manager=True,
                    env={"HOME": self.home, "XDG_CONFIG_HOME": None, "XDG_DATA_HOME": None,
                         "SDL12COMPAT_WINDOW_SCALING": None})
        self.addCleanup(game.stop)
        game.start()
        # A window manager's start makes a busy machine slower still.
        game.wait_for_window(timeout=30)
        game.wait_for_title()
        return game

    def wait_for_size(self, game, size):
        try:
            game.wait_for_size(size, timeout=SWITCH_TIMEOUT)
        except HarnessError as error:
            self.fail(str(error))

    def read(self, name):
        with open(os.path.join(self.config, name)) as kept:
            return kept.read()

    def read_once_written(self, name, expected):
        """The file once it holds what is expected, or what it holds after
        a while: leaving a page writes it."""
        try:
            return wait_for_file(os.path.join(self.config, name), content=lambda text: expected in text)
        except HarnessError:
            return self.read(name)

    def test_volumes_full_screen_and_a_key_set_on_the_pages_are_there_at_the_next_start(self):
        game = self.game()
        self.press(game, DOWN, DOWN, B)  # Extras
        self.press(game, DOWN, DOWN, DOWN, B)  # Options, on Music
        self.shot(game, "options")
        self.press(game, *[LEFT] * 7)  # music 10 to 3
        self.press(game, DOWN, DOWN, RIGHT)  # Full screen On
        self.wait_for_size(game, DESKTOP_SIZE)
        self.press(game, DOWN, DOWN, B)  # past Scaling to Controls, on UP
        # The page waits five seconds for UP's key: W follows at once.
        self.press(game, B, W)
        self.shot(game, "controls-up-on-w")
        self.press(game, X, X)  # back to Options, then to Extras: both kept
        self.assertEqual(self.read_once_written("settings.ini", KEPT_SETTINGS), KEPT_SETTINGS)
        self.assertIn("KEY:UP,w;\n", self.read_once_written("controls.ctl", "KEY:UP,w;\n"))
        game.close()
        self.assertEqual(game.wait_exit(), 0, game.output())
        self.assertEqual(game.errors(), [])

        game = self.game()
        self.wait_for_size(game, DESKTOP_SIZE)
        # "Quit", then W up to "Extras": confirmed, it opens the Extras
        # page; were W not UP, B would end the game.
        self.press(game, DOWN, DOWN, DOWN, W, B)
        self.wait_for(game, "extras-by-w", extras_page_shows)
        # The up arrow is bound to nothing now: back on the main page,
        # "Quit" stays selected under it, and B ends the game.
        self.press(game, X, DOWN, DOWN, DOWN, "Up", B)
        self.assertEqual(game.wait_exit(timeout=20), 0, game.output())
        self.assertEqual(game.lines(), START_LINES + END_LINES)
        self.assertEqual(game.errors(), [])
        self.assertEqual(self.read("settings.ini"), KEPT_SETTINGS)

    def test_a_garbled_settings_file_starts_with_the_defaults_and_says_so_in_one_line(self):
        os.makedirs(self.config)
        path = os.path.join(self.config, "settings.ini")
        with open(path, "wb") as garbled:
            garbled.write(b"\x7fELF\x02\x01\x01\x00music=loud\nfullscreen=\xff\n")
        game = self.game()
        self.wait_for_size(game, WINDOW_SIZE)
        self.shot(game, "garbled-settings")
        game.close()
        self.assertEqual(game.wait_exit(), 0, game.output())
        self.assertEqual(game.errors(), [
            "Quintavel: settings %s has no good value for music (0 to 10), sounds (0 to 10) and fullscreen (0 or 1); "
            "their defaults are used." % path])


if __name__ == "__main__":
    unittest.main()
