#!/usr/bin/python3
"""Desktop habits under Xvfb with a window manager (openbox): F11 switches
between the window and the desktop-filling full screen, any number of
times and on any screen, with sharp pixels both ways and the window's own
size on the way back; a normal game whose window loses the focus, or is
minimised, waits in its pause menu until the player resumes it, while the
demo plays on.

Set QUINTAVEL_E2E_SHOTS to a folder to keep the screenshots."""
import itertools
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (B, DOWN, START, Game, GameSteps, HarnessError, Looks, find_window, read_rgb,  # noqa: E402
                     run_x_client)

DESKTOP = "1280x1024x24"
DESKTOP_SIZE = (1280, 1024)
# The largest whole factor within 85% of 1280x1024 is 3.
WINDOW_SIZE = (960, 720)
# Full screen keeps the shape: 4 times 320x240, with bars above and below.
FULL_SCALE = 4
FULL_TOP = (1024 - 240 * FULL_SCALE) // 2
FULL_SWITCH = "F11"
SWITCH_TIMEOUT = 30
# How long a paused game is watched for anything that moves, and how long
# the window is left minimised.
STILL_SECONDS = 1
MINIMISED_SECONDS = 1

# The pause menu's panel, where the menu is drawn in yellow (320x240).
PANEL = (48, 79, 270, 159)
MIN_MENU_PIXELS = 100
# Rows of the playfield above and below the panel, under the score line.
STILL_AREAS = [(0, 20, 320, 75), (0, 165, 320, 240)]


def is_yellow(pixel):
    red, green, blue = pixel
    return red > 200 and green > 200 and blue < 60


def magick(path, *operations):
    """What ImageMagick prints for the picture after the operations."""
    return subprocess.run(["convert", path] + list(operations), stdout=subprocess.PIPE, check=True,
                          timeout=60).stdout.decode()


def crop(area):
    x1, y1, x2, y2 = area
    return ["-crop", "%dx%d+%d+%d" % (x2 - x1, y2 - y1, x1, y1), "+repage"]


def is_black(path, area):
    return float(magick(path, *crop(area), "-format", "%[fx:maxima]", "info:")) == 0


