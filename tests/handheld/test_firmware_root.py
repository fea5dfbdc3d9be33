#!/usr/bin/python3
"""The handheld port played in a firmware-like arm64 root under qemu: a
minimal Debian root with glibc, SDL 2 and ALSA alone
(QUINTAVEL_FIRMWARE_ROOT_TAR), the port's zip (QUINTAVEL_PORT_ZIP)
unpacked into its /roms/ports as the port system installs it, beside a
stand-in of the port system's control folder (tests/handheld/portmaster).
The port's own Quintavel.sh starts the game, with SDL's dummy video and
its disk audio driver; an SDL 2 virtual joystick, the test library
QUINTAVEL_TEST_PAD_LIBRARY preloaded into the game (tests/e2e/pad),
plays it: the Options page, the demo and out of it through the pause menu,
a game, and "Quit Game" in its pause menu. The game must run on the
port's libraries and the root's SDL 2, hear its music, keep its settings
and the game's replay in the port's conf/, and the replay fixtures of the
desktop must verify through the same launcher.

Needs root (chroot, mounts) and arm64 programs enabled in binfmt_misc
(scripts/test-handheld.sh does both)."""
import glob
import os
import shutil
import struct
import subprocess
import sys
import tarfile
import tempfile
import time
import unittest
import zipfile

SOURCE_DIR = os.environ.get("QUINTAVEL_SOURCE_DIR",
                            os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))
from harness import Looks  # noqa: E402
from test_pad import B, DPAD_DOWN, DPAD_LEFT, START, X  # noqa: E402

PORTS = "roms/ports"
GAME = PORTS + "/quintavel"
CONTROL = PORTS + "/PortMaster"
PAD_IN_ROOT = "opt/test/libquintavel_test_pad.so"
FIXTURES = os.path.join(SOURCE_DIR, "tests", "game", "fixtures", "replays")
# qemu runs the game several times slower than a handheld would: a press
# is held for several of its frames.
HOLD = 0.5
SCREEN_TIMEOUT = 60
VERIFY_TIMEOUT = 600
END_LINES = ["Tarnik says: Shutting Down.", "Tarnik says: Goodbye! ^_^"]
# The pause menu's panel, where its entries are drawn in yellow.
PANEL = (48, 79, 270, 159)


def is_yellow(pixel):
    red, green, blue = pixel
    return red > 200 and green > 200 and blue < 60


def is_white(pixel):
    return min(pixel) > 200


def shows_score_line(looks):
    return looks.count(is_white, 0, 0, 80, 14) > 20


def shows_title(looks):
    """The title's picture, which has no score line."""
    return looks.title() and not shows_score_line(looks)


def shows_play(looks):
    """The pond under the score line, not paused."""
    return shows_score_line(looks) and not shows_pause_menu(looks)


def shows_pause_menu(looks):
    x1, y1, x2, y2 = PANEL
    return looks.count(is_yellow, x1, y1, x2, y2) > 100


def unpack_zip(path, folder):
    """Unpacks as the port system does, run bits included."""
    with zipfile.ZipFile(path) as archive:
        for info in archive.infolist():
            target = archive.extract(info, folder)
            mode = info.external_attr >> 16 & 0o777
            if mode and not info.is_dir():
                os.chmod(target, mode)


