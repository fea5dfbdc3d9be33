#!/usr/bin/python3
"""A game pad alone plays the real program, started with no variable and
no -C: the title, a game as Strength steered with the d-pad (or the hat)
and with the stick at full deflection, the pause menu and "Quit Game".

The pad is an SDL 2 virtual joystick that the test-only library named by
QUINTAVEL_TEST_PAD_LIBRARY attaches inside the game's process as the
process starts (LD_PRELOAD); the test sends it button, axis and hat
changes through a FIFO. The pad's own button numbers are not the standard
controller layout's (its START is button 5, its d-pad 8 to 11).

Two kinds of pad play. A controller, which SDL 2 has a controller mapping
for: the game asks the SDL 1.2 layer for the standard layout, in which
the pad's buttons become those the default map binds (START 6, d-pad 11
to 14), and says nothing on standard error. A pad of unknown type, which
SDL 2 has no mapping for, as cheap pads and arcade sticks: the layer
would hide it in that layout, so the game reads it by its own numbers
(its hat and stick steer, its button 1 is B and its button 6, a shoulder,
is START) and says so in one line on standard error.

Set QUINTAVEL_E2E_SHOTS to a folder to keep the screenshots."""
import itertools
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import MENU_HOLD, Game, GameSteps, Looks  # noqa: E402
from test_game import MIN_MOVE, back_to_title, marker_centre, shows_marker  # noqa: E402

# The virtual pad's button numbers.
A, B, X, Y, BACK, START = 0, 1, 2, 3, 4, 5
LEFT_SHOULDER = 6
DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT = 8, 9, 10, 11
STICK_X, STICK_Y = 0, 1
# SDL's hat bits.
HAT_UP, HAT_RIGHT, HAT_DOWN = 1, 2, 4
# The names the virtual pads give themselves (tests/support/VirtualPad.h).
UNKNOWN_PAD_NAME = "Quintavel test pad without a mapping"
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
TURN_SECONDS = 10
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

    def push_hat(self, value, hold=MENU_HOLD):
        self.send("hat %d" % value)
        time.sleep(hold)
        self.send("hat 0")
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


class Controls:
    """How a kind of pad works the game's controls on the default map."""

    def __init__(self, pad, kind):
        self.pad = pad
        self.kind = kind

    def start(self):
        # A controller's START is its own START; a pad read by its own
        # numbers has START at the default map's button 6, its shoulder.
        self.pad.press(START if self.kind == "controller" else LEFT_SHOULDER)

    def down(self, hold=MENU_HOLD):
        if self.kind == "controller":
            self.pad.press(DPAD_DOWN, hold=hold)
        else:
            self.pad.push_hat(HAT_DOWN, hold=hold)

    def up(self):
        if self.kind == "controller":
            self.pad.press(DPAD_UP)
        else:
            self.pad.push_hat(HAT_UP)

    def right(self, hold):
        if self.kind == "controller":
            self.pad.press(DPAD_RIGHT, hold=hold)
        else:
            self.pad.push_hat(HAT_RIGHT, hold=hold)


class PadAlone(GameSteps, unittest.TestCase):
    def setUp(self):
        self.make_work_folder()
        self.fifo = os.path.join(self.work, "pad-commands")
        os.mkfifo(self.fifo)

    def test_a_controller_alone_starts_steers_pauses_and_quits(self):
        game = self.play("controller")
        self.assertEqual(game.output(), "\n".join(game.lines()), "nothing on standard error")

    def test_a_pad_without_a_mapping_alone_starts_steers_pauses_and_quits(self):
        game = self.play("unknown")
        errors = game.errors()
        self.assertEqual(len(errors), 1, game.output())
        note = errors[0]
        self.assertTrue(note.startswith('Quintavel: game pad "%s" has no controller mapping' % UNKNOWN_PAD_NAME),
                        note)
        self.assertIn(" -C ", note)
        self.assertIn("SDL12COMPAT_USE_GAME_CONTROLLERS=0", note)

    def play(self, kind):
        """The whole round with the pad of that kind; returns the ended game."""
        env = {"LD_PRELOAD": os.environ["QUINTAVEL_TEST_PAD_LIBRARY"],
               "QUINTAVEL_TEST_PAD": self.fifo,
               "QUINTAVEL_TEST_PAD_KIND": kind,
               "SDL12COMPAT_USE_GAME_CONTROLLERS": None,
               # SDL 2 drops pad input for a window without keyboard focus.
               "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS": "1"}
        with Game(env=env) as game:
            game.wait_for_title()
            self.shot(game, "pad-%s-title" % kind)
            pad = Pad(self.fifo)
            self.addCleanup(pad.close)
            controls = Controls(pad, kind)
            for attempt in range(ATTEMPTS):
                moves = self.steer(game, pad, controls, attempt)
                if moves is None:
                    continue
                controls.start()
                if self.paused(game, attempt):
                    break
                # Lost between the last move and the pause.
                self.back_to_title(game, pad, attempt)
                moves = None
            self.assertIsNotNone(moves, "the player's creature was lost in every game")
            for (name, axis, sign), before, after in zip(TURNS, moves, moves[1:]):
                self.assertGreater(sign * moved(before, after, axis), MIN_MOVE, "%s: %s" % (name, moves))

            # Only the pause menu's two moves down make B its "Quit Game".
            controls.down()  # "Quit to Title"
            controls.down()  # "Quit Game"
            # The game ends while B is down and closes its end of the FIFO.
            pad.send("button %d 1" % B)
            self.assert_ended_cleanly(game)
            return game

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

    def steer(self, game, pad, controls, attempt):
        """From the title's "Start" (the menu moved down to "Demo" and back
        up) a game as Strength, steered in a square: d-pad right, stick
        up, stick left, d-pad down. The marker's centre before and after
        each turn, or None once the marker is gone."""
        controls.down()
        controls.up()
        pad.press(B)  # "Start": the creature page, Strength selected
        pad.press(B)
        centres = [marker_centre(self.wait_for(game, "pad-game-%d" % attempt, shows_marker))]
        turns = {"d-pad right": lambda: controls.right(hold=STEER_HOLD),
                 "stick up": lambda: pad.push_stick(STICK_Y, FULL_NEGATIVE),
                 "stick left": lambda: pad.push_stick(STICK_X, FULL_NEGATIVE),
                 "d-pad down": lambda: controls.down(hold=STEER_HOLD)}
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
        back_to_title(self, game, "pad-after-loss-%d" % attempt, lambda: pad.press(B))


if __name__ == "__main__":
    unittest.main()
