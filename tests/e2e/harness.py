"""Runs the real quintavel binary on a private Xvfb display and steers it.

    with Game(args=["-F"]) as game:
        game.wait_for_window()
        game.press("Return")
        game.screenshot("shot.png")
        game.close()
        assert game.wait_exit() == 0
        print(game.output())

The game starts in an empty folder of its own (it finds its data itself),
with its player's folders in a scratch folder (never the home of whoever
runs the tests), the real X11 video driver (the SDL_VIDEODRIVER of the
caller, often "dummy" under ctest, is removed), the dummy audio driver and
an unscaled window (SDL12COMPAT_WINDOW_SCALING=1), so that a screenshot of
the window is the game's own 320x240 picture. The env argument adds
variables or, with None as the value, removes them; player_folders gives
the variables that put the player's folders where a test can look at them.
Leaving the with-block always stops the game and the X server, also when a
test failed half-way.

Tests that play the game through its menus share GameSteps (presses held
for several frames, screenshots, waiting for a screen that Looks right),
the pad's keys on the default map, the lines the game prints at its start
and end, and read_score_table for the high-score file it writes.

Nothing here waits a fixed time for the game: each wait polls for what it
needs (a line printed, a window shown or resized, a picture that looks
right or has changed, a file written) until a deadline, and fails naming
it. wait_until and wait_for_file serve tests for conditions of their own.
The only sleeps are those of the input itself (how long a key is held)
and the short pauses between two looks.

The binary (or any command that starts the game) comes from the arguments
or from the environment variable QUINTAVEL_BINARY, and so may the folder
it starts in. A test that needs a game ending on
cue runs the build of the game for the tests only that the environment
variable QUINTAVEL_ENDING_BINARY names, with ENDING_ON_CUE in its
environment.

With window_manager=True the X server gets a window manager (openbox), as
a desktop has: full screen and focus then work as they do for a player.
"""
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image
from Xlib import X as x11, display as xdisplay
from Xlib.protocol import event as xevent

import scorefile

SCREEN = "1024x768x24"
WINDOW_NAME = "^Quintavel"
# What the game prints when SDL cannot open the X display, and how many
# times a game is started before that counts as its failure.
DISPLAY_REFUSED = "SDL failed to initialise. x11 not available"
LAUNCHES = 3
# The game polls its pad about 29 times a second: a key must stay down for
# more than one frame to be seen.
KEY_HOLD_SECONDS = 0.1

# What the game prints when started without arguments, and when it ends.
START_LINES = ["Tarnik says: No command line args provided.",
               "Tarnik says: No errors detected."]
END_LINES = ["Tarnik says: Shutting Down.",
             "Tarnik says: Goodbye! ^_^"]

# Pad buttons on the default map.
START = "Return"
B = "Alt_L"
X = "space"
UP, DOWN, RIGHT = "Up", "Down", "Right"

# The test-only build of the game (tests/e2e/ending), whose normal games
# gain ENDING_POINTS and end after 20 frames when the environment holds
# ENDING_ON_CUE.
ENDING_BINARY_VARIABLE = "QUINTAVEL_ENDING_BINARY"
ENDING_POINTS = 500
ENDING_ON_CUE = {"QUINTAVEL_TEST_END_AFTER": "20,%d" % ENDING_POINTS}

# Menu presses are held for several frames, so that a slow frame on a busy
# machine cannot miss them; the pad acts once per press however long it is
# held. A press made with press_seen stays down, at least MENU_HOLD, until
# the game has drawn two new pictures, or at most SEEN_HOLD_LIMIT (a paused
# game draws nothing new).
MENU_HOLD = 0.25
SEEN_HOLD_LIMIT = 2
# The deadlines of the waits: long, since a wait ends as soon as what it
# waits for is there, and a busy machine can be many times slower.
SCREEN_TIMEOUT = 60
START_TIMEOUT = 30
# The pause between two looks at what the game shows or wrote.
POLL_SECONDS = 0.1
# The game's picture; a scaled window or a full screen shows it larger.
PICTURE_SIZE = (320, 240)


