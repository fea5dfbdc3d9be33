#!/usr/bin/python3
"""A game pad alone plays the real program, started with no variable and
no -C: the title, a game as Strength steered with the d-pad and with the
stick at full deflection, the pause menu and "Quit Game".

The pad is an SDL 2 virtual joystick that the test-only library named by
QUINTAVEL_TEST_PAD_LIBRARY attaches inside the game's process before SDL
starts (LD_PRELOAD); the test sends it button and axis changes through a
FIFO. The pad's own button numbers are not the standard controller
layout's (its START is button 5, its d-pad 8 to 11): only when the game
asks the SDL 1.2 layer for that layout do they become the buttons the
default map binds (START 6, d-pad 11 to 14).

Set QUINTAVEL_E2E_SHOTS to a folder to keep the screenshots."""
import itertools
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import MENU_HOLD, Game, GameSteps, Looks  # noqa: E402
from test_game import MIN_MOVE, dark_share, marker_centre  # noqa: E402

# The virtual pad's button numbers.
A, B, X, Y, BACK, START = 0, 1, 2, 3, 4, 5
DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT = 8, 9, 10, 11
STICK_X, STICK_Y = 0, 1
# Pads report the negative side's full deflection as -32768.
FULL_NEGATIVE, FULL_POSITIVE = -32768, 32767

# A creature keeps its course once the direction is released, so a short
# press turns it.
STEER_HOLD = 0.3
# The square the test steers: each turn, the axis it moves the creature
# along (0 across, 1 down) and which way.
TURNS = (("d-pad right", 0, 1), ("stick up", 1, -1), ("stick left", 0, -1), ("d-pad down", 1, 1))
# How long a turn may take to show, and the playfield's size, across which
# a creature wraps.
TURN_SECONDS = 3
FIELD = (320, 240)


def moved(before, after, axis):
    """How far the marker went along the axis, the short way round the
    playfield."""
    size = FIELD[axis]
    return (after[axis] - before[axis] + size / 2) % size - size / 2

# The computer's creatures can bite the player's head off within seconds;
# a lost game returns to the title, where a new one is started.
ATTEMPTS = 5


class Pad:
    """The FIFO to the virtual pad inside the game."""

    def __init__(self, path):
        # Blocks until the game opened its end, which it does when SDL starts.
        self.fifo = open(path, "w")

    def send(self, line):
        self.fifo.write(line + "\n")
        self.fifo.flush()

    def press(self, button, hold=MENU_HOLD):
        # The virtual pad's values reach the game once per frame: a change
        # undone within a frame would never be seen.
        self.send("button %d 1" % button)
        time.sleep(hold)
        self.send("button %d 0" % button)
        time.sleep(0.1)

    def push_stick(self, axis, value, hold=STEER_HOLD):
        self.send("axis %d %d" % (axis, value))
        time.sleep(hold)
        self.send("axis %d 0" % axis)
        time.sleep(0.1)

    def close(self):
        try:
            self.fifo.close()
        except BrokenPipeError:
            pass  # the game has ended and closed its end


class PadAlone(GameSteps, unittest.TestCase):
    def setUp(self):
        self.make_work_folder()
        self.fifo = os.path.join(self.work, "pad-commands")
        os.mkfifo(self.fifo)

    def test_a_pad_alone_starts_steers_pauses_and_quits(self):
        env = {"LD_PRELOAD": os.environ["QUINTAVEL_TEST_PAD_LIBRARY"],
               "QUINTAVEL_TEST_PAD": self.fifo,
               "SDL12COMPAT_USE_GAME_CONTROLLERS": None,
               # SDL 2 drops pad input for a window without keyboard focus.
               "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS": "1"}
        with Game(env=env) as game:
            game.wait_for_title()
            self.shot(game, "pad-title")
            pad = Pad(self.fifo)
            self.addCleanup(pad.close)
            for attempt in range(ATTEMPTS):
                moves = self.steer(game, pad, attempt)
                if moves is None:
                    continue
                pad.press(START)
                if self.paused(game, attempt):
                    break
                # Lost between the last move and the pause.
                self.back_to_title(game, pad, attempt)
                moves = None
            self.assertIsNotNone(moves, "the player's creature was lost in every game")
            for (name, axis, sign), before, after in zip(TURNS, moves, moves[1:]):
                self.assertGreater(sign * moved(before, after, axis), MIN_MOVE, "%s: %s" % (name, moves))

            pad.press(DPAD_DOWN)  # "Quit to Title"
            pad.press(DPAD_DOWN)  # "Quit Game"
            # The game ends while B is down and closes its end of the FIFO.
            pad.send("button %d 1" % B)
            self.assert_ended_cleanly(game)
            self.assertEqual(game.output(), "\n".join(game.lines()), "nothing on standard error")

    def paused(self, game, attempt):
        """Whether the pause menu shows: its black box in the middle of the
        playfield, which stays visible around it. False once the game-over
        screen, dark all over, shows instead."""
        for look in range(10):
            looks = Looks(self.shot(game, "pad-pause-%d-%d" % (attempt, look)))
            if looks.share_dark(0, 200, 320, 240) > 0.5:
                return False
            if looks.share_dark(70, 80, 260, 160) > 0.6:
                return True
            time.sleep(0.3)
        self.fail("neither the pause menu nor the game's end; output:\n" + game.output())

    def steer(self, game, pad, attempt):
        """Starts a game as Strength and steers a square: d-pad right, stick
        up, stick left, d-pad down. The marker's centre before and after
        each turn, or None once the marker is gone."""
        pad.press(START)  # the creature page, Strength selected
        pad.press(B)
        time.sleep(0.3)
        centres = [marker_centre(self.shot(game, "pad-game-%d" % attempt))]
        turns = {"d-pad right": lambda: pad.press(DPAD_RIGHT, hold=STEER_HOLD),
                 "stick up": lambda: pad.push_stick(STICK_Y, FULL_NEGATIVE),
                 "stick left": lambda: pad.push_stick(STICK_X, FULL_NEGATIVE),
                 "d-pad down": lambda: pad.press(DPAD_DOWN, hold=STEER_HOLD)}
        for name, axis, sign in TURNS:
            if centres[-1] is None:
                break
            turns[name]()
            shots = "pad-%s-%d" % (name.replace(" ", "-"), attempt)
            centres.append(self.course(game, shots, centres[-1], axis, sign))
        if centres[-1] is None:
            self.back_to_title(game, pad, attempt)
            return None
        return centres

    def course(self, game, name, start, axis, sign):
        """The marker's centre once it has gone more than MIN_MOVE from
        start along the axis (0 across, 1 down) in the sign's direction,
        or after a few seconds; None once it is gone. The creature turns
        within a frame or two of the press, but on a busy machine frames
        and screenshots come late, while it keeps its old course."""
        deadline = time.monotonic() + TURN_SECONDS
        for look in itertools.count():
            centre = marker_centre(self.shot(game, "%s-%d" % (name, look)))
            if centre is None or sign * moved(start, centre, axis) > MIN_MOVE or time.monotonic() > deadline:
                return centre

    def back_to_title(self, game, pad, attempt):
        """A lost game ends on the dark game-over screen: B confirms the
        name it offers when the score made the table, B leaves the table."""
        for press in range(3):
            time.sleep(0.5)  # the game's last picture fades out
            if dark_share(self.shot(game, "pad-after-loss-%d-%d" % (attempt, press))) < 0.3:
                return
            pad.press(B)


if __name__ == "__main__":
    unittest.main()
