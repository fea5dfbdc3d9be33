"""Credits pictures (emblems, not portraits) and the application icon."""
import math
import os

import numpy as np
from PIL import Image, ImageDraw

from pixel import (KEY, WATER, RED, GREEN, BLUE, GOLD, STEEL, WHITE, canvas, save_png,
                   save_gif, save_jpg, edge, disc, blend, paste_fast, draw_text)
from playfield import amoeba_frame
from screens import cog

TAU = 2 * math.pi
S = 80  # emblem size


def mask_draw(fn, size=S):
    im = Image.new("L", (size, size), 0)
    fn(ImageDraw.Draw(im))
    return np.array(im) > 127


def paint(a, m, fill, out=None, hi=None, hi_dir=(-1, -1)):
    """Fill a mask, give it a dark rim and a light edge facing the upper left."""
    a[m] = fill
    if hi is not None:
        sh = np.zeros_like(m)
        sh[1:, 1:] = m[:-1, :-1]
        a[m & ~sh] = hi
    if out is not None:
        a[edge(m)] = out


def roundel(accent, bg=KEY):
    a = canvas(S, S, bg)
    outer = disc(S, S, 40, 40, 38.5)
    ring = outer & ~disc(S, S, 40, 40, 35.5)
    inner = disc(S, S, 40, 40, 35.5)
    yy = np.mgrid[0:S, 0:S][0]
    a[inner] = WATER[1]
    a[inner & (yy < 40)] = WATER[2]
    band = inner & (np.abs(yy - 40) < 1)
    a[band] = WATER[1]
    a[ring] = accent[1]
    a[ring & (yy < 38)] = accent[2]
    a[edge(outer)] = accent[0]
    a[edge(inner) & ~edge(outer)] = accent[0]
    return a


def photo_tile(accent):
    """The JPEG slots: an opaque tile whose corner 8 x 8 blocks are flat black.

    JPEG blurs edges inside its 8 x 8 blocks, so a picture keyed on black
    could keep near-black specks at a round edge. Here every block is either
    flat black (decoded exactly, keyed away) or wholly inside the tile.
    """
    a = canvas(S, S, (0, 0, 0))
    m = np.ones((S, S), dtype=bool)
    for (bx, by) in ((0, 0), (S - 8, 0), (0, S - 8), (S - 8, S - 8)):
        m[by:by + 8, bx:bx + 8] = False
    yy = np.mgrid[0:S, 0:S][0]
    a[m] = WATER[2]
    a[m & (yy >= 40)] = WATER[1]
    rim = edge(m)
    rim2 = edge(m & ~rim)
    rim3 = edge(m & ~rim & ~rim2)
    a[rim] = accent[0]
    a[rim2] = accent[1]
    a[rim2 & (yy < 38)] = accent[2]
    a[rim3] = accent[0]
    return a


def acc(col):
    return (col["out"], col["dark"], col["light"])


ACC_GOLD = (GOLD[0], GOLD[2], GOLD[4])
ACC_STEEL = (STEEL[0], STEEL[3], STEEL[5])
ACC_TEAL = ((10, 50, 56), (40, 140, 150), (150, 230, 230))
ACC_PURPLE = ((50, 16, 70), (140, 70, 190), (220, 170, 255))


def e_design(bg=KEY):
    """The design crew: a light bulb with a creature's chain drawn in it."""
    a = roundel(ACC_GOLD, bg)
    glass = disc(S, S, 40, 34, 17) | mask_draw(lambda d: d.polygon([(29, 44), (51, 44), (46, 56), (34, 56)], fill=255))
    yy = np.mgrid[0:S, 0:S][0]
    paint(a, glass, GOLD[4], GOLD[1])
    a[glass & (yy > 40) & ~edge(glass)] = GOLD[3]
    a[disc(S, S, 34, 27, 4) & glass] = WHITE
    for i, (x, y) in enumerate(((32, 40), (37, 36), (43, 35), (48, 31))):
        seg = disc(S, S, x, y, 3.2 if i < 3 else 3.8)
        a[seg] = RED["body"] if i < 3 else RED["dark"]
        a[edge(seg)] = RED["out"]
    base = mask_draw(lambda d: d.rectangle([33, 57, 47, 66], fill=255))
    paint(a, base, STEEL[3], STEEL[0], STEEL[5])
    for y in (60, 63):
        a[y, 33:48] = STEEL[1]
    return a


