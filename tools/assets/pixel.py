"""Shared palette and small pixel-art helpers (numpy RGB arrays, PIL output)."""
import math
import os

import numpy as np
from PIL import Image

import glyphs

KEY = (255, 0, 255)  # transparent colour of every keyed picture (pixel (0, 0))

# One palette for every screen: a dark pond, three creature hues, gold accents.
WATER = [(5, 15, 28), (8, 24, 42), (11, 34, 56), (16, 48, 70), (26, 68, 88),
         (44, 98, 112), (78, 140, 146)]
RED = {"out": (92, 10, 26), "dark": (168, 30, 44), "body": (222, 56, 58),
       "light": (255, 128, 104), "nuc": (255, 206, 178)}
BLUE = {"out": (14, 28, 108), "dark": (34, 78, 196), "body": (54, 124, 246),
        "light": (124, 192, 255), "nuc": (214, 240, 255)}
GREEN = {"out": (12, 78, 30), "dark": (36, 146, 46), "body": (70, 196, 64),
         "light": (160, 242, 112), "nuc": (230, 255, 196)}
# The creatures' own colours. Hue alone would not do: red and blue are one
# grey, and a player who confuses red and green, or blue and green, must
# still read the pond. So the three types stand apart in lightness as well,
# and each carries a mark (playfield.creature_frame): Strength is dark red
# with a pale ring in the middle, Speed mid-light blue with dark stripes,
# Poison pale green with dark spots. A chain's segments overlap, so mostly
# their rims show there: dark blue, middle red and pale green keep the
# chains apart too.
STRENGTH = {"out": (246, 104, 98), "shade": (112, 12, 28), "body": (164, 24, 38),
            "light": (206, 54, 58), "ring": (255, 184, 164)}
SPEED = {"out": (30, 80, 200), "shade": (60, 120, 236), "body": (96, 160, 252),
         "light": (150, 200, 255), "stripe": (14, 40, 140)}
POISON = {"out": (140, 226, 100), "shade": (130, 222, 92), "body": (176, 248, 124),
          "light": (226, 255, 184), "spot": (26, 96, 36)}
GOLD = [(74, 40, 12), (150, 88, 24), (222, 150, 40), (255, 206, 84), (255, 240, 170)]
STEEL = [(14, 20, 30), (26, 38, 54), (44, 62, 84), (78, 104, 128), (136, 164, 184),
         (212, 228, 236)]
WHITE = (240, 246, 250)
BLACK = (0, 0, 0)


def canvas(w, h, colour=KEY):
    a = np.zeros((h, w, 3), dtype=np.uint8)
    a[:, :] = colour
    return a