class FirmwareRoot(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="quintavel-firmware-")
        with tarfile.open(os.environ["QUINTAVEL_FIRMWARE_ROOT_TAR"]) as tar:
            tar.extractall(cls.root, numeric_owner=True)
        unpack_zip(os.environ["QUINTAVEL_PORT_ZIP"], cls.path(PORTS))
        shutil.copytree(os.path.join(SOURCE_DIR, "tests", "handheld", "portmaster"), cls.path(CONTROL))
        os.makedirs(cls.path("opt/test/replays"))
        shutil.copy(os.environ["QUINTAVEL_TEST_PAD_LIBRARY"], cls.path(PAD_IN_ROOT))
        for fixture in glob.glob(os.path.join(FIXTURES, "*.rpl")):
            shutil.copy(fixture, cls.path("opt/test/replays"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    @classmethod
    def path(cls, inside):
        return os.path.join(cls.root, inside)

    def launch(self, *args, pad=False):
        """Quintavel.sh in the root, with a private /proc and /dev; with
        pad, the virtual pad is preloaded and listens to /tmp/pad."""
        env = ["PATH=/usr/bin:/bin", "HOME=/root", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=disk",
               "SDL_DISKAUDIOFILE=/tmp/audio.raw"]
        if pad:
            env += ["LD_PRELOAD=/" + PAD_IN_ROOT, "QUINTAVEL_TEST_PAD=/tmp/pad", "QUINTAVEL_TEST_PAD_PROGRAM=quintavel",
                    "QUINTAVEL_TEST_PAD_KIND=controller", "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1"]
        script = 'mount -t proc proc "$0/proc" && mount --rbind /dev "$0/dev" && exec chroot "$0" "$@"'
        command = ["unshare", "--mount", "--fork", "sh", "-c", script, self.root, "/usr/bin/env", "-i"] + env + \
            ["/bin/bash", "/" + PORTS + "/Quintavel.sh"] + list(args)
        return subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def run_launcher(self, *args, timeout):
        process = self.launch(*args)
        try:
            output, _ = process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            output, _ = process.communicate()
            self.fail("Quintavel.sh %s did not end within %ss:\n%s" % (" ".join(args), timeout, output.decode()))
        return process.returncode, output.decode(errors="replace")

    def test_the_port_plays_with_the_pad_alone_and_keeps_its_files(self):
        fifo = self.path("tmp/pad")
        os.mkfifo(fifo)
        process = self.launch(pad=True)
        self.addCleanup(self.stop, process)
        pad = Pad(self.open_pad(fifo, process), self.path("tmp"))
        self.addCleanup(pad.close)

        pad.wait_for(shows_title, "the title")
        self.assert_runs_on_the_ports_libraries()
        # Extras, Options: the music one step down, kept on leaving.
        pad.press(DPAD_DOWN, DPAD_DOWN, B, DPAD_DOWN, DPAD_DOWN, DPAD_DOWN, B, DPAD_LEFT, X)
        settings = self.path(GAME + "/conf/config/quintavel/settings.ini")
        self.wait_until(lambda: os.path.exists(settings), "settings.ini written")
        with open(settings) as kept:
            self.assertIn("music=9\n", kept.read())
        # The main page, "Demo": paused and left through its pause menu.
        pad.press(X, DPAD_DOWN, B)
        pad.wait_for(shows_play, "the demo")
        pad.press(START)
        pad.wait_for(shows_pause_menu, "the demo's pause menu")
        pad.press(DPAD_DOWN, B)  # "Quit to Title"
        pad.wait_for(shows_title, "the title after the demo")
        # A game as Strength, paused at once, ended by "Quit Game".
        pad.press(START, B)
        pad.wait_for(shows_play, "a game")
        pad.press(START)
        pad.wait_for(shows_pause_menu, "the game's pause menu")
        pad.press(DPAD_DOWN, DPAD_DOWN)
        pad.send("button %d 1" % B)
        try:
            output, _ = process.communicate(timeout=SCREEN_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.fail("the game did not end after Quit Game")
        output = output.decode(errors="replace")
        self.assertEqual(process.returncode, 0, output)
        self.assertEqual(output.splitlines()[-2:], END_LINES)
        with open(self.path(GAME + "/log.txt")) as log:
            self.assertEqual(log.read().splitlines()[-2:], END_LINES, "the launcher's log")

        self.assertTrue(os.path.getsize(self.path(GAME + "/conf/data/quintavel/replays/last.rpl")) > 0)
        self.assert_the_music_was_heard()
        self.assert_the_launcher_followed_the_port_system()
        status, output = self.run_launcher("--verify", "/" + GAME + "/conf/data/quintavel/replays/last.rpl",
                                           timeout=VERIFY_TIMEOUT)
        self.assertEqual(status, 0, output)
        self.assertIn("they agree", output)

    def test_the_desktops_replays_play_the_same_on_the_port(self):
        fixtures = sorted(os.listdir(self.path("opt/test/replays")))
        self.assertGreaterEqual(len(fixtures), 3)
        for fixture in fixtures:
            with self.subTest(fixture=fixture):
                status, output = self.run_launcher("--verify", "/opt/test/replays/" + fixture, timeout=VERIFY_TIMEOUT)
                self.assertEqual(status, 0, output)
                self.assertIn("they agree", output)

    def assert_runs_on_the_ports_libraries(self):
        """The running game's mapped files: the SDL 1.2 libraries from the
        port's libs.aarch64, SDL 2 from the root."""
        maps = ""
        for pid in os.listdir("/proc"):
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as cmdline:
                    if b"./quintavel\0-F" not in cmdline.read():
                        continue
                with open("/proc/%s/maps" % pid) as mapped:
                    maps += mapped.read()
            except (OSError, ValueError):
                continue
        libraries = self.path(GAME + "/libs.aarch64/")
        for library in ["libSDL-1.2.so.0", "libSDL_mixer-1.2.so.0", "libSDL_image-1.2.so.0", "libSDL_ttf-2.0.so.0"]:
            self.assertIn(libraries + library, maps)
        self.assertIn(self.path("usr/lib/aarch64-linux-gnu/libSDL2-2.0.so.0"), maps)

    def assert_the_music_was_heard(self):
        """The title's module reached the disk audio driver: samples that
        are not silence."""
        with open(self.path("tmp/audio.raw"), "rb") as audio:
            data = audio.read(4 * 1024 * 1024)
        samples = struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 2 * 2])
        self.assertGreater(sum(1 for sample in samples if abs(sample) > 256), len(samples) // 20)

    def assert_the_launcher_followed_the_port_system(self):
        with open(self.path(CONTROL + "/calls.txt")) as calls:
            lines = calls.read().splitlines()
        self.assertEqual(lines[0], "get_controls")
        self.assertIn("gptokeyb quintavel", lines)
        self.assertIn("pm_platform_helper /%s/quintavel" % GAME, lines)
        self.assertEqual(lines[-1], "pm_finish")
        # The port's libraries first, the firmware's path kept after them.
        self.assertIn("LD_LIBRARY_PATH=/%s/libs.aarch64:/usr/lib/firmware-compat" % GAME, lines)
        config = [line for line in lines if line.startswith("SDL_GAMECONTROLLERCONFIG=")]
        self.assertIn(",Test handheld pad,", config[0])

    def open_pad(self, fifo, process):
        """The FIFO's writing end, once the game has opened its end as it
        starts."""
        deadline = time.monotonic() + SCREEN_TIMEOUT
        while True:
            try:
                end = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
                os.set_blocking(end, True)
                return os.fdopen(end, "w")
            except OSError:
                pass  # no reader yet
            if process.poll() is not None or time.monotonic() > deadline:
                self.fail("the game did not start its pad:\n" + process.stdout.read().decode(errors="replace"))
            time.sleep(0.2)

    def wait_until(self, condition, what):
        deadline = time.monotonic() + SCREEN_TIMEOUT
        while not condition():
            if time.monotonic() > deadline:
                self.fail("no %s within %ss" % (what, SCREEN_TIMEOUT))
            time.sleep(0.2)

    @staticmethod
    def stop(process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


class Pad:
    """The virtual pad inside the game, and its screenshots."""

    def __init__(self, fifo, shots):
        self.fifo = fifo
        self.shots = shots
        self.count = 0

    def send(self, line):
        self.fifo.write(line + "\n")
        self.fifo.flush()

    def press(self, *buttons):
        for button in buttons:
            self.send("button %d 1" % button)
            time.sleep(HOLD)
            self.send("button %d 0" % button)
            time.sleep(HOLD / 2)

    def shot(self):
        """The screen as the game last drew it, as Looks."""
        self.count += 1
        path = os.path.join(self.shots, "shot-%d.bmp" % self.count)
        self.send("shot /tmp/shot-%d.bmp" % self.count)
        deadline = time.monotonic() + SCREEN_TIMEOUT
        while not os.path.exists(path):
            if time.monotonic() > deadline:
                raise AssertionError("the game saved no screenshot within %ss" % SCREEN_TIMEOUT)
            time.sleep(0.1)
        return Looks(path)

    def wait_for(self, looks_right, what):
        deadline = time.monotonic() + SCREEN_TIMEOUT
        while not looks_right(self.shot()):
            if time.monotonic() > deadline:
                raise AssertionError("no %s within %ss" % (what, SCREEN_TIMEOUT))
            time.sleep(0.3)

    def close(self):
        try:
            self.fifo.close()
        except BrokenPipeError:
            pass


if __name__ == "__main__":
    unittest.main()