def e_team(bg=KEY, f=0):
    a = roundel(ACC_TEAL, bg)
    cols = [RED, BLUE, GREEN, RED, BLUE]
    for i in range(5):
        ang = -math.pi / 2 + i * TAU / 5
        x = int(round(40 + 20 * math.cos(ang) - 8))
        y = int(round(41 + 20 * math.sin(ang) - 8))
        paste_fast(a, amoeba_frame(cols[i], (f + i * 3) % 14), x, y)
    draw_text(a, 40 - 7 + 1, 41 - 10 + 1, "Q", (4, 12, 22), 3)
    draw_text(a, 40 - 7, 41 - 10, "Q", GOLD[3], 3)
    return a


def e_image(bg=KEY):
    a = roundel(acc(BLUE), bg)
    a[22:56, 17:63] = STEEL[4]
    a[23:55, 18:62] = STEEL[2]
    a[25:53, 20:60] = (70, 130, 200)
    a[25:36, 20:60] = (110, 170, 230)
    a[[22, 55], 17:63] = STEEL[0]
    a[22:56, [17, 62]] = STEEL[0]
    sun = disc(S, S, 50, 32, 4.5)
    a[sun] = GOLD[3]
    m = mask_draw(lambda d: d.polygon([(20, 52), (32, 36), (40, 45), (46, 39), (59, 52)], fill=255))
    m[53:, :] = False
    paint(a, m, (46, 128, 60), (16, 60, 26), (120, 200, 110))
    a[53, 20:60] = (16, 60, 26)
    return a


def e_tests():
    a = photo_tile(acc(GREEN))
    lens = disc(S, S, 35, 35, 16) & ~disc(S, S, 35, 35, 12)
    glass = disc(S, S, 35, 35, 12)
    a[glass] = (24, 60, 70)
    a[glass & (np.mgrid[0:S, 0:S][0] < 30)] = (40, 84, 96)
    chk = mask_draw(lambda d: d.line([(28, 35), (33, 41), (43, 28)], fill=255, width=4))
    paint(a, chk, GREEN["light"], GREEN["out"])
    paint(a, lens, STEEL[4], STEEL[0], STEEL[5])
    handle = mask_draw(lambda d: d.line([(47, 47), (60, 60)], fill=255, width=6))
    handle &= ~disc(S, S, 35, 35, 16)
    paint(a, handle, GOLD[1], GOLD[0], GOLD[3])
    return a


def e_ttf(bg=KEY):
    a = roundel(ACC_STEEL, bg)
    draw_text(a, 19 + 2, 24 + 2, "Aa", (4, 10, 20), 3)
    draw_text(a, 19, 24, "Aa", WHITE, 3)
    return a


def e_sdl(bg=KEY):
    a = roundel(acc(BLUE), bg)
    a[20:60, 20:60] = STEEL[1]
    for i in range(5):
        p = 24 + i * 8
        a[16:20, p:p + 3] = STEEL[4]
        a[60:64, p:p + 3] = STEEL[4]
        a[p:p + 3, 16:20] = STEEL[4]
        a[p:p + 3, 60:64] = STEEL[4]
    a[20, 20:60] = STEEL[3]
    a[20:60, 20] = STEEL[3]
    a[59, 20:60] = STEEL[0]
    a[20:60, 59] = STEEL[0]
    draw_text(a, 23, 27, "SDL", BLUE["light"], 2)
    draw_text(a, 29, 47, "1.2", GOLD[3], 1)
    return a