class HarnessError(RuntimeError):
    pass


def wait_until(condition, timeout, awaited):
    """Calls condition until it returns something true, and returns that;
    raises HarnessError after the timeout, naming what was awaited (a text,
    or a function giving one)."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise HarnessError("%s: not within %ss" % (awaited() if callable(awaited) else awaited, timeout))
        time.sleep(POLL_SECONDS)


def wait_for_file(path, timeout=SCREEN_TIMEOUT, content=None):
    """Waits until the file exists and, given content (a function of its
    text), until that returns true; returns the text."""
    texts = []

    def written():
        try:
            with open(path, errors="replace") as file:
                texts.append(file.read())
        except FileNotFoundError:
            return False
        return content is None or content(texts[-1])
    wait_until(written, timeout, lambda: "the file %s as awaited" % path)
    return texts[-1]


def image_size(path):
    """A picture's (width, height)."""
    with Image.open(path) as image:
        return image.size


def run_x_client(command, display, timeout=10):
    """Runs an X client on the display; returns its standard output."""
    env = dict(os.environ, DISPLAY=display)
    result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=timeout, check=False)
    if result.returncode != 0:
        raise HarnessError("%s failed (%d): %s" % (" ".join(command), result.returncode,
                                                   result.stderr.decode(errors="replace").strip()))
    return result.stdout.decode(errors="replace")


class BackgroundProgram:
    """A program run beside the game, whose output is kept for messages."""

    def __init__(self, command, **options):
        self._log = tempfile.TemporaryFile()
        self._process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log,
                                         **options)

    def log(self):
        self._log.seek(0)
        return self._log.read().decode(errors="replace")

    def stop(self):
        _stop_process(self._process, timeout=5)
        self._log.close()


class Xvfb(BackgroundProgram):
    """A private X server on the first free display."""

    def __init__(self, screen=SCREEN, timeout=10):
        self.display = None
        read_end, write_end = os.pipe()
        try:
            super().__init__(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp"],
                             pass_fds=(write_end,))
        finally:
            os.close(write_end)
        try:
            self.display = ":" + self._read_display_number(read_end, timeout)
        except Exception:
            self.stop()
            raise
        finally:
            os.close(read_end)

    def _read_display_number(self, read_end, timeout):
        number = b""
        deadline = time.monotonic() + timeout
        while not number.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([read_end], [], [], remaining)[0]:
                raise HarnessError("Xvfb did not report its display: " + self.log())
            chunk = os.read(read_end, 16)
            if not chunk:
                raise HarnessError("Xvfb ended before it reported its display: " + self.log())
            number += chunk
        return number.decode().strip()


class WindowManager(BackgroundProgram):
    """openbox on the display, started and stopped with the game."""

    def __init__(self, display, timeout=10):
        super().__init__(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=display))
        deadline = time.monotonic() + timeout
        # A window manager names itself on the root window once it runs.
        while "window id" not in self._root_property(display, "_NET_SUPPORTING_WM_CHECK"):
            if time.monotonic() > deadline or self._process.poll() is not None:
                log = self.log()
                self.stop()
                raise HarnessError("openbox did not start: " + log)
            time.sleep(0.1)

    @staticmethod
    def _root_property(display, name):
        try:
            return run_x_client(["xprop", "-root", name], display)
        except HarnessError:
            return ""


def _stop_process(process, timeout):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def send_key(display, window, key, hold=KEY_HOLD_SECONDS):
    """Focuses the window and presses the key (an X keysym name such as
    Return, Up or a) through the XTEST extension: down, a short hold, up."""
    run_x_client(["xdotool", "windowfocus", "--sync", str(window)], display)
    run_x_client(["xdotool", "keydown", key], display)
    time.sleep(hold)
    run_x_client(["xdotool", "keyup", key], display)


