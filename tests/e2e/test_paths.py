#!/usr/bin/python3
"""A control map's relative path on the command line means the folder the
command was typed in: scripts/play.sh, and the installed launcher through
the same lines (dist/control-map-paths.sh), make it absolute when the file
is there and pass everything else as typed. The installed launcher itself
is run in test_install.py."""
import os
import shutil
import stat
import subprocess
import tempfile
import unittest

SOURCE_DIR = os.environ.get("QUINTAVEL_SOURCE_DIR",
                            os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
PATHS_SCRIPT = os.path.join(SOURCE_DIR, "dist/control-map-paths.sh")

# The command line as typed, and as it reaches the game from a folder that
# holds maps/mine.ctl, a file named -F and nothing else. <here> stands for
# that folder.
CASES = [
    ("no arguments", [], []),
    ("a map in the folder", ["-C", "maps/mine.ctl"], ["-C", "<here>/maps/mine.ctl"]),
    ("the slash form", ["/C", "maps/mine.ctl"], ["/C", "<here>/maps/mine.ctl"]),
    ("a longer option of the letter C", ["-Cmap", "./maps/mine.ctl"], ["-Cmap", "<here>/./maps/mine.ctl"]),
    ("no such file here", ["-C", "maps/wasd.ctl"], ["-C", "maps/wasd.ctl"]),
    ("an absolute path", ["-C", "/no/such.ctl"], ["-C", "/no/such.ctl"]),
    ("a name the game also reads as an option", ["-C", "-F"], ["-C", "-F"]),
    ("-C last", ["-F", "-C"], ["-F", "-C"]),
    ("an empty name", ["-C", ""], ["-C", ""]),
    ("a file named like the map, but not after -C", ["maps/mine.ctl", "-F"], ["maps/mine.ctl", "-F"]),
    ("two maps and words with spaces", ["two words", "-C", "maps/mine.ctl", "-C", "maps/mine.ctl", "-F"],
     ["two words", "-C", "<here>/maps/mine.ctl", "-C", "<here>/maps/mine.ctl", "-F"]),
    ("/Cx is a path, not an option", ["/Cx", "maps/mine.ctl"], ["/Cx", "maps/mine.ctl"]),
]


def write(path, text, executable=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as written:
        written.write(text)
    if executable:
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def arguments_printed(output):
    """The arguments a stand-in printed, one after each NUL-ended line."""
    return output.decode().split("\0")[:-1]


class ControlMapPaths(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="quintavel-paths-")
        self.addCleanup(shutil.rmtree, self.scratch)
        self.here = os.path.join(self.scratch, "typed here")
        write(os.path.join(self.here, "maps/mine.ctl"), "END:;\n")
        write(os.path.join(self.here, "-F"), "")

    def expected(self, typed):
        return [argument.replace("<here>", self.here) for argument in typed]

    def test_the_lines_rewrite_only_a_maps_relative_path_to_a_file_that_is_there(self):
        for shell in ["sh", "bash"]:
            for name, typed, passed in CASES:
                with self.subTest(shell=shell, case=name):
                    result = subprocess.run(
                        [shell, "-euc", '. "$1"; shift; printf "%s\\0" "$@"', "paths", PATHS_SCRIPT, "--"] + typed,
                        cwd=self.here, stdout=subprocess.PIPE, check=True, timeout=10)
                    self.assertEqual(arguments_printed(result.stdout)[1:], self.expected(passed))

    def test_play_script_passes_the_rewritten_line_to_the_game_in_its_data_folder(self):
        # A copy of the repository's scripts whose set-up and build do
        # nothing, and whose game prints where it runs and what it got.
        root = os.path.join(self.scratch, "repo")
        shutil.copy2(os.path.join(SOURCE_DIR, "scripts/play.sh"), write_folder(root, "scripts"))
        shutil.copy2(PATHS_SCRIPT, write_folder(root, "dist"))
        for step in ["install-deps.sh", "build.sh"]:
            write(os.path.join(root, "scripts", step), "#!/bin/sh\n", executable=True)
        os.mkdir(os.path.join(root, "data"))
        write(os.path.join(root, "build/quintavel"), '#!/bin/sh\nprintf "%s\\0" "$PWD" "$@"\n', executable=True)
        env = dict(os.environ)
        env.pop("QUINTAVEL_BUILD_DIR", None)
        for name, typed, passed in CASES:
            with self.subTest(case=name):
                result = subprocess.run([os.path.join(root, "scripts/play.sh")] + typed, cwd=self.here, env=env,
                                        stdout=subprocess.PIPE, check=True, timeout=10)
                printed = arguments_printed(result.stdout)
                self.assertEqual(printed[0], os.path.join(root, "data"))
                self.assertEqual(printed[1:], self.expected(passed))


def write_folder(root, name):
    folder = os.path.join(root, name)
    os.makedirs(folder, exist_ok=True)
    return folder


if __name__ == "__main__":
    unittest.main()