def e_gtest(bg=KEY):
    a = roundel(acc(GREEN), bg)
    m = mask_draw(lambda d: d.polygon([(35, 16), (45, 16), (45, 32), (59, 58), (21, 58), (35, 32)], fill=255))
    yy = np.mgrid[0:S, 0:S][0]
    a[m] = (60, 90, 110)
    liquid = m & (yy > 40)
    a[liquid] = GREEN["body"]
    a[liquid & (yy < 43)] = GREEN["light"]
    for (bx, by, r) in ((36, 50, 2.2), (44, 47, 1.6), (40, 54, 1.2), (41, 27, 1.5)):
        a[disc(S, S, bx, by, r)] = GREEN["nuc"]
    a[edge(m)] = STEEL[5]
    a[15, 33:48] = STEEL[5]
    return a


def e_mixer(bg=KEY):
    a = roundel(ACC_PURPLE, bg)
    m = mask_draw(lambda d: d.polygon([(16, 32), (25, 32), (37, 21), (37, 59), (25, 48), (16, 48)], fill=255))
    paint(a, m, STEEL[3], STEEL[0], STEEL[5])
    for i, r in enumerate((10, 17, 24)):
        arc = mask_draw(lambda d, r=r: d.arc([38 - r, 40 - r, 38 + r, 40 + r], -50, 50, fill=255, width=3))
        a[arc] = [ACC_PURPLE[2], (190, 130, 240), ACC_PURPLE[1]][i]
    return a


def e_xvfb(bg=KEY):
    """Xvfb, the screen the tests play on: a monitor showing the pond with an
    amoeba in it."""
    a = roundel(acc(BLUE), bg)
    frame = mask_draw(lambda d: d.rectangle([14, 18, 65, 54], fill=255))
    paint(a, frame, STEEL[3], STEEL[0], STEEL[5])
    a[22:51, 18:62] = WATER[2]
    a[36:51, 18:62] = WATER[1]
    paste_fast(a, amoeba_frame(BLUE, 4), 24, 28)
    paste_fast(a, amoeba_frame(GREEN, 9), 40, 32)
    stand = mask_draw(lambda d: d.polygon([(35, 55), (45, 55), (49, 64), (31, 64)], fill=255))
    paint(a, stand, STEEL[2], STEEL[0], STEEL[4])
    draw_text(a, 54, 44, "X", GOLD[3], 1)
    return a


def e_unknown(bg=KEY):
    a = roundel(ACC_STEEL, bg)
    head = disc(S, S, 40, 32, 11)
    body = mask_draw(lambda d: d.ellipse([18, 46, 62, 80], fill=255)) & disc(S, S, 40, 40, 35.5)
    a[body] = STEEL[2]
    a[head] = STEEL[2]
    a[edge(head)] = STEEL[0]
    draw_text(a, 40 - 7, 32 - 10, "?", GOLD[3], 3)
    return a


def e_freetype(bg=KEY):
    a = roundel(ACC_TEAL, bg)
    p0, p1, p2, p3 = (20, 58), (20, 18), (60, 62), (60, 22)
    for (x0, y0), (x1, y1) in ((p0, p1), (p2, p3)):
        ln = mask_draw(lambda d, x0=x0, y0=y0, x1=x1, y1=y1: d.line([(x0, y0), (x1, y1)], fill=255, width=1))
        a[ln] = STEEL[3]
    pts = []
    for i in range(200):
        t = i / 199.0
        x = ((1 - t) ** 3 * p0[0] + 3 * (1 - t) ** 2 * t * p1[0] + 3 * (1 - t) * t * t * p2[0] + t ** 3 * p3[0])
        y = ((1 - t) ** 3 * p0[1] + 3 * (1 - t) ** 2 * t * p1[1] + 3 * (1 - t) * t * t * p2[1] + t ** 3 * p3[1])
        pts.append((x, y))
    cur = mask_draw(lambda d: d.line(pts, fill=255, width=3))
    a[cur] = WHITE
    for (x, y) in (p0, p1, p2, p3):
        a[y - 2:y + 3, x - 2:x + 3] = GOLD[3]
        a[y - 1:y + 2, x - 1:x + 2] = GOLD[1]
    return a


