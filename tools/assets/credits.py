"""The credits script and the picture links, with a check of the mapping.

Nobody is invented: the work is credited to the Quintavel team and to the
parts of the project that did it, and the free software the game stands on
is thanked. Where the script asks for something we do not have (an earlier
project, a web address, a memorial) the line is an honest stand-in.
"""
import os

# The 54 lines of the script; "" is an empty line.
SCRIPT = [
    "Quintavel",                 # 0
    "[VERSION]",                 # 1
    "By the Quintavel Team",     # 2  maker
    "",                          # 3
    "Game Concept:",             # 4
    "The CEO",                   # 5
    "",                          # 6
    "Project Lead:",             # 7
    "The CEO",                   # 8  the name of line 5
    "",                          # 9
    "Assistant Coder:",          # 10
    "The Engine Crew",           # 11
    "",                          # 12
    "Graphics:",                 # 13
    "Asset Generator",           # 14
    "",                          # 15
    "Music:",                    # 16
    "MOD Writer",                # 17
    "Square Wave",               # 18
    "Sine Wave / Noise",         # 19 two names joined by " / "
    "",                          # 20
    "Testing:",                  # 21
    "The CEO",                   # 22 the name of line 5
    "The Engine Crew",           # 23 the name of line 11
    "Code Review",               # 24
    "GoogleTest",                # 25
    "Dummy Drivers",             # 26
    "CI Script",                 # 27
    "Asset Checks",              # 28
    "",                          # 29
    "Thanks:",                   # 30
    "SDL 1.2",                   # 31
    "SDL_image",                 # 32
    "SDL_ttf",                   # 33
    "SDL_mixer",                 # 34
    "SDL_gfx",                   # 35
    "FreeType",                  # 36
    "Others I forgot...",        # 37
    "",                          # 38
    "Special Thanks:",           # 39
    "libmikmod - for MODs",      # 40
    "libvorbis - for Ogg",       # 41
    "Debian - for the OS",       # 42
    "CMake - for builds",        # 43
    "GNU - for the tools",       # 44
    "",                          # 45
    "In Loving Memory Of",       # 46
    "every eaten amoeba",        # 47 a memorial we can honestly hold
    "",                          # 48
    "Our first game, 2026",      # 49 no earlier project: this is the first
    "Tarnik Powered",            # 50
    "Quintavel Team 2026",       # 51 maker with a year
    "See README.md",             # 52 no web address: the project's own readme
    "",                          # 53
]

# Picture slots in file order: still 0 .. still 15, animated A, animated B.
# Each: (path relative to data/, [linked names]).
PICTURES = [
    ("images/avatars/ceo.png", ["CEO"]),                       # still 0
    ("images/avatars/team.png", ["Quintavel Team"]),           # still 1: the maker
    ("images/avatars/sdl_image.png", ["SDL_image"]),           # still 2
    ("images/avatars/checks.jpg", ["Asset Checks"]),           # still 3
    ("images/avatars/sdl_ttf.png", ["SDL_ttf"]),               # still 4
    ("images/avatars/sdl.png", ["SDL 1.2"]),                   # still 5
    ("images/avatars/googletest.png", ["GoogleTest"]),         # still 6
    ("images/avatars/sdl_mixer.png", ["SDL_mixer"]),           # still 7
    ("images/avatars/ci.png", ["CI Script"]),                  # still 8
    ("images/avatars/unknown.png", ["Square Wave", "Sine Wave", "Code Review",
                                    "Dummy Drivers", "libmikmod"]),  # still 9
    ("images/avatars/freetype.gif", ["FreeType"]),             # still 10
    ("images/avatars/sdl_gfx.gif", ["SDL_gfx"]),               # still 11
    ("images/avatars/modwriter.jpg", ["MOD Writer"]),          # still 12
    ("images/avatars/generator.png", ["Asset Generator"]),     # still 13
    ("images/avatars/debian.png", ["Debian"]),                 # still 14
    ("images/avatars/tarnik.png", ["Tarnik"]),                 # still 15: the engine
    ("images/avatars/crew.png", ["Engine Crew"]),              # animated A (5 x 1)
    ("images/avatars/vorbis.png", ["libvorbis"]),              # animated B (4 x 1)
]

SLOT_NAMES = ["still %d" % i for i in range(16)] + ["animated A", "animated B"]
# The credits screen searches the slots in this order (indices into PICTURES).
SEARCH_ORDER = list(range(13)) + [16, 13, 14, 15, 17]

# The picture each line must show (None for "—").
EXPECTED = {2: "still 1", 5: "still 0", 8: "still 0", 11: "animated A", 14: "still 13",
            17: "still 12", 18: "still 9", 19: "still 9", 22: "still 0", 23: "animated A",
            24: "still 9", 25: "still 6", 26: "still 9", 27: "still 8", 28: "still 3",
            31: "still 5", 32: "still 2", 33: "still 4", 34: "still 7", 35: "still 11",
            36: "still 10", 40: "still 9", 41: "animated B", 42: "still 14",
            50: "still 15", 51: "still 1"}
EMPTY_LINES = {3, 6, 9, 12, 15, 20, 29, 38, 45, 48, 53}
FIXED = {0: "Quintavel", 1: "[VERSION]", 4: "Game Concept:", 7: "Project Lead:",
         10: "Assistant Coder:", 13: "Graphics:", 16: "Music:", 21: "Testing:",
         30: "Thanks:", 37: "Others I forgot...", 39: "Special Thanks:",
         46: "In Loving Memory Of", 50: "Tarnik Powered"}


def picture_for(line):
    for slot in SEARCH_ORDER:
        if any(name in line for name in PICTURES[slot][1]):
            return SLOT_NAMES[slot]
    return None


def check():
    """Raise if the script breaks the credits screen's rules or the picture table."""
    assert len(SCRIPT) == 54, len(SCRIPT)
    assert len(PICTURES) == 18
    for i, line in enumerate(SCRIPT):
        assert line == line.strip() and all(32 <= ord(c) < 127 for c in line), i
        if i in EMPTY_LINES:
            assert line == "", i
        if i in FIXED:
            assert line == FIXED[i], i
        got = picture_for(line)
        assert got == EXPECTED.get(i), "line %d %r shows %s, table says %s" % (
            i, line, got, EXPECTED.get(i))
    assert SCRIPT[2].startswith("By ")
    assert SCRIPT[8] == SCRIPT[5] == SCRIPT[22] and SCRIPT[23] == SCRIPT[11]
    assert " / " in SCRIPT[19]
    for i in range(40, 45):
        assert " - " in SCRIPT[i], i
    assert len(PICTURES[9][1]) == 5 and PICTURES[9][0].endswith("/unknown.png")
    assert PICTURES[15][0].endswith("/tarnik.png")
    exts = [".png"] * 3 + [".jpg"] + [".png"] * 5 + [".png", ".gif", ".gif", ".jpg",
                                                    ".png", ".png", ".png", ".png", ".png"]
    for (path, names), ext in zip(PICTURES, exts):
        assert path.endswith(ext), path
        assert len(names) == (5 if path.endswith("/unknown.png") else 1), path


def build(data_dir):
    check()
    d = os.path.join(data_dir, "credits")
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "script.txt"), "w", encoding="ascii", newline="\n") as f:
        for line in SCRIPT:
            f.write(line + "\n")
    with open(os.path.join(d, "pictures.txt"), "w", encoding="ascii", newline="\n") as f:
        for path, names in PICTURES:
            f.write("\t".join([path] + names) + "\n")