def find_window(display, name, timeout=10):
    """The id of a visible window whose name matches (a regular
    expression), once there is one; None after the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            found = run_x_client(["xdotool", "search", "--onlyvisible", "--name", name], display).split()
        except HarnessError:
            # Nothing found yet; or, under a window manager, a window went
            # away while xdotool looked through the tree.
            found = []
        if found:
            return int(found[0])
        if time.monotonic() > deadline:
            return None
        time.sleep(0.1)


def request_close(display, window):
    """Asks the window to close the way a window manager's close button
    does: a WM_DELETE_WINDOW client message."""
    connection = xdisplay.Display(display)
    try:
        target = connection.create_resource_object("window", window)
        protocols = connection.intern_atom("WM_PROTOCOLS")
        delete = connection.intern_atom("WM_DELETE_WINDOW")
        message = xevent.ClientMessage(window=target, client_type=protocols,
                                       data=(32, [delete, x11.CurrentTime, 0, 0, 0]))
        target.send_event(message, event_mask=x11.NoEventMask)
        # A round trip, not just a flush: the server must have handled the
        # request before this connection closes, or the message can be lost.
        connection.sync()
    finally:
        connection.close()


def read_rgb(path, sample=None):
    """The picture's width, height and pixels as rows of (r, g, b) tuples;
    sample (width, height) first shrinks it to that size keeping one pixel
    of each block, through ImageMagick."""
    if not sample:
        with Image.open(path) as image:
            rgb = image.convert("RGB")
        width, height = rgb.size
        pixels = list(rgb.getdata())
        return width, height, [pixels[y * width:(y + 1) * width] for y in range(height)]
    shrink = ["-sample", "%dx%d!" % sample]
    data = subprocess.run(["convert", path] + shrink + ["-depth", "8", "ppm:-"], stdout=subprocess.PIPE,
                          check=True, timeout=20).stdout
    # P6 header: magic, width, height, maximum value, then one whitespace.
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    width, height = int(fields[1]), int(fields[2])
    pixels = data[position + 1:]
    rows = [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]
    return width, height, rows


def player_folders(folder):
    """The variables that put the player's folders into the folder: the
    game's data folder is then <folder>/data/quintavel (see
    players_data_folder), its config folder <folder>/config/quintavel."""
    return {"XDG_DATA_HOME": os.path.join(folder, "data"), "XDG_CONFIG_HOME": os.path.join(folder, "config")}


def players_data_folder(folder):
    """The player's data folder of a game given player_folders(folder)."""
    return os.path.join(folder, "data", "quintavel")


def shots_folder(scratch):
    """Where a test keeps its screenshots: the folder QUINTAVEL_E2E_SHOTS
    names (made if missing) when it is set, else the scratch folder."""
    wanted = os.environ.get("QUINTAVEL_E2E_SHOTS")
    if not wanted:
        return scratch
    os.makedirs(wanted, exist_ok=True)
    return wanted


def read_score_table(folder):
    """(names, scores, last entry) of the high-score file in the folder,
    the player's data folder."""
    with open(os.path.join(folder, "scores.scr"), "rb") as table:
        return scorefile.read_table(table.read())


def is_orange(pixel):
    # "Game Over!" is orange (255, 128, 0); every frame is shown dimmed.
    red, green, blue = pixel
    return red > 120 and blue < 16 and abs(2 * green - red) < 16


def is_orange_trace(pixel):
    # Orange however dimmed, until it is all but black.
    red, green, blue = pixel
    return red >= 8 and 4 * blue < red and abs(2 * green - red) <= red // 4 + 2


def is_gold(pixel):
    red, green, blue = pixel
    return red > 200 and green > 120 and blue < 90


def is_dark(pixel):
    return max(pixel) < 24


def is_white(pixel):
    return min(pixel) > 200


