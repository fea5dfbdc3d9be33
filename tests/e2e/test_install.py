#!/usr/bin/python3
"""The installed game: `cmake --install` into a staging folder (DESTDIR),
checked file by file; then the staged tree is put in place, as a package
would be, and the installed program is started under Xvfb from an unrelated
folder, also after the installation was moved."""
import configparser
import filecmp
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (B, DOWN, ENDING_BINARY_VARIABLE, ENDING_ON_CUE, ENDING_POINTS,  # noqa: E402
                     Game, GameSteps, HarnessError, Looks, read_rgb, read_score_table, run_x_client,
                     shots_folder, wait_for_file)

APP_ID = "io.github.quintavel.Quintavel"
DATA_FOLDERS = ["images", "sounds", "music", "font"]
ICON_SIZES = [16, 32, 48, 64, 128, 256]
SCALE_VARIABLES = ["SDL12COMPAT_WINDOW_SCALING", "SDL12COMPAT_SCALE_METHOD"]
FULL_HD = "1920x1080x24"
# The rows of the high-score table's first place in the 320x240 picture.
FIRST_PLACE_ROWS = (50, 61)

# The names of the tests' end-of-game switches, which neither the built nor
# the installed game may hold.
TEST_SWITCHES = [b"QUINTAVEL_END_GAME"] + [name.encode() for name in ENDING_ON_CUE]

SOURCE_DIR = os.environ["QUINTAVEL_SOURCE_DIR"]
BUILD_DIR = os.environ["QUINTAVEL_BUILD_DIR"]
CMAKE = os.environ.get("QUINTAVEL_CMAKE", "cmake")

ROOT = None      # a temporary folder holding everything below
PREFIX = None    # the install prefix: <ROOT>/usr, where the copy of the staged tree lives
STAGED = None    # <ROOT>/stage<PREFIX>: the tree cmake --install wrote under DESTDIR


def install(prefix, destdir=None):
    env = dict(os.environ)
    if destdir:
        env["DESTDIR"] = destdir
    subprocess.run([CMAKE, "--install", BUILD_DIR, "--prefix", prefix], env=env, stdout=subprocess.DEVNULL,
                   check=True, timeout=120)


def setUpModule():
    global ROOT, PREFIX, STAGED
    ROOT = tempfile.mkdtemp(prefix="quintavel-install-")
    PREFIX = os.path.join(ROOT, "usr")
    destdir = os.path.join(ROOT, "stage")
    install(PREFIX, destdir)
    STAGED = destdir + PREFIX
    shutil.copytree(STAGED, PREFIX, symlinks=True)


def tearDownModule():
    if ROOT:
        shutil.rmtree(ROOT)


def files_under(folder):
    """Every file and link below the folder, as paths relative to it."""
    found = set()
    for parent, folders, files in os.walk(folder):
        found.update(os.path.relpath(os.path.join(parent, name), folder)
                     for name in files + [entry for entry in folders
                                          if os.path.islink(os.path.join(parent, entry))])
    return found


def expected_files():
    expected = {
        "bin/quintavel",
        "share/applications/%s.desktop" % APP_ID,
        "share/metainfo/%s.metainfo.xml" % APP_ID,
        "share/man/man6/quintavel.6",
    }
    expected.update("share/icons/hicolor/%dx%d/apps/quintavel.png" % (size, size) for size in ICON_SIZES)
    for folder in DATA_FOLDERS:
        expected.update(os.path.join("share/quintavel", folder, name)
                        for name in files_under(os.path.join(SOURCE_DIR, "data", folder)))
    expected.update("share/quintavel/maps/" + name
                    for name in os.listdir(os.path.join(SOURCE_DIR, "maps")) if name.endswith(".ctl"))
    return expected


def read_menu_entry(tree):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(os.path.join(tree, "share/applications/%s.desktop" % APP_ID))
    return entry


def tool(name):
    found = shutil.which(name)
    if not found:
        raise unittest.SkipTest(name + " is not installed")
    return found


