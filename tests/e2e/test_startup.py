#!/usr/bin/python3
"""The real program under Xvfb, started from an empty folder: its start-up
lines and caption, and a clean end on SIGTERM and on a window-close
request."""
import os
import select
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import END_LINES, START_LINES, Game, send_key, Xvfb  # noqa: E402

CAPTION = "Quintavel V0.0.211.1135a"


class StartAndEnd(unittest.TestCase):
    def test_starts_with_its_caption_and_ends_cleanly_on_sigterm(self):
        with Game() as game:
            game.wait_for_window()
            self.assertEqual(game.window_name(), CAPTION)
            self.assertEqual(game.window_geometry(), (320, 240))
            game.wait_for_line(START_LINES[-1])
            game.terminate()
            self.assertEqual(game.wait_exit(), 0)
            self.assertEqual(game.lines(), START_LINES + END_LINES)

    def test_ends_cleanly_when_its_window_is_asked_to_close(self):
        with Game() as game:
            game.wait_for_window()
            game.wait_for_line(START_LINES[-1])
            game.close()
            self.assertEqual(game.wait_exit(), 0)
            self.assertEqual(game.lines(), START_LINES + END_LINES)

    def test_draws_its_320x240_window(self):
        with Game() as game, tempfile.TemporaryDirectory() as folder:
            game.wait_for_title()
            shot = game.screenshot(os.path.join(folder, "window.png"), whole_screen=False)
            size_and_brightest = subprocess.run(
                ["identify", "-format", "%w %h %[fx:maxima]", shot],
                stdout=subprocess.PIPE, check=True).stdout.decode().split()
            self.assertEqual(size_and_brightest[:2], ["320", "240"])
            self.assertGreater(float(size_and_brightest[2]), 0, "the title is drawn")
            whole = game.screenshot(os.path.join(folder, "screen.png"))
            size = subprocess.run(["identify", "-format", "%w %h", whole],
                                  stdout=subprocess.PIPE, check=True).stdout.decode()
            self.assertEqual(size, "1024 768")
            game.terminate()
            self.assertEqual(game.wait_exit(), 0)

    def test_start_up_failure_prints_its_line_and_exits_with_its_code(self):
        # A video driver that does not exist makes SDL_Init fail: code 13.
        with Game(env={"SDL_VIDEODRIVER": "no-such-driver"}) as game:
            self.assertEqual(game.wait_exit(), 13)
            lines = game.lines()
        self.assertEqual(lines[0], START_LINES[0])
        self.assertTrue(lines[1].startswith("Tarnik says: SDL failed to initialise. "), lines)
        self.assertEqual(lines[2:], END_LINES)


class KeyPresses(unittest.TestCase):
    """The harness' key presses reach the focused window as a key down, a
    hold and a key up."""

    def test_press_reaches_the_window(self):
        from Xlib import X, XK, display as xdisplay
        xvfb = Xvfb()
        connection = None
        try:
            connection = xdisplay.Display(xvfb.display)
            screen = connection.screen()
            window = screen.root.create_window(0, 0, 50, 50, 0, screen.root_depth,
                                               event_mask=X.KeyPressMask | X.KeyReleaseMask
                                               | X.StructureNotifyMask)
            window.map()
            connection.sync()
            self.assertTrue(next_event(connection, lambda event: event.type == X.MapNotify))

            send_key(xvfb.display, window.id, "Return")

            seen = []
            while len(seen) < 2:
                event = next_event(connection, lambda e: e.type in (X.KeyPress, X.KeyRelease))
                self.assertIsNotNone(event, "key events seen: %s" % seen)
                seen.append((event.type, connection.keycode_to_keysym(event.detail, 0)))
            self.assertEqual(seen, [(X.KeyPress, XK.XK_Return), (X.KeyRelease, XK.XK_Return)])
        finally:
            if connection is not None:
                connection.close()
            xvfb.stop()


def next_event(connection, wanted, timeout=5):
    """The next X event that is wanted, or None after the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        while connection.pending_events():
            event = connection.next_event()
            if wanted(event):
                return event
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            return None
        select.select([connection.fileno()], [], [], remaining)


if __name__ == "__main__":
    unittest.main()