def is_yellow(pixel):
    red, green, blue = pixel
    return red > 200 and green > 200 and blue < 60


def is_colourful(pixel):
    # Far from any grey.
    return max(pixel) - min(pixel) > 60


class Looks:
    """What a screenshot of the 320x240 window shows."""

    def __init__(self, path):
        width, height, self.rows = read_rgb(path)
        assert (width, height) == (320, 240), (width, height)

    def share_dark(self, x1, y1, x2, y2):
        pixels = [self.rows[y][x] for y in range(y1, y2) for x in range(x1, x2)]
        return sum(map(is_dark, pixels)) / len(pixels)

    def count(self, wanted, x1, y1, x2, y2):
        return sum(wanted(self.rows[y][x]) for y in range(y1, y2) for x in range(x1, x2))

    def title(self):
        # The title picture fills the screen, the name in gold at its top.
        return self.share_dark(0, 0, 320, 240) < 0.3 and self.count(is_gold, 40, 4, 280, 40) > 200

    def name_entry(self):
        return self.count(is_orange, 0, 0, 320, 120) > 30

    def table(self):
        # Black with white rows, no heading of the name entry, no frame.
        return (not self.name_entry() and self.share_dark(0, 0, 320, 240) > 0.5
                and self.share_dark(0, 0, 4, 240) > 0.9)

    def without_trail(self):
        # The table once the name entry's trail has faded: each frame of the
        # game-over screen shows the one before it dimmed, so the orange
        # "Game Over!" of the name entry fades out over a dozen frames.
        return self.table() and self.count(is_orange_trace, 0, 0, 320, 240) == 0

    def credits(self):
        # The coloured frame around the screen and a dark left half.
        return self.share_dark(0, 0, 4, 240) < 0.1 and self.share_dark(10, 10, 150, 230) > 0.7

    def credits_picture(self):
        # The credits with a line's picture over the grey static of the
        # right half, drawn from x 160; the fountains' sparks stay left of
        # x 180.
        return self.credits() and self.count(is_colourful, 180, 10, 240, 230) > 400

    def play(self):
        # The score line at the top of the playfield (the title's glint on
        # its name can be as white).
        return self.count(is_white, 0, 0, 80, 14) > 20 and not self.title()

    def pause_menu(self):
        # The menu in yellow on its panel over the playfield.
        return self.count(is_yellow, 48, 79, 270, 159) > 100

    def same_as(self, other, area=(0, 0) + PICTURE_SIZE):
        x1, y1, x2, y2 = area
        return all(self.rows[y][x1:x2] == other.rows[y][x1:x2] for y in range(y1, y2))



def centred(size, scale):
    """The box of the picture scaled by scale in the middle of a screen."""
    shown = (round(PICTURE_SIZE[0] * scale), round(PICTURE_SIZE[1] * scale))
    left, top = (size[0] - shown[0]) // 2, (size[1] - shown[1]) // 2
    return (left, top, left + shown[0], top + shown[1])


def picture_area(shot):
    """Where the game's picture is on a screenshot: scaled by the largest
    whole factor that fits, black around it, or filling what it can when
    that room is not all black."""
    fitting = min(shot.size[0] / PICTURE_SIZE[0], shot.size[1] / PICTURE_SIZE[1])
    filled = centred(shot.size, fitting)
    whole = centred(shot.size, max(1, int(fitting)))
    if whole == filled:
        return whole
    around = [shot.crop(box) for box in ((filled[0], filled[1], whole[0], filled[3]),
                                          (whole[2], filled[1], filled[2], filled[3]),
                                          (filled[0], filled[1], filled[2], whole[1]),
                                          (filled[0], whole[3], filled[2], filled[3]))
              if box[2] > box[0] and box[3] > box[1]]
    return whole if all(part.getextrema() == ((0, 0),) * 3 for part in around) else filled

