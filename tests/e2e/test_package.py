#!/usr/bin/python3
"""The Debian packages: built by scripts/package-deb.sh with the package
build's own unit tests, on a machine where the game was never installed,
installed with apt-get, the installed program started under Xvfb from an
unrelated folder with a home of the test's own (its scores in the home,
nothing written in the installation), its manual page, menu entry and
metainfo checked, then both packages purged and every file they installed
gone.

The package build configures the installed data folder as the game's last
resort; its tests must find the source tree's data without it. So the test
fails at once where an installed copy of the game or its data is present:
there the build's tests could pass by reading it.

Installing packages changes the machine, so the test runs only where it is
asked for: QUINTAVEL_PACKAGE_TEST=1, or CI=true. Elsewhere it says so and
exits with 77, which ctest counts as skipped. It refuses to run while
quintavel or quintavel-data is installed, since the purge at its end would
remove the player's installation. Needs root, or sudo for apt-get."""
import glob
import os
import signal
import stat
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import B, DOWN, Game, GameSteps, Looks, read_score_table, shots_folder  # noqa: E402

SKIPPED = 77
PACKAGES = ["quintavel", "quintavel-data"]
APP_ID = "io.github.quintavel.Quintavel"
PROGRAM = "/usr/games/quintavel"
DATA = "/usr/share/games/quintavel"
DESKTOP_FILE = "/usr/share/applications/%s.desktop" % APP_ID
METAINFO = "/usr/share/metainfo/%s.metainfo.xml" % APP_ID
MANUAL_PAGE = "/usr/share/man/man6/quintavel.6.gz"
FULL_HD = "1920x1080x24"
SCALE = 3  # the whole factor that fits into 85% of 1920x1080

SOURCE_DIR = os.environ["QUINTAVEL_SOURCE_DIR"]
# Each step ends well before ctest's time limit, so that a step that hangs
# fails with an exception and the packages are still purged (ctest ends a
# test that overruns with SIGKILL, which nothing can clean up after).
BUILD_SECONDS = 2400
APT_SECONDS = 900


class Interrupted(Exception):
    """Raised by SIGTERM or SIGINT, so that the test ends as failed and its
    clean-ups (the purge) still run."""


def interrupted(number, _frame):
    raise Interrupted("stopped by signal %d" % number)


def requested():
    return os.environ.get("QUINTAVEL_PACKAGE_TEST") == "1" or os.environ.get("CI") == "true"