def save_png(arr, path, rgba=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if rgba:
        im = Image.fromarray(arr, "RGBA")
    else:
        im = Image.fromarray(arr, "RGB")
        # Pictures with few colours are stored as palette PNGs (small, exact).
        cols = np.unique(arr.reshape(-1, 3), axis=0)
        if len(cols) <= 256:
            im = _to_palette(arr, cols)
    im.save(path, format="PNG", optimize=False, compress_level=9)


def _to_palette(arr, cols):
    h, w, _ = arr.shape
    # keep the key colour (if any) at index 0, then sorted order: deterministic
    cols = [tuple(int(v) for v in c) for c in cols]
    first = tuple(int(v) for v in arr[0, 0])
    cols.remove(first)
    cols = [first] + cols
    lut = {c: i for i, c in enumerate(cols)}
    flat = arr.reshape(-1, 3)
    keys = flat[:, 0].astype(np.int64) << 16 | flat[:, 1].astype(np.int64) << 8 | flat[:, 2]
    table = {(c[0] << 16) | (c[1] << 8) | c[2]: i for c, i in lut.items()}
    idx = np.array([table[int(k)] for k in keys], dtype=np.uint8).reshape(h, w)
    im = Image.fromarray(idx, "P")
    pal = []
    for c in cols:
        pal.extend(c)
    im.putpalette(pal)
    return im


def save_gif(arr, path):
    """A one-image GIF (sheets are one picture cut by the engine)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    cols = np.unique(arr.reshape(-1, 3), axis=0)
    assert len(cols) <= 256, path
    im = _to_palette(arr, cols)
    im.save(path, format="GIF", optimize=False)


def save_jpg(arr, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    Image.fromarray(arr, "RGB").save(path, format="JPEG", quality=92, subsampling=0,
                                      optimize=False, progressive=False)


def text_width(text, scale=1):
    return len(text) * 6 * scale


def draw_text(arr, x, y, text, colour, scale=1, rows_of=glyphs.glyph_rows):
    """Draw text with the game's own alphabet; (x, y) is the top of the capitals."""
    for i, ch in enumerate(text):
        rows = rows_of(ch)
        for r, row in enumerate(rows):
            for c, v in enumerate(row):
                if v:
                    x0 = x + (i * 6 + c) * scale
                    y0 = y + r * scale
                    arr[max(y0, 0):max(y0 + scale, 0), max(x0, 0):max(x0 + scale, 0)] = colour


def text_mask(text, scale=1, pad=0):
    w = len(text) * 6 * scale - scale + 2 * pad
    h = 9 * scale + 2 * pad
    m = np.zeros((h, w), dtype=bool)
    for i, ch in enumerate(text):
        for r, row in enumerate(glyphs.glyph_rows(ch)):
            for c, v in enumerate(row):
                if v:
                    x0 = pad + (i * 6 + c) * scale
                    y0 = pad + r * scale
                    m[y0:y0 + scale, x0:x0 + scale] = True
    return m


def dilate(mask, n=1, diag=True):
    m = mask.copy()
    for _ in range(n):
        s = m.copy()
        s[1:, :] |= m[:-1, :]
        s[:-1, :] |= m[1:, :]
        s[:, 1:] |= m[:, :-1]
        s[:, :-1] |= m[:, 1:]
        if diag:
            s[1:, 1:] |= m[:-1, :-1]
            s[:-1, :-1] |= m[1:, 1:]
            s[1:, :-1] |= m[:-1, 1:]
            s[:-1, 1:] |= m[1:, :-1]
        m = s
    return m


def edge(mask):
    """Pixels of the mask with a 4-neighbour outside it."""
    inner = mask.copy()
    inner[1:, :] &= mask[:-1, :]
    inner[:-1, :] &= mask[1:, :]
    inner[:, 1:] &= mask[:, :-1]
    inner[:, :-1] &= mask[:, 1:]
    inner[0, :] = False
    inner[-1, :] = False
    inner[:, 0] = False
    inner[:, -1] = False
    return mask & ~inner


def disc(w, h, cx, cy, r):
    yy, xx = np.mgrid[0:h, 0:w]
    return (xx + 0.5 - cx) ** 2 + (yy + 0.5 - cy) ** 2 <= r * r


def blend(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def paste(dst, src, x, y, key=KEY):
    """Copy src onto dst at (x, y), skipping key-coloured pixels."""
    h, w, _ = src.shape
    for yy in range(h):
        ty = y + yy
        if ty < 0 or ty >= dst.shape[0]:
            continue
        for xx in range(w):
            tx = x + xx
            if tx < 0 or tx >= dst.shape[1]:
                continue
            p = src[yy, xx]
            if tuple(int(v) for v in p) != key:
                dst[ty, tx] = p


def paste_fast(dst, src, x, y, key=KEY):
    h, w, _ = src.shape
    H, W, _ = dst.shape
    x0, y0 = max(x, 0), max(y, 0)
    x1, y1 = min(x + w, W), min(y + h, H)
    if x1 <= x0 or y1 <= y0:
        return
    s = src[y0 - y:y1 - y, x0 - x:x1 - x]
    m = ~np.all(s == np.array(key, dtype=np.uint8), axis=2)
    d = dst[y0:y1, x0:x1]
    d[m] = s[m]


def scale_nearest(arr, k):
    return np.repeat(np.repeat(arr, k, axis=0), k, axis=1)


def tau():
    return 2 * math.pi