def identify(path, form):
    return subprocess.run(["identify", "-format", form, path], stdout=subprocess.PIPE,
                          check=True, timeout=20).stdout.decode()


class StagedInstall(unittest.TestCase):
    def test_installs_exactly_the_game_its_data_and_the_desktop_files(self):
        # Under DESTDIR nothing but the prefix.
        in_prefix = sorted(os.path.join(PREFIX.lstrip("/"), name) for name in expected_files())
        self.assertEqual(sorted(files_under(os.path.join(ROOT, "stage"))), in_prefix)
        for folder in DATA_FOLDERS:
            comparison = filecmp.dircmp(os.path.join(SOURCE_DIR, "data", folder),
                                        os.path.join(STAGED, "share/quintavel", folder))
            self.assertEqual(comparison.diff_files, [], folder)
        self.assertTrue(os.access(os.path.join(STAGED, "bin/quintavel"), os.X_OK))
        with open(os.path.join(STAGED, "bin/quintavel"), "rb") as program:
            self.assertEqual(program.read(4), b"\x7fELF", "the program itself, not a script")

    def test_neither_the_built_nor_the_installed_game_holds_a_switch_of_the_tests(self):
        programs = [os.path.join(BUILD_DIR, "quintavel")]
        programs += [os.path.join(STAGED, name) for name in files_under(STAGED)]
        for program in programs:
            with open(program, "rb") as read:
                content = read.read()
            for switch in TEST_SWITCHES:
                self.assertNotIn(switch, content, program)

    def test_written_files_name_the_prefix_and_never_the_staging_folder(self):
        named = {
            "share/applications/%s.desktop" % APP_ID: ['Exec="%s/bin/quintavel"' % PREFIX],
            "share/man/man6/quintavel.6": ["%s/share/quintavel" % PREFIX],
        }
        for path, lines in named.items():
            with open(os.path.join(STAGED, path)) as written:
                text = written.read()
            for line in lines:
                self.assertIn(line, text, path)
            self.assertNotIn(os.path.join(ROOT, "stage"), text, path)
            self.assertNotRegex(text, "@[A-Z_]+@", path + ": a placeholder left unfilled")

    def test_icons_are_pngs_of_their_folders_size(self):
        for size in ICON_SIZES:
            icon = os.path.join(STAGED, "share/icons/hicolor/%dx%d/apps/quintavel.png" % (size, size))
            shown = identify(icon, "%m %w %h")
            self.assertEqual(shown, "PNG %d %d" % (size, size))

    def test_menu_entry_is_valid_and_names_the_program_icon_and_window_class(self):
        path = os.path.join(STAGED, "share/applications/%s.desktop" % APP_ID)
        result = subprocess.run([tool("desktop-file-validate"), path], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, check=False)
        self.assertEqual((result.returncode, result.stdout.decode()), (0, ""))
        entry = read_menu_entry(STAGED)["Desktop Entry"]
        self.assertEqual(entry["Exec"], '"%s/bin/quintavel"' % PREFIX)
        self.assertEqual(entry["Icon"], "quintavel")
        self.assertEqual(entry["StartupWMClass"], "quintavel")

    def test_metainfo_is_valid_and_launches_the_menu_entry(self):
        path = os.path.join(STAGED, "share/metainfo/%s.metainfo.xml" % APP_ID)
        result = subprocess.run([tool("appstreamcli"), "validate", "--no-net", path],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
        self.assertEqual(result.returncode, 0, result.stdout.decode())
        with open(path) as metainfo:
            text = metainfo.read()
        self.assertIn("<id>%s</id>" % APP_ID, text)
        self.assertIn('<launchable type="desktop-id">%s.desktop</launchable>' % APP_ID, text)

    def test_manual_page_renders_with_its_sections(self):
        result = subprocess.run([tool("man"), "--warnings", "-l", os.path.join(STAGED, "share/man/man6/quintavel.6")],
                                env=dict(os.environ, MANWIDTH="80", MANPAGER="cat", LC_ALL="C.UTF-8"),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
        self.assertEqual((result.returncode, result.stderr.decode()), (0, ""))
        shown = result.stdout.decode()
        for heading in ["NAME", "SYNOPSIS", "OPTIONS", "KEYS", "FILES", "ENVIRONMENT"]:
            self.assertRegex(shown, re.compile("^" + heading + "$", re.M))
        for text in ["quintavel [-C controlmap] [-F]", "scores.scr", "XDG_DATA_HOME", "F11", "settings.ini",
                     "controls.ctl", "XDG_CONFIG_HOME",
                     "SDL12COMPAT_WINDOW_SCALING", "SDL12COMPAT_SCALE_METHOD"]:
            self.assertIn(text, shown)


def blocks_are_whole(path, scale):
    """Whether every scale x scale block of the picture is of one colour, as
    when each game pixel is scaled to a square of the nearest colour. The
    picture must not be of one colour only."""
    _, _, rows = read_rgb(path)
    assert len({pixel for row in rows for pixel in row}) > 1, "a picture of one colour"
    return all(rows[y][x] == rows[y - y % scale][x - x % scale]
               for y in range(len(rows)) for x in range(len(rows[0])))


class InstalledGame(unittest.TestCase):
    """Starts the installed program from an unrelated folder, with a home
    and XDG_DATA_HOME of the test's own."""

    def prefix(self):
        """Where the game under test is installed."""
        return PREFIX

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="quintavel-player-")
        self.elsewhere = os.path.join(self.scratch, "elsewhere")
        self.data_home = os.path.join(self.scratch, "data-home")
        self.home = os.path.join(self.scratch, "home")
        os.mkdir(self.elsewhere)
        self.installed_before = files_under(self.prefix())

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def launch(self, args=(), env=None, screen=FULL_HD, data_home=None, prefix=None):
        variables = {name: None for name in SCALE_VARIABLES + ["SDL_VIDEO_X11_WMCLASS"]}
        variables.update(XDG_DATA_HOME=data_home or self.data_home, HOME=self.home,
                         XDG_CONFIG_HOME=os.path.join(self.scratch, "config-home"))
        variables.update(env or {})
        return Game(args=args, binary=os.path.join(prefix or self.prefix(), "bin/quintavel"), folder=self.elsewhere,
                    env=variables, screen=screen)

    def assert_left_alone(self, own_files=()):
        self.assertEqual(sorted(os.listdir(self.elsewhere)), sorted(own_files), "the folder it was started from")
        self.assertEqual(files_under(self.prefix()), self.installed_before, "the install tree")

    @staticmethod
    def process_facts(game):
        """The game's program file, working folder and command line."""
        with open("/proc/%d/cmdline" % game.process.pid, "rb") as cmdline:
            arguments = cmdline.read().decode().split("\0")[:-1]
        return (os.readlink("/proc/%d/exe" % game.process.pid), os.readlink("/proc/%d/cwd" % game.process.pid),
                arguments)

    def open_hi_scores(self, game, table):
        """Extras, Hi-Scores from the title; waits until the table file is
        there, as the screen writes a missing one at once."""
        for key in ["Down", "Down", "Alt_L", "Alt_L"]:
            game.press_seen(key)
        try:
            wait_for_file(table)
        except HarnessError as error:
            self.fail("%s; output:\n%s" % (error, game.output()))


class Installed(InstalledGame):
    def test_runs_from_any_folder_with_its_installed_data_and_the_command_line_as_typed(self):
        # The installed map is found in the data folder: its keys reach "Quit".
        args = ["-C", "maps/wasd.ctl", "two words"]
        program = os.path.join(PREFIX, "bin/quintavel")
        with self.launch(args, env={"SDL12COMPAT_WINDOW_SCALING": "1"}) as game:
            game.wait_for_title()
            self.assertEqual(self.process_facts(game),
                             (program, os.path.join(PREFIX, "share/quintavel"), [program] + args))
            window_class = run_x_client(["xprop", "-id", str(game.window), "WM_CLASS"], game.display)
            menu_class = read_menu_entry(PREFIX)["Desktop Entry"]["StartupWMClass"]
            self.assertEqual(window_class.strip(), 'WM_CLASS(STRING) = "quintavel", "%s"' % menu_class)
            for key in ["s", "s", "s", "j"]:  # DOWN to "Quit", then B on the WASD map
                game.press_seen(key)
            self.assertEqual(game.wait_exit(timeout=20), 0, game.output())
            self.assertEqual(game.errors(), [])
        self.assertFalse(os.path.exists(self.data_home), "nothing written, no player's folder made")
        self.assert_left_alone()

    def test_a_control_map_in_the_folder_started_from_is_read_there(self):
        # The player's own map, with a line the game reports.
        shutil.copy(os.path.join(SOURCE_DIR, "maps/wasd.ctl"), os.path.join(self.elsewhere, "mine.ctl"))
        with open(os.path.join(self.elsewhere, "mine.ctl"), "a") as mine:
            mine.write("# my notes\n")
        with self.launch(["-C", "mine.ctl"]) as game:
            game.wait_for_window()
            game.wait_for_line("Tarnik says: No errors detected.")
            game.terminate()
            self.assertEqual(game.wait_exit(), 0)
            report = "Quintavel: control map %s: line 20 is not understood" % os.path.join(self.elsewhere, "mine.ctl")
            self.assertEqual(len(game.errors()), 1, game.output())
            self.assertTrue(game.errors()[0].startswith(report), game.output())
        self.assert_left_alone(own_files=["mine.ctl"])

    def test_a_moved_installation_finds_its_data_beside_the_program(self):
        moved = os.path.join(self.scratch, "moved/opt/quintavel")
        shutil.copytree(PREFIX, moved, symlinks=True)
        with self.launch(prefix=moved) as game:
            game.wait_for_window()
            game.wait_for_line("Tarnik says: No errors detected.")
            program, working, _ = self.process_facts(game)
            self.assertEqual((program, working),
                             (os.path.join(moved, "bin/quintavel"), os.path.join(moved, "share/quintavel")))
            game.terminate()
            self.assertEqual(game.wait_exit(), 0)
        self.assert_left_alone()

    def test_window_is_scaled_sharply_to_fit_the_desktop_unless_the_player_chose_otherwise(self):
        # Screen, the player's scaling and scale method, the window's size
        # and whether each game pixel is a whole square of window pixels.
        cases = [
            (FULL_HD, None, None, (960, 720), True),
            (FULL_HD, "1", None, (320, 240), True),
            (FULL_HD, "2", None, (640, 480), True),
            ("1024x768x24", None, None, (640, 480), True),
            (FULL_HD, None, "linear", (960, 720), False),
        ]
        for screen, scaling, method, size, sharp in cases:
            with self.subTest(screen=screen, scaling=scaling, method=method):
                env = {"SDL12COMPAT_WINDOW_SCALING": scaling, "SDL12COMPAT_SCALE_METHOD": method}
                with self.launch(env=env, screen=screen) as game:
                    game.wait_for_window()
                    self.assertEqual(game.window_geometry(), size)
                    game.wait_for_title()
                    shot = game.screenshot(os.path.join(self.scratch, "window.png"), whole_screen=False)
                    self.assertEqual(blocks_are_whole(shot, size[0] // 320), sharp)
                    game.terminate()
                    self.assertEqual(game.wait_exit(), 0)

    def test_players_folder_defaults_to_local_share_when_xdg_data_home_is_unusable(self):
        local_share = os.path.join(self.home, ".local/share")
        for data_home in [None, "", "relative/data"]:
            with self.subTest(XDG_DATA_HOME=data_home):
                with self.launch(env={"XDG_DATA_HOME": data_home, "SDL12COMPAT_WINDOW_SCALING": "1"}) as game:
                    game.wait_for_title()
                    self.open_hi_scores(game, os.path.join(local_share, "quintavel/scores.scr"))
                    game.terminate()
                    self.assertEqual(game.wait_exit(), 0)
                for folder in [os.path.join(self.home, ".local"), local_share, os.path.join(local_share, "quintavel")]:
                    self.assertEqual(stat.S_IMODE(os.stat(folder).st_mode), 0o700, folder)
                shutil.rmtree(self.home)
        self.assertFalse(os.path.exists(self.data_home))
        self.assert_left_alone()


def first_place(paths):
    """The bright (text) pixels of the table's first row that stay lit in
    every one of the screenshots: the fountains' sparks pass over the
    table, its text stays."""
    steady = None
    for path in paths:
        _, _, rows = read_rgb(path)
        lit = {(x, y) for y in range(*FIRST_PLACE_ROWS) for x in range(320) if min(rows[y][x]) > 150}
        steady = lit if steady is None else steady & lit
    return steady


class ScoresOfTheInstalledGame(GameSteps, InstalledGame):
    """A score entered after a game lands in the player's folder and the
    next run shows it. The game is ended on cue: these tests install the
    game anew and put the test-only build of it (QUINTAVEL_ENDING_BINARY) in
    the installed program's place."""

    ending_prefix = None

    @classmethod
    def setUpClass(cls):
        cls.ending_prefix = os.path.join(ROOT, "ending-on-cue/usr")
        install(cls.ending_prefix)
        shutil.copy(os.environ[ENDING_BINARY_VARIABLE], os.path.join(cls.ending_prefix, "bin/quintavel"))

    def prefix(self):
        return self.ending_prefix

    def setUp(self):
        super().setUp()
        self.shots = shots_folder(self.scratch)

    def launched(self, env=None, data_home=None):
        # Unscaled, so that the screenshots are the game's own pictures.
        game = self.launch(env=dict(env or {}, SDL12COMPAT_WINDOW_SCALING="1", **ENDING_ON_CUE),
                           data_home=data_home)
        self.addCleanup(game.stop)
        game.start()
        game.wait_for_title()
        return game

    def end(self, game):
        game.close()
        self.assertEqual(game.wait_exit(), 0, game.output())
        game.stop()

    def test_a_score_entered_is_kept_in_the_players_folder_and_shown_next_time(self):
        player_folder = os.path.join(self.data_home, "quintavel")
        game = self.launched()
        after_game = self.enter_cab_after_a_game(game)
        self.end(game)

        names, scores, _ = read_score_table(player_folder)
        self.assertEqual(names[0], "CAB")
        self.assertGreaterEqual(scores[0], ENDING_POINTS)
        self.assertEqual(stat.S_IMODE(os.stat(player_folder).st_mode), 0o700)
        self.assert_left_alone()

        game = self.launched()
        self.press(game, DOWN, DOWN, B, B)  # Extras, Hi-Scores
        shown = self.steady_shots(game, "hiscores-next-run", Looks.table)
        self.end(game)
        # The first place as the entry left it, give or take the fountains'
        # particles, and unlike that of a fresh table.
        entered, fresh, next_run = (first_place(path) for path in (after_game, self.fresh_table(), shown))
        self.assertLess(len(next_run ^ entered), len(entered) // 10)
        self.assertGreater(len(next_run ^ fresh), len(entered) // 3)
        self.assertEqual(read_score_table(player_folder)[:2], (names, scores))
        self.assert_left_alone()

    def fresh_table(self):
        """The Hi-Scores screen of a player without a table file."""
        game = self.launched(data_home=os.path.join(self.scratch, "fresh-data-home"))
        self.press(game, DOWN, DOWN, B, B)
        shown = self.steady_shots(game, "hiscores-fresh", Looks.table)
        self.end(game)
        return shown


if __name__ == "__main__":
    unittest.main()