def apt_get(*arguments):
    """The apt-get command line, through sudo unless run as root (sudo
    drops the environment, hence env)."""
    command = ["env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "-o", "DPkg::Lock::Timeout=600", "-y"]
    return command + list(arguments) if os.geteuid() == 0 else ["sudo"] + command + list(arguments)


def signal_group(group, number):
    try:
        os.killpg(group, number)
    except ProcessLookupError:
        pass  # all of it has ended


def run(command, timeout, **options):
    """Runs the command with its output captured; fails with the output's
    end when the command fails. A command that overruns, or a test that is
    stopped, ends the command and everything it started (a package build's
    compilers would go on alone)."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                               start_new_session=True, **options)
    try:
        output, _ = process.communicate(timeout=timeout)
    except BaseException:
        # SIGTERM first, so that package-deb.sh removes its work folder.
        signal_group(process.pid, signal.SIGTERM)
        try:
            process.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            signal_group(process.pid, signal.SIGKILL)
            process.communicate()
        raise
    shown = output.decode(errors="replace")
    if process.returncode != 0:
        raise AssertionError("%s failed (%d):\n%s" % (" ".join(command), process.returncode, shown[-6000:]))
    return shown


def host_architecture():
    return subprocess.run(["dpkg", "--print-architecture"], stdout=subprocess.PIPE, check=True).stdout.decode().strip()


def installed(package):
    result = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, check=False)
    # "deinstall ok config-files" counts too: removed, but not yet purged.
    return result.returncode == 0 and not result.stdout.decode().endswith("not-installed")


def package_files():
    """Every path the two packages installed, by dpkg's lists."""
    listed = run(["dpkg", "-L"] + PACKAGES, timeout=60)
    # The lists begin with the root, "/.".
    return {os.path.normpath(line) for line in listed.splitlines() if line.startswith("/")} - {"/"}


def owned_by_another_package(path):
    """Whether another package also has the path (a shared folder)."""
    result = subprocess.run(["dpkg-query", "-S", path], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            check=False)
    owners = {owner.strip() for line in result.stdout.decode().splitlines()
              for owner in line.rsplit(": ", 1)[0].split(",")}
    return bool(owners - set(PACKAGES))


class DebianPackages(GameSteps, unittest.TestCase):
    def setUp(self):
        for package in PACKAGES:
            if installed(package):
                self.fail("%s is installed; the test would purge it. Remove it first: apt-get purge %s"
                          % (package, " ".join(PACKAGES)))
        present = [path for path in (PROGRAM, DATA) if os.path.lexists(path)]
        if present:
            self.fail("%s present: the package build's tests could read an installed copy instead of the "
                      "source tree's data. Remove it first." % " and ".join(present))
        folder = tempfile.TemporaryDirectory(prefix="quintavel-deb-")
        self.addCleanup(folder.cleanup)
        self.scratch = folder.name
        # apt reads the package files as its own unprivileged user.
        os.chmod(self.scratch, 0o755)
        self.shots = shots_folder(self.scratch)

    def test_packages_build_install_play_and_purge(self):
        debs = self.build()
        self.addCleanup(self.purge_if_installed)
        run(apt_get("install", "--no-install-recommends", *["./" + os.path.basename(deb) for deb in debs]),
            timeout=APT_SECONDS, cwd=os.path.dirname(debs[0]))
        files = package_files()
        with self.subTest("Debian's places for games"):
            self.assert_in_debians_places(files)
        with self.subTest("the game from an unrelated folder"):
            self.assert_plays_and_keeps_scores_in_the_players_folder(files)
        with self.subTest("manual page, menu entry and metainfo"):
            self.assert_desktop_files_are_found_and_valid()

        run(apt_get("purge", *PACKAGES), timeout=APT_SECONDS)
        self.assertEqual([package for package in PACKAGES if installed(package)], [])
        left = [path for path in sorted(files)
                if os.path.lexists(path) and not (os.path.isdir(path) and owned_by_another_package(path))]
        self.assertEqual(left, [], "left behind by the purge")

    def build(self):
        """The paths of the two .deb files, built as a build daemon builds
        them: with the unit tests of the package's own configuration."""
        output = os.path.join(self.scratch, "packages")
        env = dict(os.environ)
        for variable in ("DEB_BUILD_OPTIONS", "DEB_BUILD_PROFILES"):
            env[variable] = " ".join(word for word in env.get(variable, "").split() if word != "nocheck")
        shown = run([os.path.join(SOURCE_DIR, "scripts/package-deb.sh"), output], timeout=BUILD_SECONDS, env=env)
        self.assertIn(output, shown.splitlines()[-1], "the script names its folder last")
        self.assertRegex(shown, r"\n100% tests passed, 0 tests failed out of [1-9]", "the package build ran its tests")
        patterns = ["quintavel_*_%s.deb" % host_architecture(), "quintavel-data_*_all.deb"]
        found = [glob.glob(os.path.join(output, pattern)) for pattern in patterns]
        self.assertEqual([len(debs) for debs in found], [1, 1], os.listdir(output))
        return [debs[0] for debs in found]

    def purge_if_installed(self):
        if any(installed(package) for package in PACKAGES):
            run(apt_get("purge", *PACKAGES), timeout=APT_SECONDS)

    def assert_in_debians_places(self, files):
        for path in [PROGRAM, DESKTOP_FILE, METAINFO, MANUAL_PAGE,
                     "/usr/share/icons/hicolor/48x48/apps/quintavel.png"]:
            self.assertIn(path, files)
        for folder in ["images", "sounds", "music", "font", "maps"]:
            self.assertIn(os.path.join(DATA, folder), files)
        self.assertIn(os.path.join(DATA, "maps/wasd.ctl"), files)
        elsewhere = [path for path in files
                     if path.startswith(("/usr/bin/", "/usr/libexec/", "/usr/lib/", "/usr/share/quintavel"))]
        self.assertEqual(elsewhere, [])
        with open(DESKTOP_FILE) as entry:
            self.assertIn('Exec="%s"\n' % PROGRAM, entry.read())

    def shot(self, game, name):
        # The window is scaled: every SCALE x SCALE block is one pixel of the
        # game's picture, which sampling gives back.
        scaled = game.screenshot(os.path.join(self.shots, name + "-scaled.png"), whole_screen=False)
        path = os.path.join(self.shots, name + ".png")
        subprocess.run(["convert", scaled, "-sample", "320x240", path], check=True, timeout=20)
        return path

    def assert_plays_and_keeps_scores_in_the_players_folder(self, files):
        home = os.path.join(self.scratch, "home")
        elsewhere = os.path.join(self.scratch, "elsewhere")
        os.makedirs(elsewhere)
        players_folder = os.path.join(home, ".local/share/quintavel")
        unset = {name: None for name in ["XDG_DATA_HOME", "XDG_CONFIG_HOME", "SDL12COMPAT_WINDOW_SCALING",
                                         "SDL12COMPAT_SCALE_METHOD", "SDL_VIDEO_X11_WMCLASS"]}
        with Game(binary=PROGRAM, folder=elsewhere, env=dict(unset, HOME=home), screen=FULL_HD) as game:
            game.wait_for_title()
            self.assertEqual(game.window_geometry(), (320 * SCALE, 240 * SCALE))
            self.assertEqual(os.readlink("/proc/%d/exe" % game.process.pid), PROGRAM)
            self.assertEqual(os.readlink("/proc/%d/cwd" % game.process.pid), DATA)
            self.wait_for(game, "title", Looks.title)
            self.press(game, DOWN, DOWN, B, B)  # Extras, Hi-Scores
            self.wait_for(game, "hiscores", Looks.table)
            self.press(game, B)
            self.wait_for(game, "title-after-hiscores", Looks.title)
            game.close()
            self.assertEqual(game.wait_exit(), 0, game.output())

        names, scores, _ = read_score_table(players_folder)
        self.assertEqual((len(names), len(scores)), (10, 10))
        written = [os.path.relpath(os.path.join(parent, name), self.scratch)
                   for parent, _, found in os.walk(self.scratch) for name in found if name.startswith("scores.scr")]
        self.assertEqual(written, ["home/.local/share/quintavel/scores.scr"])
        for folder in [".local", ".local/share", ".local/share/quintavel"]:
            self.assertEqual(stat.S_IMODE(os.stat(os.path.join(home, folder)).st_mode), 0o700, folder)
        self.assertEqual(os.listdir(elsewhere), [])
        unlisted = [os.path.join(parent, name) for parent, folders, found in os.walk(DATA)
                    for name in folders + found if os.path.join(parent, name) not in files]
        self.assertEqual(unlisted, [], "files the game wrote into the installation")

    def assert_desktop_files_are_found_and_valid(self):
        env = {name: value for name, value in os.environ.items() if name != "MANPATH"}
        found = subprocess.run(["man", "-w", "6", "quintavel"], stdout=subprocess.PIPE, env=env, check=False)
        self.assertEqual(found.stdout.decode().strip(), MANUAL_PAGE)
        for command in (["desktop-file-validate", DESKTOP_FILE], ["appstreamcli", "validate", "--no-net", METAINFO]):
            result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
            self.assertEqual(result.returncode, 0, result.stdout.decode())


if __name__ == "__main__":
    if not requested():
        print("Skipped: the package test installs and purges the quintavel packages; "
              "set QUINTAVEL_PACKAGE_TEST=1 to run it (CI=true runs it too).")
        sys.exit(SKIPPED)
    signal.signal(signal.SIGTERM, interrupted)
    signal.signal(signal.SIGINT, interrupted)
    unittest.main()