def is_sharp(path, scale, area):
    """Whether every scale x scale block of the area (x1, y1, x2, y2, with
    x1 and y1 on the block grid) is of one colour, and the area is not: a
    copy kept to one pixel a block and blown up again is the area itself."""
    x1, y1, x2, y2 = area
    size = "%dx%d!" % (x2 - x1, y2 - y1)
    blocks = "%dx%d!" % ((x2 - x1) // scale, (y2 - y1) // scale)
    colours = int(magick(path, *crop(area), "-format", "%k", "info:"))
    difference = float(magick(path, *crop(area), "(", "+clone", "-sample", blocks, "-sample", size, ")",
                              "-compose", "difference", "-composite", "-format", "%[fx:maxima]", "info:"))
    return colours > 1 and difference == 0


def area_pixels(rows, area):
    x1, y1, x2, y2 = area
    return [rows[y][x1:x2] for y in range(y1, y2)]


def shows_menu(rows):
    return sum(is_yellow(pixel) for row in area_pixels(rows, PANEL) for pixel in row) > MIN_MENU_PIXELS


class Desktop(GameSteps, unittest.TestCase):
    def setUp(self):
        self.make_work_folder()

    def game(self, args=(), scaling=None):
        """The game on a desktop with openbox; scaling None lets the game
        choose its window's size."""
        game = Game(args=args, screen=DESKTOP, window_manager=True,
                    env={"SDL12COMPAT_WINDOW_SCALING": scaling})
        self.addCleanup(game.stop)
        game.start()
        # A window manager's start makes a busy machine slower still.
        game.wait_for_window(timeout=30)
        game.wait_for_title()
        return game

    def wait_for_size(self, game, size, name=None):
        """Waits for the window's size and a picture drawn in it; returns
        the path of the window's screenshot, named as given."""
        try:
            return game.wait_for_size(size, name and os.path.join(self.shots, name + ".png"),
                                      timeout=SWITCH_TIMEOUT)
        except HarnessError as error:
            self.fail(str(error))

    def assert_full_screen(self, game, name):
        # The window fills the screen: its screenshot is the screen's.
        shot = self.wait_for_size(game, DESKTOP_SIZE, name)
        width, height = DESKTOP_SIZE
        bottom = FULL_TOP + 240 * FULL_SCALE
        self.assertTrue(is_black(shot, (0, 0, width, FULL_TOP)), name + ": a black bar above")
        self.assertTrue(is_black(shot, (0, bottom, width, height)), name + ": a black bar below")
        self.assertTrue(is_sharp(shot, FULL_SCALE, (0, FULL_TOP, width, bottom)), name + ": sharp pixels")

    def assert_window(self, game, name, size=WINDOW_SIZE):
        shot = self.wait_for_size(game, size, name)
        self.assertTrue(is_sharp(shot, size[0] // 320, (0, 0) + size), name + ": sharp pixels")

    def switch(self, game):
        game.press(FULL_SWITCH)

    def test_f11_fills_the_desktop_and_brings_the_window_back_any_number_of_times(self):
        for start_full in [False, True]:
            with self.subTest(started_full=start_full):
                game = self.game(args=["-F"] if start_full else [])
                states = ["window", "full"] if not start_full else ["full", "window"]
                for switches in range(5):
                    state = states[switches % 2]
                    name = "f11-%s-%d-%s" % ("F" if start_full else "w", switches, state)
                    if state == "full":
                        self.assert_full_screen(game, name)
                    else:
                        self.assert_window(game, name)
                    self.switch(game)
                game.close()
                self.assertEqual(game.wait_exit(), 0, game.output())

    # A normal game goes on until a rival bites off the head of the
    # player's creature, which may take only a few seconds: the tests
    # pause it soon, and look at a running game only briefly.

    def test_f11_works_in_a_game_and_its_pause_menu_without_pausing_it(self):
        game = self.game()
        self.press(game, START, B, START)  # a game as Strength, paused
        for state in ["full", "window"]:
            self.switch(game)
            self.wait_for_size(game, DESKTOP_SIZE if state == "full" else WINDOW_SIZE)
            self.assert_paused(game, "pause-" + state)
        self.press(game, START)
        for size in [DESKTOP_SIZE, WINDOW_SIZE]:
            self.switch(game)
            self.wait_for_size(game, size)
        self.assert_running(game, "game-after-f11")
        game.close()
        self.assertEqual(game.wait_exit(), 0, game.output())

    # Leaving the window; the window is unscaled there, which makes the
    # screenshots small.

    def picture(self, game, name):
        """The window's picture as the game's 320x240 one, once all of the
        window shows."""
        shot = self.whole_window_shot(game, name)
        return read_rgb(self.game_picture(shot), sample=(320, 240))[2]

    def picture_where(self, game, name, condition):
        """The first picture of the window for which the condition holds."""
        deadline = time.monotonic() + SWITCH_TIMEOUT
        for look in itertools.count():
            rows = self.picture(game, "%s-%d" % (name, look))
            if condition(rows):
                return rows
            if time.monotonic() > deadline:
                self.fail("%s: not within %ss" % (name, SWITCH_TIMEOUT))

    @staticmethod
    def game_picture(shot):
        """The screenshot of the window without the bars of full screen."""
        if magick(shot, "-format", "%w %h", "info:") != "%d %d" % DESKTOP_SIZE:
            return shot
        picture = shot[:-len(".png")] + "-picture.png"
        magick(shot, *crop((0, FULL_TOP, DESKTOP_SIZE[0], FULL_TOP + 240 * FULL_SCALE)), picture)
        return picture

    def whole_window_shot(self, game, name):
        """A screenshot of the window once all of it shows a picture: back
        from an icon, the window manager first draws it growing, and the
        window is black until the game's next frame."""
        deadline = time.monotonic() + SWITCH_TIMEOUT
        while True:
            try:
                path = self.shot(game, name)
                size = game.window_geometry()
                if magick(path, "-format", "%w %h", "info:") == "%d %d" % size and not is_black(path, (0, 0) + size):
                    return path
            except HarnessError:
                pass  # the window was hidden again while it was read
            if time.monotonic() > deadline:
                self.fail("%s: the window is not shown whole" % name)
            time.sleep(0.2)

    def assert_paused(self, game, name):
        """The pause menu shows, and a second later nothing has moved: a
        running game moves a creature every frame, 34 ms apart."""
        first = self.picture_where(game, name + "-menu", shows_menu)
        time.sleep(STILL_SECONDS)
        second = self.picture(game, name + "-still")
        self.assertTrue(shows_menu(second), name + ": the pause menu shows")
        for area in STILL_AREAS:
            # Not assertEqual: the difference of two pictures is long to tell.
            self.assertTrue(area_pixels(first, area) == area_pixels(second, area), name + ": nothing moves")

    def assert_running(self, game, name):
        """The playfield moves from one picture to the next, twice: the
        second change was drawn after the game had seen what came before
        the first picture (a loss of focus, say), and no pause menu shows."""
        pictures = [self.picture(game, name + "-0")]
        for step in (1, 2):
            before = pictures[-1]
            pictures.append(self.picture_where(
                game, "%s-%d" % (name, step),
                lambda rows: any(area_pixels(rows, area) != area_pixels(before, area) for area in STILL_AREAS)))
        self.assertFalse(shows_menu(pictures[-1]), name + ": no pause menu")

    def other_window(self, game):
        """Another program's window, beside the game's; returns its id."""
        from Xlib import X, display as xdisplay
        connection = xdisplay.Display(game.display)
        self.addCleanup(connection.close)
        screen = connection.screen()
        window = screen.root.create_window(700, 600, 200, 150, 0, screen.root_depth,
                                           background_pixel=screen.white_pixel, event_mask=X.StructureNotifyMask)
        window.set_wm_name("Another program")
        window.map()
        connection.sync()
        found = find_window(game.display, "^Another program$")
        self.assertIsNotNone(found, "the other window shows")
        return found

    def activate(self, game, window):
        run_x_client(["xdotool", "windowactivate", "--sync", str(window)], game.display)
        if window == game.window:
            game.wait_until_viewable()

    def test_a_game_left_for_another_window_waits_in_its_pause_menu(self):
        game = self.game(scaling="1")
        other = self.other_window(game)
        self.press(game, START, B)  # a game as Strength
        self.assert_running(game, "focus-running")
        self.activate(game, other)
        self.assert_paused(game, "focus-left")
        self.activate(game, game.window)
        self.assert_paused(game, "focus-back")  # it does not resume by itself
        self.press(game, START)
        self.assert_running(game, "focus-resumed")
        game.close()
        self.assertEqual(game.wait_exit(), 0, game.output())

    def test_a_minimised_game_waits_in_its_pause_menu(self):
        game = self.game(scaling="1")
        self.press(game, START, B)
        self.assert_running(game, "minimise-running")
        # The window stays minimised a while, as a player leaves it: what the
        # game does meanwhile cannot be seen, and it is looked at once back.
        run_x_client(["xdotool", "windowminimize", "--sync", str(game.window)], game.display)
        time.sleep(MINIMISED_SECONDS)
        self.activate(game, game.window)
        self.assert_paused(game, "minimise-restored")
        game.close()
        self.assertEqual(game.wait_exit(), 0, game.output())

    def test_the_demo_plays_on_when_its_window_is_left(self):
        game = self.game(scaling="1")
        other = self.other_window(game)
        self.press(game, DOWN, B)  # Demo
        self.wait_for(game, "demo", Looks.play)
        self.activate(game, other)
        self.assert_running(game, "demo-left")
        game.close()
        self.assertEqual(game.wait_exit(), 0, game.output())


if __name__ == "__main__":
    unittest.main()
