#!/usr/bin/python3
"""Full screen with whole pixels under Xvfb with a window manager
(openbox), on the screens of a 640x480 handheld, a 720x720 one and a
1920x1080 desktop: the 320x240 picture is scaled by the largest whole
factor that fits, every game pixel a square of screen pixels, centred with
black around it. With "scaling=fill" in settings.ini the picture fills
what it can instead, keeping its shape.

Set QUINTAVEL_E2E_SHOTS to a folder to keep the screenshots."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Game, GameSteps, Looks, player_folders  # noqa: E402
from test_desktop import crop, is_black, is_sharp, magick  # noqa: E402

SHOW_TIMEOUT = 20


def is_dark_line(path, area):
    """Whether a line of pixels is all but black: the picture's own edge
    is not, though the title's corners may be dark."""
    return float(magick(path, *crop(area), "-format", "%[fx:mean]", "info:")) < 0.02


class WholePixels(GameSteps, unittest.TestCase):
    def setUp(self):
        self.make_work_folder()

    def full_screen_shot(self, screen, scaling, name):
        """The whole screen of the title in full screen, once the game has
        drawn it there; scaling None leaves settings.ini out."""
        folders = player_folders(self.work)
        if scaling is not None:
            config = os.path.join(folders["XDG_CONFIG_HOME"], "quintavel")
            os.makedirs(config, exist_ok=True)
            with open(os.path.join(config, "settings.ini"), "w") as settings:
                settings.write("music=10\nsounds=10\nfullscreen=0\nscaling=%s\n" % scaling)
        width, height = screen
        game = Game(args=["-F"], screen="%dx%dx24" % screen, window_manager=True,
                    env=dict(folders, SDL12COMPAT_WINDOW_SCALING=None))
        self.addCleanup(game.stop)
        game.start()
        game.wait_for_window(timeout=30)
        game.wait_for_title()
        deadline = time.monotonic() + SHOW_TIMEOUT
        while True:
            shot = game.screenshot(os.path.join(self.shots, name + ".png"))
            if game.window_geometry() == screen and not is_black(shot, (0, 0, width, height)):
                time.sleep(0.5)  # a frame or two at the full size
                return game.screenshot(os.path.join(self.shots, name + ".png"))
            if time.monotonic() > deadline:
                self.fail("%s: no full screen within %ss; the window is %s; output:\n%s"
                          % (name, SHOW_TIMEOUT, game.window_geometry(), game.output()))
            time.sleep(0.3)

    def assert_picture(self, shot, screen, area, scale, name):
        """The picture fills the area (x1, y1, x2, y2), in blocks of scale
        pixels when scale is whole, and the screen is black around it."""
        width, height = screen
        x1, y1, x2, y2 = area
        around = [(0, 0, width, y1), (0, y2, width, height), (0, y1, x1, y2), (x2, y1, width, y2)]
        for band in around:
            if band[0] < band[2] and band[1] < band[3]:
                self.assertTrue(is_black(shot, band), "%s: black around the picture at %s" % (name, band))
        edges = [(x1, y1, x2, y1 + 1), (x1, y2 - 1, x2, y2), (x1, y1, x1 + 1, y2), (x2 - 1, y1, x2, y2)]
        for edge in edges:
            self.assertFalse(is_dark_line(shot, edge), "%s: the picture reaches %s" % (name, edge))
        if scale == int(scale):
            self.assertTrue(is_sharp(shot, int(scale), area), "%s: whole pixels of %d" % (name, scale))
            sampled = os.path.join(self.shots, name + "-native.png")
            magick(shot, *crop(area), "-sample", "320x240!", sampled)
            self.assertTrue(Looks(sampled).title(), "%s: the title, one pixel a block" % name)

    def test_full_screen_is_scaled_by_the_largest_whole_factor_and_centred(self):
        cases = [
            # screen, largest whole factor, the picture's place
            ((640, 480), 2, (0, 0, 640, 480)),
            ((720, 720), 2, (40, 120, 680, 600)),
            ((1920, 1080), 4, (320, 60, 1600, 1020)),
        ]
        for screen, scale, area in cases:
            name = "whole-%dx%d" % screen
            with self.subTest(screen=screen):
                # The default, with no settings file at all.
                shot = self.full_screen_shot(screen, None, name)
                self.assert_picture(shot, screen, area, scale, name)

    def test_fill_scales_by_the_largest_factor_that_keeps_the_shape(self):
        cases = [
            ((720, 720), 2.25, (0, 90, 720, 630)),
            ((1920, 1080), 4.5, (240, 0, 1680, 1080)),
        ]
        for screen, scale, area in cases:
            name = "fill-%dx%d" % screen
            with self.subTest(screen=screen):
                shot = self.full_screen_shot(screen, "fill", name)
                self.assert_picture(shot, screen, area, scale, name)


if __name__ == "__main__":
    unittest.main()