def e_gfx(bg=KEY):
    a = roundel(ACC_PURPLE, bg)
    cols = [RED["light"], GREEN["light"], BLUE["light"], GOLD[3]]
    for i in range(4):
        ang = i * math.pi / 8
        r = 22 - i * 3
        pts = [(40 + r * math.cos(ang + j * math.pi / 2), 40 + r * math.sin(ang + j * math.pi / 2)) for j in range(4)]
        m = mask_draw(lambda d, pts=pts: d.polygon(pts, outline=255))
        a[m] = cols[i]
    return a


def e_music():
    a = photo_tile(ACC_GOLD)
    for i in range(6):
        y = 20 + i * 7
        a[y, 18:62] = WATER[3]
    for nx, ny in ((28, 50), (48, 44)):
        head = mask_draw(lambda d, nx=nx, ny=ny: d.ellipse([nx - 6, ny - 4, nx + 6, ny + 4], fill=255))
        paint(a, head, GOLD[3], GOLD[0], GOLD[4])
        a[ny - 26:ny, nx + 4:nx + 7] = GOLD[2]
    beam = mask_draw(lambda d: d.polygon([(32, 22), (55, 16), (55, 22), (32, 28)], fill=255))
    paint(a, beam, GOLD[2], GOLD[0])
    return a


def e_pixels(bg=KEY):
    a = roundel(ACC_GOLD, bg)
    m = mask_draw(lambda d: d.ellipse([14, 22, 66, 60], fill=255)) & ~disc(S, S, 50, 50, 5)
    paint(a, m, (196, 160, 110), (70, 46, 20), (236, 210, 160))
    for (x, y), col in zip(((26, 36), (36, 29), (48, 30), (27, 48), (58, 40)),
                           (RED["body"], GREEN["body"], BLUE["body"], GOLD[3], (170, 80, 220))):
        blob = disc(S, S, x, y, 3.6)
        a[blob] = col
        a[edge(blob)] = (70, 46, 20)
    brush = mask_draw(lambda d: d.line([(36, 62), (64, 18)], fill=255, width=3))
    paint(a, brush, STEEL[4], STEEL[0])
    a[disc(S, S, 36, 61, 3)] = RED["body"]
    return a


def e_debian(bg=KEY):
    a = roundel(acc(RED), bg)
    pts = []
    for i in range(400):
        t = i / 399.0 * 2.4 * TAU
        r = 2 + 1.65 * t
        pts.append((40 + r * math.cos(-t), 40 + r * math.sin(-t)))
    m = mask_draw(lambda d: d.line(pts, fill=255, width=4)) & disc(S, S, 40, 40, 32)
    paint(a, m, (226, 10, 86), (100, 0, 40), (255, 120, 170))
    return a


def e_tarnik(bg=KEY):
    a = roundel(ACC_GOLD, bg)
    paste_fast(a, cog(56, 10, 0.0, GOLD[0], GOLD[2], GOLD[4], hole=0.0), 12, 12)
    a[disc(S, S, 40, 40, 15)] = STEEL[1]
    a[edge(disc(S, S, 40, 40, 15))] = GOLD[0]
    draw_text(a, 40 - 7 + 1, 40 - 10 + 1, "T", (0, 0, 0), 3)
    draw_text(a, 40 - 7, 40 - 10, "T", STEEL[5], 3)
    return a


def anim_crew(f):
    a = roundel(ACC_STEEL)
    big = cog(44, 10, f * TAU / 50.0, STEEL[0], STEEL[3], STEEL[5], hole=0.3)
    small = cog(26, 6, -f * TAU / 30.0 + 0.26, GOLD[0], GOLD[2], GOLD[4], hole=0.3)
    paste_fast(a, big, 10, 14)
    paste_fast(a, small, 44, 40)
    return a


def anim_vorbis(f):
    a = roundel(ACC_TEAL)
    heights = [[6, 14, 20, 10, 16, 8], [12, 20, 12, 16, 8, 14], [18, 10, 16, 20, 12, 6], [10, 16, 8, 12, 20, 16]][f]
    for i, h in enumerate(heights):
        x = 20 + i * 7
        a[58 - h:58, x:x + 5] = ACC_TEAL[1]
        a[58 - h, x:x + 5] = ACC_TEAL[2]
    yy, xx = np.mgrid[0:S, 0:S]
    wave = np.abs(yy - (30 + 7 * np.sin(xx / 5.0 + f * TAU / 4))) < 1.2
    wave &= disc(S, S, 40, 40, 33)
    a[wave] = WHITE
    return a


