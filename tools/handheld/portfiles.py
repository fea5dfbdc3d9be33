"""What scripts/package-handheld.sh and the port's checks need to know of
the handheld port's files: the ELF files in a folder (their machine, the
libraries they need and the symbol versions they ask of each, read with
binutils' readelf), the highest version of a family (GLIBC_, GLIBCXX_), the
port.json, and a zip whose bytes depend only on the files' contents, names
and run bits.
"""
import json
import os
import re
import subprocess
import time
import zipfile

ELF_MAGIC = b"\x7fELF"

# The port system's name of the port, its folder and launcher.
PORT_NAME = "quintavel"
LAUNCHER = "Quintavel.sh"

# Libraries every firmware the port is made for has, and which the port
# therefore never carries: glibc's, SDL 2 and ALSA (the SDL 1.2 layer opens
# SDL 2 itself, which brings in the firmware's display, audio and input).
FIRMWARE_LIBRARIES = {
    "ld-linux-aarch64.so.1", "libc.so.6", "libm.so.6", "libdl.so.2", "libpthread.so.0", "librt.so.1",
    "libSDL2-2.0.so.0", "libasound.so.2",
}


class ElfFile:
    def __init__(self, path, machine, soname, needed, versions):
        self.path = path
        self.machine = machine
        self.soname = soname
        # The libraries it needs, in order.
        self.needed = needed
        # {library: set of version names it asks of it}
        self.versions = versions


def is_elf(path):
    with open(path, "rb") as candidate:
        return candidate.read(4) == ELF_MAGIC


def read_elf(path):
    """The ELF file's machine, SONAME, needed libraries and needed symbol
    versions."""
    shown = subprocess.run(["readelf", "--wide", "--file-header", "--dynamic", "--version-info", path],
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True).stdout.decode()
    machine = re.search(r"^\s*Machine:\s*(.+?)\s*$", shown, re.M).group(1)
    soname = re.search(r"\(SONAME\)\s+Library soname: \[(.+?)\]", shown)
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]", shown)
    versions = {}
    section = shown.split("Version needs section", 1)
    library = None
    if len(section) == 2:
        for line in section[1].splitlines()[1:]:
            if not line.strip():
                break
            file_match = re.search(r"File: (\S+)", line)
            name_match = re.search(r"Name: (\S+)", line)
            if file_match:
                library = file_match.group(1)
                versions.setdefault(library, set())
            elif name_match and library:
                versions[library].add(name_match.group(1))
    return ElfFile(path, machine, soname.group(1) if soname else None, needed, versions)


def elf_files(folder):
    """Every ELF file under the folder, by its path relative to it."""
    found = {}
    for parent, folders, files in os.walk(folder):
        folders.sort()
        for name in sorted(files):
            path = os.path.join(parent, name)
            if not os.path.islink(path) and is_elf(path):
                found[os.path.relpath(path, folder)] = read_elf(path)
    return found


def version_key(version):
    return tuple(int(part) for part in version.split("."))


def highest_version(elves, prefix):
    """The highest version named PREFIXn.n... that any of the files asks
    for (e.g. "2.34" for GLIBC_), or None."""
    found = [name[len(prefix):] for elf in elves for names in elf.versions.values() for name in names
             if name.startswith(prefix) and re.fullmatch(r"[0-9.]+", name[len(prefix):])]
    return max(found, key=version_key) if found else None


def port_json(min_glibc):
    """The port system's description of the port."""
    return {
        "version": 4,
        "name": PORT_NAME + ".zip",
        "items": [LAUNCHER, PORT_NAME + "/"],
        "items_opt": None,
        "attr": {
            "title": "Quintavel",
            "porter": ["Quintavel's developers"],
            "desc": "Steer a chain of amoeba segments (red Strength, blue Speed, green Poison) that eats food, "
                    "bites other creatures, splits when it grows long, mutates, and suffers THE PLAGUE! "
                    "A single-player arcade game drawn for a 320x240 screen, scaled by whole pixels.",
            "inst": "Ready to run: everything is in the port. Played with the pad alone; "
                    "SELECT and START together end it, as every port.",
            "genres": ["arcade", "action"],
            "image": None,
            "rtr": True,
            "exp": False,
            "runtime": None,
            "min_glibc": min_glibc,
            "reqs": [],
            "arch": ["aarch64"],
        },
    }


def write_json(path, value):
    with open(path, "w") as out:
        json.dump(value, out, indent=2, sort_keys=False)
        out.write("\n")


def write_zip(folder, path, epoch):
    """Zips the folder's files, sorted by name, each dated at epoch (UTC,
    seconds) and kept with its run bit alone, so that the same files give
    the same bytes."""
    date = _zip_date(epoch)
    entries = []
    for parent, folders, files in os.walk(folder):
        folders.sort()
        relative = os.path.relpath(parent, folder)
        if relative != ".":
            entries.append((relative.replace(os.sep, "/") + "/", None))
        for name in sorted(files):
            full = os.path.join(parent, name)
            entries.append((os.path.relpath(full, folder).replace(os.sep, "/"), full))
    entries.sort(key=lambda entry: entry[0])
    with zipfile.ZipFile(path, "w") as archive:
        for name, full in entries:
            info = zipfile.ZipInfo(name, date_time=date)
            info.create_system = 3  # Unix, so that the run bits count
            if full is None:
                info.external_attr = (0o40755 << 16) | 0x10
                archive.writestr(info, b"")
                continue
            mode = 0o755 if os.access(full, os.X_OK) else 0o644
            info.external_attr = (0o100000 | mode) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(full, "rb") as content:
                archive.writestr(info, content.read(), compresslevel=9)


def _zip_date(epoch):
    moment = time.gmtime(max(int(epoch), 315532800))  # zip dates start in 1980
    return moment[:6]


def finish(folder, zip_path, epoch):
    """Writes the port.json, stating the highest glibc version that any
    ELF file of the port asks for, and zips the port; prints what a
    reader of the build wants to know."""
    elves = list(elf_files(folder).values())
    min_glibc = highest_version(elves, "GLIBC_")
    write_json(os.path.join(folder, "port.json"), port_json(min_glibc))
    write_zip(folder, zip_path, epoch)
    print("%s: %d bytes; min_glibc %s; C++ runtime versions asked for: %s"
          % (zip_path, os.path.getsize(zip_path), min_glibc,
             highest_version(elves, "GLIBCXX_") or "none (linked in)"))


if __name__ == "__main__":
    import sys
    if len(sys.argv) != 5 or sys.argv[1] != "finish":
        sys.exit("usage: portfiles.py finish PORT_FOLDER ZIP EPOCH")
    finish(sys.argv[2], sys.argv[3], sys.argv[4])
