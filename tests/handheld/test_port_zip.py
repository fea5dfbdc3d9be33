#!/usr/bin/python3
"""The handheld port's zip (QUINTAVEL_PORT_ZIP, made by
scripts/package-handheld.sh), checked as the port system and a firmware
would take it: its layout and run bits, port.json, the licences, the
screenshot; every program and library built for arm64, every library any
of them needs inside the zip or among the firmware's own, no glibc symbol
newer than the port.json states, no C++ runtime asked of the firmware; and
the zip's size. The zip's writer is checked to give the same bytes for the
same files."""
import io
import json
import os
import shutil
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

from PIL import Image

SOURCE_DIR = os.environ.get("QUINTAVEL_SOURCE_DIR",
                            os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools", "handheld"))
import portfiles  # noqa: E402

MOST_BYTES = 8 * 1000 * 1000
# The glibc of each firmware the port is made for: the port must not ask
# for more than the oldest has.
FIRMWARE_GLIBC = {"ROCKNIX": "2.40", "muOS": "2.38", "Knulli": "2.38", "AmberELEC": "2.38", "dArkOS": "2.41"}
# What a port never carries: the firmware's own C library, SDL 2, sound
# servers, graphics drivers and windowing, device and bus services, and
# (linked in instead) the C++ runtime.
NEVER_CARRIED = ("ld-linux", "libc.so", "libm.so", "libdl.so", "libpthread.so", "librt.so", "libSDL2",
                 "libasound", "libpulse", "libpipewire", "libjack", "libGL", "libEGL", "libGLES", "libmali",
                 "libgbm", "libdrm", "libX", "libxcb", "libwayland", "libudev", "libdbus", "libstdc++",
                 "libgcc_s")
PORT = portfiles.PORT_NAME + "/"
LIBRARIES = PORT + "libs.aarch64/"


def version_at_most(version, limit):
    return portfiles.version_key(version) <= portfiles.version_key(limit)


class PortZip(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.path = os.environ["QUINTAVEL_PORT_ZIP"]
        cls.zip = zipfile.ZipFile(cls.path)
        cls.names = set(cls.zip.namelist())
        cls.unpacked = tempfile.mkdtemp(prefix="quintavel-port-")
        cls.zip.extractall(cls.unpacked)
        cls.elves = portfiles.elf_files(cls.unpacked)

    @classmethod
    def tearDownClass(cls):
        cls.zip.close()
        shutil.rmtree(cls.unpacked)

    def mode(self, name):
        return self.zip.getinfo(name).external_attr >> 16 & 0o777

    def test_the_layout_the_port_system_installs(self):
        for name in ["Quintavel.sh", "port.json", "README.md", "screenshot.png", "gameinfo.xml", PORT,
                     PORT + "quintavel", PORT + "images/", PORT + "sounds/", PORT + "music/", PORT + "font/",
                     PORT + "maps/", LIBRARIES, PORT + "licenses/", PORT + "conf/"]:
            self.assertIn(name, self.names)
        outside = {name.split("/")[0] for name in self.names} - {"Quintavel.sh", "port.json", "README.md",
                                                                 "screenshot.png", "gameinfo.xml", "quintavel"}
        self.assertEqual(outside, set(), "nothing else beside the port's folder")
        self.assertEqual(self.mode("Quintavel.sh"), 0o755, "the launcher runs")
        self.assertEqual(self.mode(PORT + "quintavel"), 0o755, "the program runs")
        self.assertEqual(self.mode(PORT + "images/"), 0o755)
        self.assertEqual(self.zip.read("Quintavel.sh").splitlines()[0], b"#!/bin/bash")
        # The data the game reads at its start, as the repository has it.
        for data in ["images/tarnik.png", "font/origami.ttf", "music/forbidden_water.mod", "sounds/blurp.wav"]:
            with open(os.path.join(SOURCE_DIR, "data", data), "rb") as source:
                self.assertEqual(self.zip.read(PORT + data), source.read(), data)

    def test_port_json_describes_the_port(self):
        port = json.loads(self.zip.read("port.json"))
        self.assertEqual(port["name"], "quintavel.zip")
        self.assertEqual(sorted(port["items"]), ["Quintavel.sh", "quintavel/"])
        for item in port["items"]:
            self.assertIn(item, self.names)
        attr = port["attr"]
        for field in ["title", "desc", "inst"]:
            self.assertTrue(attr[field].strip(), field)
        self.assertTrue(attr["genres"])
        self.assertIs(attr["rtr"], True)
        self.assertEqual(attr["arch"], ["aarch64"])
        self.assertIsInstance(attr["reqs"], list)
        highest = portfiles.highest_version(self.elves.values(), "GLIBC_")
        self.assertEqual(attr["min_glibc"], highest, "the highest glibc version any file asks for")
        for firmware, glibc in FIRMWARE_GLIBC.items():
            self.assertTrue(version_at_most(attr["min_glibc"], glibc), "%s has glibc %s" % (firmware, glibc))

    def test_every_program_and_library_is_for_arm64(self):
        self.assertIn(PORT + "quintavel", self.elves)
        self.assertGreater(len(self.elves), 10)
        for name, elf in self.elves.items():
            self.assertEqual(elf.machine, "AArch64", name)

    def test_every_library_needed_is_in_the_port_or_the_firmwares_own(self):
        carried = {os.path.basename(name) for name in self.elves if name.startswith(LIBRARIES)}
        for name, elf in self.elves.items():
            if name.startswith(LIBRARIES):
                self.assertEqual(elf.soname, os.path.basename(name), "a library under the name asked for")
            for needed in elf.needed:
                self.assertTrue(needed in carried or needed in portfiles.FIRMWARE_LIBRARIES,
                                "%s needs %s" % (name, needed))
        for library in carried:
            self.assertFalse(library.startswith(NEVER_CARRIED), library + " is the firmware's")
        sdl = {"libSDL-1.2.so.0", "libSDL_image-1.2.so.0", "libSDL_ttf-2.0.so.0", "libSDL_mixer-1.2.so.0",
               "libSDL_gfx.so.15"}
        self.assertLessEqual(sdl, set(self.elves[PORT + "quintavel"].needed))

    def test_the_mixer_plays_only_what_the_game_plays(self):
        """Modules and WAV need nothing beyond SDL_mixer itself, Ogg
        Vorbis needs libvorbisfile: no MIDI synthesiser, no MP3 or FLAC
        decoder, no second module player comes along."""
        mixer = self.elves[LIBRARIES + "libSDL_mixer-1.2.so.0"]
        self.assertIn("libvorbisfile.so.3", mixer.needed)
        self.assertLessEqual(set(mixer.needed), {"libSDL-1.2.so.0", "libvorbisfile.so.3", "libm.so.6", "libc.so.6",
                                                 "ld-linux-aarch64.so.1"})

    def test_no_c_runtime_newer_than_stated_and_no_cpp_runtime_asked_of_the_firmware(self):
        limit = json.loads(self.zip.read("port.json"))["attr"]["min_glibc"]
        for name, elf in self.elves.items():
            for library, versions in elf.versions.items():
                for version in versions:
                    self.assertFalse(version.startswith(("GLIBCXX_", "CXXABI_", "GCC_")),
                                     "%s asks %s for %s" % (name, library, version))
                    if version.startswith("GLIBC_") and version[6:][:1].isdigit():
                        self.assertTrue(version_at_most(version[6:], limit), "%s: %s" % (name, version))

    def test_every_library_carried_has_its_licence(self):
        licences = PORT + "licenses/"
        with open(os.path.join(SOURCE_DIR, "LICENSE"), "rb") as licence:
            self.assertEqual(self.zip.read(licences + "quintavel.txt"), licence.read())
        listed = {}
        for line in self.zip.read(licences + "libraries.txt").decode().splitlines():
            library, files = line.split(":", 1)
            listed[library] = files.split()
        carried = sorted(os.path.basename(name) for name in self.elves if name.startswith(LIBRARIES))
        self.assertEqual(sorted(listed), carried)
        for library, files in listed.items():
            self.assertTrue(files, library)
            for name in files:
                self.assertGreater(len(self.zip.read(licences + name)), 100, "%s: %s" % (library, name))

    def test_the_screenshot_and_the_game_list_entry(self):
        picture = Image.open(io.BytesIO(self.zip.read("screenshot.png")))
        self.assertEqual(picture.size, (640, 480))
        game = ElementTree.fromstring(self.zip.read("gameinfo.xml")).find("game")
        self.assertEqual(game.findtext("path"), "./Quintavel.sh")
        self.assertEqual(game.findtext("name"), "Quintavel")
        image = game.findtext("image")
        self.assertIn(os.path.normpath(image), self.names)

    def test_the_zip_is_small(self):
        self.assertLess(os.path.getsize(self.path), MOST_BYTES)


class ZipWriter(unittest.TestCase):
    """The same files give the same zip, whenever and in whatever order
    they were written, and the run bits survive."""

    def make_folder(self, order, mtime):
        folder = tempfile.mkdtemp(prefix="quintavel-zip-")
        self.addCleanup(shutil.rmtree, folder)
        files = {"b/run.sh": (b"#!/bin/sh\n", 0o755), "a.txt": (b"text\n", 0o600), "b/c/d.bin": (b"\0\1", 0o640)}
        for name in order:
            path = os.path.join(folder, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as out:
                out.write(files[name][0])
            os.chmod(path, files[name][1])
            os.utime(path, (mtime, mtime))
        return folder

    def test_same_files_same_bytes(self):
        zips = []
        for order, mtime in [(["a.txt", "b/run.sh", "b/c/d.bin"], 1000000000), (["b/c/d.bin", "b/run.sh", "a.txt"],
                                                                               1700000000)]:
            out = os.path.join(self.make_folder([], 0), "port.zip")
            portfiles.write_zip(self.make_folder(order, mtime), out, 1600000000)
            with open(out, "rb") as written:
                zips.append(written.read())
        self.assertEqual(zips[0], zips[1])
        with zipfile.ZipFile(io.BytesIO(zips[0])) as archive:
            self.assertEqual(archive.namelist(), ["a.txt", "b/", "b/c/", "b/c/d.bin", "b/run.sh"])
            modes = {info.filename: info.external_attr >> 16 & 0o777 for info in archive.infolist()}
            self.assertEqual(modes["b/run.sh"], 0o755)
            self.assertEqual(modes["a.txt"], 0o644)
            self.assertEqual(archive.read("b/c/d.bin"), b"\0\1")


if __name__ == "__main__":
    unittest.main()