# slot -> (file name, maker)
STILLS = [
    ("design.png", e_design), ("team.png", e_team), ("sdl_image.png", e_image),
    ("tests.jpg", e_tests), ("sdl_ttf.png", e_ttf), ("sdl.png", e_sdl),
    ("googletest.png", e_gtest), ("sdl_mixer.png", e_mixer), ("xvfb.png", e_xvfb),
    ("unknown.png", e_unknown), ("freetype.gif", e_freetype), ("sdl_gfx.gif", e_gfx),
    ("music.jpg", e_music), ("pixels.png", e_pixels), ("debian.png", e_debian),
    ("tarnik.png", e_tarnik),
]
ANIM_A = "crew.png"
ANIM_B = "vorbis.png"


def build(data_dir):
    d = os.path.join(data_dir, "images", "avatars")
    files = []
    for name, fn in STILLS:
        path = os.path.join(d, name)
        if name.endswith(".jpg"):
            save_jpg(fn(), path)
        elif name.endswith(".gif"):
            save_gif(fn(), path)
        else:
            save_png(fn(), path)
        files.append("images/avatars/" + name)
    save_png(np.concatenate([anim_crew(f) for f in range(5)], axis=1), os.path.join(d, ANIM_A))
    save_png(np.concatenate([anim_vorbis(f) for f in range(4)], axis=1), os.path.join(d, ANIM_B))
    files += ["images/avatars/" + ANIM_A, "images/avatars/" + ANIM_B]
    return files


# ---------------------------------------------------------------- app icon

def icon(n):
    """An n x n RGBA icon: a blue amoeba with two small ones on pond water."""
    a = np.zeros((n, n, 4), dtype=np.uint8)
    yy, xx = np.mgrid[0:n, 0:n]
    r = max(2.0, n / 6.0)
    inside = np.ones((n, n), dtype=bool)
    for cx, cy in ((r, r), (n - r, r), (r, n - r), (n - r, n - r)):
        corner = (np.abs(xx + 0.5 - cx) <= r) & (np.abs(yy + 0.5 - cy) <= r)
        corner &= ((xx + 0.5 < r) | (xx + 0.5 > n - r)) & ((yy + 0.5 < r) | (yy + 0.5 > n - r))
        inside &= ~(corner & (np.hypot(xx + 0.5 - cx, yy + 0.5 - cy) > r))
    rgb = np.zeros((n, n, 3), dtype=np.uint8)
    rgb[:] = WATER[1]
    rgb[yy < n * 0.5] = WATER[2]
    rgb[edge(inside)] = WATER[4]
    big = int(round(n * 0.72))
    paste_fast(rgb, amoeba_frame(BLUE, 3, size=big), int(n * 0.10), int(n * 0.18))
    if n >= 24:
        sm = max(8, int(round(n * 0.34)))
        paste_fast(rgb, amoeba_frame(RED, 9, size=sm), n - sm - max(1, n // 16), max(1, n // 16))
        paste_fast(rgb, amoeba_frame(GREEN, 5, size=sm), n - sm - max(1, n // 10), n - sm - max(1, n // 12))
    a[..., :3] = rgb
    a[..., 3] = np.where(inside, 255, 0)
    a[~inside, :3] = 0
    return a


def build_icons(icon_dir):
    os.makedirs(icon_dir, exist_ok=True)
    base32 = icon(32)
    out = {16: icon(16), 32: base32, 48: icon(48), 64: icon(64)}
    base64 = out[64]
    out[128] = np.repeat(np.repeat(base64, 2, 0), 2, 1)
    out[256] = np.repeat(np.repeat(base64, 4, 0), 4, 1)
    for n, arr in sorted(out.items()):
        Image.fromarray(arr, "RGBA").save(os.path.join(icon_dir, "quintavel-%d.png" % n),
                                          format="PNG", optimize=False, compress_level=9)
    return out