class GameSteps:
    """Steps of a unittest.TestCase that plays the game through its menus;
    the test sets self.shots to the folder for its screenshots, or makes
    a work folder."""

    shots = None
    work = None

    def make_work_folder(self):
        """A folder of the test's own for its files: the screenshots go
        there unless QUINTAVEL_E2E_SHOTS names a folder, and a game given
        player_folders(self.work) keeps its high-score table there."""
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.work = folder.name
        self.shots = shots_folder(tempfile.mkdtemp(dir=folder.name))

    def press(self, game, *keys):
        for key in keys:
            game.press_seen(key)

    def shot(self, game, name):
        return game.screenshot(os.path.join(self.shots, name + ".png"), whole_screen=False)

    def wait_for(self, game, name, looks_right, timeout=SCREEN_TIMEOUT):
        """Takes screenshots until one looks right (a method of Looks);
        returns the path of that picture."""
        try:
            return game.wait_for_picture(looks_right, os.path.join(self.shots, name + ".png"), timeout=timeout)
        except HarnessError as error:
            self.fail("no %s screen: %s" % (name, error))

    def enter_cab_after_a_game(self, game):
        """From the title: a game as Strength that ends on cue (the game
        is the test-only build with ENDING_ON_CUE), the name CAB entered for its
        score, and back to the title from the table. Returns screenshots
        of the table once the name entry's trail has faded (steady_shots)."""
        self.enter_cab(game)
        self.wait_for(game, "table-after-game-faded", Looks.without_trail)
        tables = self.steady_shots(game, "table-after-game-settled", Looks.table)
        self.press(game, B)
        self.wait_for(game, "title-after-table", Looks.title)
        return tables

    def enter_cab(self, game):
        """The first part of enter_cab_after_a_game: from the title to the
        table that shows once CAB is entered."""
        self.press(game, START, B)  # the creature page, then Strength
        self.wait_for(game, "name-entry-offered", Looks.name_entry)
        # The name entered last time ("AAA") is offered; X takes it back.
        self.press(game, X, X, X, UP, UP, B, DOWN, DOWN, B)
        self.wait_for(game, "name-entry", Looks.name_entry)
        self.press(game, UP, B)
        self.wait_for(game, "name-entry-ok", Looks.name_entry)
        self.press(game, B)  # confirms "CAB OK?"
        self.wait_for(game, "table-after-game", Looks.table)

    def steady_shots(self, game, name, looks_right, count=3):
        """Screenshots of a screen that looks right, each taken once the
        picture has changed since the one before, so that what moves over
        it (the fountains' sparks) can be told from what stays."""
        shots = [self.wait_for(game, name, looks_right)]
        for index in range(1, count):
            changed = "%s-%d" % (name, index)
            try:
                game.wait_for_change(shots[-1], os.path.join(self.shots, changed + ".png"))
            except HarnessError as error:
                self.fail("%s: %s" % (changed, error))
            shots.append(self.wait_for(game, changed, looks_right))
        return shots

    def assert_ended_cleanly(self, game):
        self.assertEqual(game.wait_exit(), 0, game.output())
        self.assertEqual(game.lines(), START_LINES + END_LINES)


