#!/usr/bin/python3
"""Where the program looks, headless: started from any folder it finds its
data and works there; a control map's relative path typed on the command
line means the folder the command was typed in, and any other path is read
as typed; scripts/play.sh passes the command line on unchanged. The
installed program is run in test_install.py."""
import os
import shlex
import shutil
import stat
import subprocess
import tempfile
import unittest

SOURCE_DIR = os.environ["QUINTAVEL_SOURCE_DIR"]
BINARY = os.environ["QUINTAVEL_BINARY"]
DATA_DIR = os.path.realpath(os.environ["QUINTAVEL_DATA_DIR"])
# A build for another machine runs through its emulator.
EMULATOR = shlex.split(os.environ.get("QUINTAVEL_TEST_EMULATOR", ""))
START_SECONDS = 30

# The command line as typed in a folder that holds maps/mine.ctl, a file
# named -F and nothing else, and the control map the game then reads
# (None: no map). <here> stands for that folder.
CASES = [
    ("no arguments", [], None),
    ("a map in the folder", ["-C", "maps/mine.ctl"], "<here>/maps/mine.ctl"),
    ("the slash form", ["/C", "maps/mine.ctl"], "<here>/maps/mine.ctl"),
    ("a longer option of the letter C", ["-Cmap", "./maps/mine.ctl"], "<here>/./maps/mine.ctl"),
    ("no such file here: the data folder's", ["-C", "maps/wasd.ctl"], "maps/wasd.ctl"),
    ("an absolute path", ["-C", "/no/such.ctl"], "/no/such.ctl"),
    ("a name the game also reads as an option", ["-C", "-F"], "<here>/-F"),
    ("the last of two maps", ["-C", "-F", "/C", "maps/mine.ctl"], "<here>/maps/mine.ctl"),
    ("-C last", ["-F", "-C"], None),
    ("a file named like the map, but not after -C", ["maps/mine.ctl", "-F"], None),
]
# What a case with no map to read says on standard error: a command line
# it cannot take whole is named with the way to the help.
SAID = {"-C last": 'Quintavel: -C needs a file after it; "quintavel --help" lists the options.\n'}


def write(path, text, executable=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as written:
        written.write(text)
    if executable:
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


class Started:
    """The game started headless in a folder; it is ended with SIGTERM
    once it has printed the lines of its start."""

    def __init__(self, args, folder, env):
        env = dict(env, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen(EMULATOR + [BINARY] + args, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        # The command line's line, then the start's.
        self.start_lines = [self.process.stdout.readline().decode().rstrip("\n") for _ in range(2)]
        self.working_folder = None
        if self.process.poll() is None:
            self.working_folder = os.readlink("/proc/%d/cwd" % self.process.pid)

    def end(self):
        """Standard error, once the game has ended (with status 0)."""
        self.process.terminate()
        _, errors = self.process.communicate(timeout=START_SECONDS)
        return self.process.returncode, errors.decode()


class WhereTheGameLooks(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="quintavel-paths-")
        self.addCleanup(shutil.rmtree, self.scratch)
        self.here = os.path.join(self.scratch, "typed here")
        write(os.path.join(self.here, "maps/mine.ctl"), "not a control map\n")
        write(os.path.join(self.here, "-F"), "")
        self.env = dict(os.environ, XDG_DATA_HOME=os.path.join(self.scratch, "data"),
                        XDG_CONFIG_HOME=os.path.join(self.scratch, "config"))

    def test_started_anywhere_the_game_works_in_its_data_folder_and_writes_nothing_at_its_start(self):
        for folder in [self.here, SOURCE_DIR, "/"]:
            with self.subTest(folder=folder):
                game = Started([], folder, self.env)
                self.assertEqual(game.start_lines[1], "Tarnik says: No errors detected.")
                self.assertEqual(game.working_folder, DATA_DIR)
                self.assertEqual(game.end(), (0, ""))
        self.assertEqual(sorted(os.listdir(self.scratch)), ["typed here"], "no player's folder yet")

    def test_a_control_maps_relative_path_means_the_folder_it_was_typed_in(self):
        for name, typed, read in CASES:
            with self.subTest(case=name):
                game = Started(typed, self.here, self.env)
                self.assertTrue(game.start_lines[1].startswith("Tarnik says: "), game.start_lines)
                status, errors = game.end()
                self.assertEqual(status, 0, errors)
                if read is None:
                    self.assertEqual(errors, SAID.get(name, ""))
                    continue
                # Neither file is a map the game can use: it says which file
                # it read.
                report = "Quintavel: control map %s: " % read.replace("<here>", self.here)
                self.assertTrue(errors.startswith(report), errors)
                self.assertEqual(errors.count("\n"), 1, errors)


class PlayScript(unittest.TestCase):
    def test_play_script_builds_the_game_alone_and_runs_it_with_the_command_line_as_typed(self):
        # A copy of the repository's script whose set-up and build only
        # note how they were asked, and whose game prints where it runs and
        # what it got.
        scratch = tempfile.mkdtemp(prefix="quintavel-play-")
        self.addCleanup(shutil.rmtree, scratch)
        root = os.path.join(scratch, "repo")
        os.makedirs(os.path.join(root, "scripts"))
        shutil.copy2(os.path.join(SOURCE_DIR, "scripts/play.sh"), os.path.join(root, "scripts"))
        steps = os.path.join(scratch, "steps")
        for step in ["install-deps.sh", "build.sh"]:
            write(os.path.join(root, "scripts", step), '#!/bin/sh\necho "%s $*" >> "%s"\n' % (step, steps),
                  executable=True)
        write(os.path.join(root, "build/quintavel"), '#!/bin/sh\nprintf "%s\\0" "$PWD" "$@"\n', executable=True)
        here = os.path.join(scratch, "typed here")
        os.mkdir(here)
        env = dict(os.environ)
        env.pop("QUINTAVEL_BUILD_DIR", None)
        for typed in [[], ["-C", "maps/mine.ctl", "-F"], ["two words", "/C", "", "-X"]]:
            with self.subTest(typed=typed):
                result = subprocess.run([os.path.join(root, "scripts/play.sh")] + typed, cwd=here, env=env,
                                        stdout=subprocess.PIPE, check=True, timeout=10)
                self.assertEqual(result.stdout.decode().split("\0")[:-1], [here] + typed)
                # What the game needs and nothing more: the tests are the
                # test command's to install and build.
                with open(steps) as noted:
                    self.assertEqual(noted.read().splitlines(),
                                     ["install-deps.sh --game", "build.sh --target quintavel"])
                os.remove(steps)


if __name__ == "__main__":
    unittest.main()