class Game:
    """The game running under its own Xvfb; use it as a context manager."""

    def __init__(self, args=(), binary=None, folder=None, env=None, screen=SCREEN, window_manager=False):
        """folder: where the game is started; by default an empty folder of
        the game's scratch folder, which also holds its player's folders
        unless env names others."""
        self.args = list(args)
        self.screen = screen
        self.window_manager = window_manager
        self.wm = None
        self.binary = binary or os.environ["QUINTAVEL_BINARY"]
        self.folder = folder
        self.scratch = None
        self.extra_env = dict(env or {})
        self.xvfb = None
        self.process = None
        self.window = None
        self._lines = []
        self._errors = []
        self._output_closed = False
        self._lines_changed = threading.Condition()
        self._readers = []

    def __enter__(self):
        try:
            self.start()
        except Exception:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    @property
    def display(self):
        return self.xvfb.display

    def start(self):
        self.scratch = tempfile.mkdtemp(prefix="quintavel-game-")
        if self.folder is None:
            self.folder = os.path.join(self.scratch, "started-here")
            os.mkdir(self.folder)
        self.xvfb = Xvfb(self.screen)
        if self.window_manager:
            self.wm = WindowManager(self.display)
        env = dict(os.environ)
        env.update(player_folders(self.scratch))
        env.update(SDL_VIDEODRIVER="x11", DISPLAY=self.display, SDL_AUDIODRIVER="dummy", SDL12COMPAT_WINDOW_SCALING="1")
        for name, value in self.extra_env.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        for _ in range(LAUNCHES):
            self._launch(env)
            if not self._display_refused():
                break
            print("harness: the X display refused the game; it is started again", file=sys.stderr)

    def _launch(self, env):
        with self._lines_changed:
            self._lines.clear()
            self._errors.clear()
            self._output_closed = False
        self.process = subprocess.Popen([self.binary] + self.args, cwd=self.folder, env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self._readers = [threading.Thread(target=self._collect, args=(stream, lines), daemon=True)
                         for stream, lines in ((self.process.stdout, self._lines),
                                               (self.process.stderr, self._errors))]
        for reader in self._readers:
            reader.start()

    def _display_refused(self, timeout=10):
        """True when SDL could not open the X display and the game ended.
        Under load a fresh Xvfb here has now and then refused the game's
        connection while it served the test's own clients; that says
        nothing about the game, so it is started again."""
        deadline = time.monotonic() + timeout
        with self._lines_changed:
            # The game's first two lines: its command line, then its start.
            while len(self._lines) < 2 and not self._output_closed:
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    return False
                self._lines_changed.wait(remaining)
            refused = any(line.endswith(DISPLAY_REFUSED) for line in self._lines)
        if refused:
            self.process.wait(timeout=timeout)
            for reader in self._readers:
                reader.join(timeout)
        return refused

    def _collect(self, stream, lines):
        for raw in stream:
            with self._lines_changed:
                lines.append(raw.decode(errors="replace").rstrip("\n"))
                self._lines_changed.notify_all()
        with self._lines_changed:
            if lines is self._lines:
                self._output_closed = True
            self._lines_changed.notify_all()

    def lines(self):
        """The lines the game printed on standard output so far."""
        with self._lines_changed:
            return list(self._lines)

    def output(self):
        """Standard output so far, then standard error if there was any."""
        with self._lines_changed:
            shown = "\n".join(self._lines)
            if self._errors:
                shown += "\n[standard error]\n" + "\n".join(self._errors)
            return shown

    def errors(self):
        """The lines the game printed on standard error so far."""
        with self._lines_changed:
            return list(self._errors)

    def wait_for_line(self, line, timeout=START_TIMEOUT):
        """Waits until the game printed exactly this line."""
        with self._lines_changed:
            found = self._lines_changed.wait_for(
                lambda: line in self._lines or self._output_closed, timeout)
        if not found:
            raise HarnessError("no line %r within %ss; output so far:\n%s" % (line, timeout, self.output()))
        if line not in self.lines():
            raise HarnessError("the game ended without printing %r; output:\n%s" % (line, self.output()))

    def wait_for_window(self, timeout=START_TIMEOUT, name=WINDOW_NAME):
        """Waits for the game's window (a regular expression on its name)
        and returns its id."""
        deadline = time.monotonic() + timeout
        while True:
            self.window = find_window(self.display, name, timeout=min(2, timeout))
            if self.window is not None:
                return self.window
            if time.monotonic() > deadline:
                raise HarnessError("no window named %r within %ss; output so far:\n%s"
                                   % (name, timeout, self.output()))
            if self.wm is not None:
                self._ask_to_show_again()

    def _ask_to_show_again(self):
        """SDL waits for its new window to show before it goes on, and
        openbox now and then misses the first request to show one (a bare
        SDL program that only opens a window hangs the same way): a second
        request shows it."""
        try:
            windows = run_x_client(["xdotool", "search", "--pid", str(self.process.pid)], self.display).split()
        except HarnessError:
            return  # none yet
        for window in windows:
            run_x_client(["xdotool", "windowmap", window], self.display)

    def wait_until_viewable(self, timeout=10):
        """Waits until the game's window is mapped and visible."""
        wait_until(lambda: "Map State: IsViewable" in run_x_client(["xwininfo", "-id", str(self._window())],
                                                                    self.display),
                   timeout, "the window showing")

    def wait_for_title(self, timeout=SCREEN_TIMEOUT):
        """Waits for the window and the last start-up line, then for the
        title picture to be drawn; returns the path of that picture."""
        self.wait_for_window()
        self.wait_for_line(START_LINES[-1])
        return self.wait_for_picture(Looks.title, timeout=timeout)

    def picture(self, path):
        """A screenshot of the window as the game's 320x240 picture: from a
        scaled window or a full screen, the picture's area in the middle,
        scaled by the largest whole factor that fits (as by default) or, when
        the game fills what it can, by the largest factor of any kind, kept
        to one pixel of each block."""
        self.screenshot(path, whole_screen=False)
        with Image.open(path) as shot:
            if shot.size == PICTURE_SIZE:
                return path
            shot = shot.convert("RGB")
            area = picture_area(shot)
            picture = shot.crop(area)
        picture.resize(PICTURE_SIZE, Image.NEAREST).save(path)
        return path

    def _next_picture(self, path):
        """The window's picture, or None while the window cannot be read
        (hidden, or being resized); fails once the game has ended."""
        if self.process.poll() is not None:
            raise HarnessError("the game ended with status %s; output:\n%s" % (self.process.returncode,
                                                                              self.output()))
        try:
            return Looks(self.picture(path))
        except (HarnessError, subprocess.SubprocessError, OSError):
            return None

    def wait_for_picture(self, looks_right, path=None, timeout=SCREEN_TIMEOUT):
        """Waits until the window shows a picture for which looks_right (a
        method of Looks, or any function of one) is true; returns the path
        of that picture, by default in the game's scratch folder."""
        path = path or os.path.join(self.scratch, "picture.png")

        def right():
            looks = self._next_picture(path)
            return looks is not None and looks_right(looks)
        wait_until(right, timeout, lambda: "a picture for which %s holds; output so far:\n%s"
                   % (getattr(looks_right, "__name__", "the test"), self.output()))
        return path

    def wait_for_change(self, before, path=None, area=(0, 0) + PICTURE_SIZE, timeout=SCREEN_TIMEOUT):
        """Waits until the window's picture differs from the picture at the
        path before (of 320x240) within the area (x1, y1, x2, y2), as after
        the game has drawn a new frame of something that moves; returns the
        path of the new picture."""
        old = Looks(before)
        path = path or os.path.join(self.scratch, "changed.png")
        return self.wait_for_picture(lambda looks: not looks.same_as(old, area), path, timeout)

    def wait_for_size(self, size, path=None, timeout=10):
        """Waits until the window has the size (width, height) and shows a
        picture drawn in that size: not black all over, as a window is
        between a change of size and the game's next frame. Returns the
        path of that screenshot of the window, by default in the game's
        scratch folder."""
        wait_until(lambda: self.window_geometry() == size, timeout,
                   lambda: "the window at %s (it is %s)" % (size, self.window_geometry()))
        path = path or os.path.join(self.scratch, "resized.png")

        def drawn():
            try:
                self.screenshot(path, whole_screen=False)
            except (HarnessError, subprocess.SubprocessError):
                return False  # resized again, or hidden, while it was read
            with Image.open(path) as shot:
                # The brightest value of any channel: 0 when all is black.
                return shot.size == size and max(high for _, high in shot.convert("RGB").getextrema()) > 0
        wait_until(drawn, timeout, "a picture drawn in the window at %s" % (size,))
        # The first picture can still be the old one stretched: two new
        # ones were drawn by frames of the new size (a paused game draws
        # nothing new, and is taken as it is after SEEN_HOLD_LIMIT).
        shown = self._window_pixels(path)
        changes = 0
        since = time.monotonic()
        while changes < 2 and time.monotonic() - since < SEEN_HOLD_LIMIT:
            now = self._window_pixels(path)
            if now is not None and now != shown:
                changes += 1
                shown = now
        return path

    def window_name(self):
        return run_x_client(["xdotool", "getwindowname", str(self._window())], self.display).rstrip("\n")

    def window_geometry(self):
        """The window's (width, height) in pixels."""
        shown = run_x_client(["xdotool", "getwindowgeometry", "--shell", str(self._window())], self.display)
        values = dict(line.split("=", 1) for line in shown.split())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def press(self, key, hold=KEY_HOLD_SECONDS):
        send_key(self.display, self._window(), key, hold)

    def press_seen(self, key, hold=MENU_HOLD, longest=SEEN_HOLD_LIMIT):
        """Presses the key and holds it until the game has drawn two new
        pictures: the second was drawn by a frame that began with the key
        down, whose pad saw the press. The pad reads the keys once a frame,
        and a key down and up again between two frames is no press, so a
        fixed hold can be too short on a busy machine. Held at least hold,
        at most longest seconds."""
        window = self._window()
        run_x_client(["xdotool", "windowfocus", "--sync", str(window)], self.display)
        run_x_client(["xdotool", "keydown", key], self.display)
        try:
            down = time.monotonic()
            path = os.path.join(self.scratch, "held.png")
            shown = self._window_pixels(path)
            changes = 0
            while changes < 2 and time.monotonic() - down < longest and self.process.poll() is None:
                now = self._window_pixels(path)
                if now is not None and now != shown:
                    changes += 1
                    shown = now
            time.sleep(max(0.0, down + hold - time.monotonic()))
        finally:
            run_x_client(["xdotool", "keyup", key], self.display)

    def _window_pixels(self, path):
        """The window's pixels as bytes, or None while they cannot be read."""
        try:
            self.screenshot(path, whole_screen=False)
            with Image.open(path) as shot:
                return shot.tobytes()
        except (HarnessError, subprocess.SubprocessError, OSError):
            return None

    def screenshot(self, path, whole_screen=True):
        """Saves the whole screen (or only the game's window) as a picture."""
        target = "root" if whole_screen else str(self._window())
        run_x_client(["import", "-window", target, path], self.display, timeout=20)
        return path

    def close(self):
        """Asks the game's window to close, as its close button would."""
        request_close(self.display, self._window())

    def terminate(self):
        self.process.send_signal(signal.SIGTERM)

    def stop_display(self):
        """Ends the X server under the running game, as a player's logging
        out does; the game stays as it is."""
        self.xvfb.stop()

    def wait_exit(self, timeout=START_TIMEOUT):
        """Waits for the game to end; returns its exit status."""
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError("the game did not end within %ss; output so far:\n%s"
                               % (timeout, self.output())) from None
        self._join_readers()
        return code

    def _join_readers(self):
        for reader in self._readers:
            reader.join(timeout=5)

    def _window(self):
        if self.window is None:
            self.wait_for_window()
        return self.window

    def stop(self):
        """Ends the game (if still running) and the X server."""
        if self.process is not None:
            _stop_process(self.process, timeout=5)
            self._join_readers()
            self.process.stdout.close()
            self.process.stderr.close()
        if self.wm is not None:
            self.wm.stop()
        if self.xvfb is not None:
            self.xvfb.stop()
        if self.scratch is not None:
            shutil.rmtree(self.scratch, ignore_errors=True)
