"""Title-screen pictures: title frames, side panels, engine logo, buttons."""
import math
import os

import numpy as np

from pixel import (KEY, WATER, RED, GREEN, BLUE, GOLD, STEEL, canvas, save_png, save_gif,
                   edge, disc, blend, paste_fast, text_mask, dilate, draw_text)
from playfield import AMOEBA_FRAMES, creature_frame, BAYER4

TAU = 2 * math.pi


# ---------------------------------------------------------------- title

def _title_water(f):
    rng = np.random.RandomState(4242)
    h, w = 240, 320
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float64)
    pts = rng.uniform(0, 1, (48, 2)) * (w, h)
    ph = TAU * f / 12.0
    X = xx + 1.2 * np.sin(yy / 17.0 + ph) + 0.6 * np.sin(xx / 11.0 - ph)
    Y = yy + 1.0 * np.cos(xx / 19.0 + ph * 0.5)
    f1 = np.full((h, w), 1e9)
    f2 = np.full((h, w), 1e9)
    for (px, py) in pts:
        d = np.hypot(X - px, (Y - py) * 1.15)
        f2 = np.where(d < f1, f1, np.minimum(f2, d))
        f1 = np.minimum(f1, d)
    caustic = np.clip(1.0 - (f2 - f1) / 5.5, 0, 1) ** 2
    depth = 1.0 - yy / h  # light from above
    rays = 0.5 + 0.5 * np.sin((xx + yy * 0.45) / 23.0 + 0.4 * np.sin(ph))
    rays = np.clip(rays - 0.55, 0, 1) * depth * 2.2
    val = 0.4 + 2.2 * depth ** 1.6 + caustic * (0.8 + 1.6 * depth) + rays
    dither = np.tile(BAYER4, (h // 4, w // 4)) - 0.5
    level = np.clip(np.floor(val + dither * 0.9), 0, 6).astype(int)
    return np.array(WATER, dtype=np.uint8)[level]


def _logo(arr, f):
    text = "QUINTAVEL"
    scale = 4
    m = text_mask(text, scale)
    h, w = m.shape
    x0 = (320 - w) // 2
    y0 = 18
    out1 = dilate(m, 2)
    out2 = dilate(out1, 1)
    # drop shadow, dark rim, then a gold gradient fill with a glint
    sh = np.zeros_like(out2)
    sh[4:, 4:] = out2[:-4, :-4]
    region = arr[y0 - 3:y0 - 3 + h, x0 - 3:x0 - 3 + w]
    pad = lambda a: a[:, :]  # noqa: E731
    big = np.zeros((h + 6, w + 6), dtype=bool)
    big_sh = big.copy()
    big_o2 = big.copy()
    big_o1 = big.copy()
    big_m = big.copy()
    big_m[3:3 + h, 3:3 + w] = m
    big_o1 = dilate(big_m, 2)
    big_o2 = dilate(big_o1, 1)
    big_sh[4:, 4:] = big_o2[:-4, :-4]
    region = arr[y0 - 3:y0 + h + 3, x0 - 3:x0 + w + 3]
    region[big_sh & ~big_o2] = WATER[0]
    region[big_o2] = (30, 12, 4)
    region[big_o1] = GOLD[0]
    rows = np.arange(h + 6)[:, None] * np.ones((1, w + 6))
    cols = np.ones((h + 6, 1)) * np.arange(w + 6)[None, :]
    t = (rows - 3) / float(7 * scale)
    fill = np.where(t < 0.3, 4, np.where(t < 0.55, 3, np.where(t < 0.8, 2, 1)))
    pal = np.array(GOLD, dtype=np.uint8)
    region[big_m] = pal[fill[big_m]]
    # 1-px bright top edge of every stroke
    top = big_m & ~np.roll(big_m, 1, axis=0)
    region[top] = (255, 252, 226)
    if f > 0:
        gx = -20 + (f - 1) * 62
        band = (np.abs((cols + rows * 0.6) - gx) < 7) & big_m
        region[band] = (255, 255, 255)
        band2 = (np.abs((cols + rows * 0.6) - gx) < 10) & big_m & ~band
        region[band2] = GOLD[4]
    return y0 + h


def _chain(arr, x, y, cols, dx, dy, f, wob=0.0):
    kinds = {"r": "strength", "g": "poison", "b": "speed"}
    n = len(cols)
    for i in reversed(range(n)):
        sx = int(x + i * dx + 2.0 * math.sin(i * 0.9 + wob))
        sy = int(y + i * dy + 2.0 * math.cos(i * 0.7 + wob))
        paste_fast(arr, creature_frame(kinds[cols[i]], (f * 2 + i) % 14), sx, sy)


def title_frame(f):
    arr = _title_water(f)
    bottom = _logo(arr, f)
    draw_text(arr, 160 - len("AMOEBA ARCADE") * 3, bottom + 6, "AMOEBA ARCADE", (150, 200, 210))
    # calm, dark panel behind the menu (text is white and yellow): the main
    # page's five lines from y 103, the creature page's buttons from y 79
    x0, y0, x1, y1 = 80, 74, 246, 168
    panel = np.zeros((240, 320), dtype=bool)
    panel[y0:y1, x0:x1] = True
    for (cx, cy) in ((x0, y0), (x1 - 1, y0), (x0, y1 - 1), (x1 - 1, y1 - 1)):
        for (ox, oy) in ((0, 0), (1, 0), (0, 1)):
            px = cx + (ox if cx == x0 else -ox)
            py = cy + (oy if cy == y0 else -oy)
            panel[py, px] = False
    sub = arr[panel].astype(np.int32)
    arr[panel] = (sub * 0.35 + np.array([2, 6, 12]) * 0.65).astype(np.uint8)
    arr[edge(panel)] = STEEL[2]
    inner_top = np.zeros_like(panel)
    inner_top[y0 + 1, x0 + 2:x1 - 2] = True
    arr[inner_top] = STEEL[1]
    # creatures around the logo and at the bottom
    _chain(arr, 12, 26, "rrgrr", 3, 4, f, 0.3)
    _chain(arr, 296, 30, "bbgbb", -2, 5, f, 1.7)
    _chain(arr, 30, 214, "gggrgg", 9, -1, f, 2.2)
    _chain(arr, 236, 212, "bbrbbb", 10, 1, f, 0.9)
    # a few bubbles twinkling
    rng = np.random.RandomState(77)
    for i in range(18):
        bx, by = rng.randint(8, 312), rng.randint(70, 236)
        if x0 - 3 <= bx <= x1 + 3 and y0 - 3 <= by <= y1 + 3:
            continue
        r = 1 + (i % 3 == 0)
        ring = disc(320, 240, bx, by - (f % 3), r + 0.5) & ~disc(320, 240, bx, by - (f % 3), r - 0.5)
        arr[ring] = WATER[5] if (i + f) % 4 else WATER[6]
    return arr


# ---------------------------------------------------------------- side panels

def overlay(seed, mirror):
    w, h = 96, 240
    a = canvas(w, h)
    rng = np.random.RandomState(seed)
    # stone pillar at the outer edge
    pillar = np.zeros((h, w), dtype=bool)
    for y in range(h):
        pw = 20 + int(3 * math.sin(y / 13.0 + seed) + 2 * math.sin(y / 5.0 + seed * 2))
        pillar[y, :pw] = True
    a[pillar] = STEEL[1]
    yy, xx = np.mgrid[0:h, 0:w]
    tex = (np.sin(yy / 3.1 + xx / 2.3 + seed) + np.sin(yy / 7.3 - xx / 4.1)) > 1.1
    a[pillar & tex] = STEEL[2]
    crack = (np.abs(np.sin(yy / 9.0 + seed) * 6 + 9 - xx) < 0.6) & pillar
    a[crack] = STEEL[0]
    rim = edge(pillar)
    rim[:, 0] = False
    a[rim] = STEEL[3]
    # kelp: wavy fronds from the bottom, drifting inwards, with leaves
    for k in range(4):
        base = 10 + k * 11 + rng.randint(0, 4)
        top = rng.randint(16, 110)
        amp = 8 + rng.randint(0, 12)
        ph = rng.uniform(0, TAU)
        col_o, col_d, col_l = (((8, 34, 24), (22, 86, 50), (60, 150, 84)) if k % 2 else
                               ((6, 30, 30), (18, 74, 66), (48, 132, 112)))
        xs = {}
        for y in range(top, h):
            t = (h - y) / float(h - top)
            xs[y] = base + amp * t * t + 4 * math.sin(y / 14.0 + ph) * t
        leaves = np.zeros((h, w), dtype=bool)
        for y in range(top + 6, h - 10, 13):
            side = 1 if (y // 13 + k) % 2 else -1
            x0 = xs[y]
            for j in range(9):
                lx = x0 + side * (2 + j)
                ly = y - j * 0.55
                thick = 1.6 * math.sin(math.pi * (j + 0.5) / 9.0)
                for dy in range(-2, 3):
                    if abs(dy) <= thick and 0 <= int(ly + dy) < h and 0 <= int(lx) < w:
                        leaves[int(ly + dy), int(lx)] = True
        stalk = np.zeros((h, w), dtype=bool)
        for y in range(top, h):
            xi = int(xs[y])
            stalk[y, max(xi - 1, 0):min(xi + 2, w)] = True
        shape = leaves | stalk
        a[shape] = col_d
        lit = shape & ~np.roll(shape, 1, axis=1)
        a[lit] = col_l
        a[edge(shape)] = col_o
        tip = int(xs[top])
        a[top - 1:top + 1, tip - 1:tip + 1] = col_l
    # bubbles rising from the pillar
    for i in range(9):
        bx = 26 + rng.randint(0, 40)
        by = rng.randint(10, 230)
        r = 1.5 + (i % 3)
        ring = disc(w, h, bx, by, r + 0.5) & ~disc(w, h, bx, by, r - 0.5)
        a[ring] = WATER[6]
        a[by - int(r) + 1, bx - 1] = (220, 240, 240)
    # a resting amoeba in a niche of the pillar
    paste_fast(a, creature_frame("poison" if seed % 2 else "strength", seed % 14), 6, 150 + seed % 40)
    a[0, 0] = KEY
    if mirror:
        a = a[:, ::-1].copy()
    a[0, 0] = KEY
    return a


# ---------------------------------------------------------------- engine logo

def cog(size, teeth, phase, col_out, col_body, col_hi, hole=0.33):
    a = canvas(size, size)
    c = size / 2.0
    yy, xx = np.mgrid[0:size, 0:size]
    dx = xx + 0.5 - c
    dy = yy + 0.5 - c
    d = np.hypot(dx, dy)
    th = np.arctan2(dy, dx) - phase
    tooth = (np.cos(teeth * th) > 0.15)
    r_out = c - 0.6
    r_in = c * 0.74
    m = (d <= r_in) | ((d <= r_out) & tooth)
    m &= d >= c * hole
    a[m] = col_body
    a[m & ((dx + dy) < -c * 0.5)] = col_hi
    a[edge(m)] = col_out
    return a


def tarnik_logo():
    w, h = 104, 22
    a = canvas(w, h)
    plate = np.zeros((h, w), dtype=bool)
    plate[1:h, 0:w] = True
    for (x, y) in ((0, 1), (1, 1), (0, 2), (w - 1, 1), (w - 2, 1), (w - 1, 2)):
        plate[y, x] = False
    a[plate] = STEEL[1]
    a[edge(plate)] = STEEL[3]
    a[2, 2:w - 2] = STEEL[4]
    paste_fast(a, cog(16, 8, 0.2, GOLD[0], GOLD[2], GOLD[4]), 4, 4)
    draw_text(a, 25, 5, "TARNIK", (20, 28, 40), 2)
    draw_text(a, 24, 4, "TARNIK", (226, 236, 242), 2)
    a[0, 0] = KEY
    return a


# ---------------------------------------------------------------- buttons

# The menu stacks the buttons one frame height apart and prints each entry's
# 16-point text (capitals 7 px tall, 2 px below the top) at the frame's top
# left corner: the plate is 13 px tall, so the text sits on it with the
# margins of a 5 x 7 pixel font, and 3 transparent rows part the buttons.
BW, BH = 152, 16
PLATE_H = 13


def _capsule():
    """A plate with rounded corners: the menu text sits on its left part."""
    m = np.zeros((BH, BW), dtype=bool)
    m[:PLATE_H] = True
    for row, inset in ((0, 2), (1, 1), (PLATE_H - 2, 1), (PLATE_H - 1, 2)):
        m[row, :inset] = False
        m[row, BW - inset:] = False
    return m


BUTTON_FRAMES = 18
CREATURE_ON_BUTTON = 13  # the creature drawn on a type's plate, as tall as the plate


def button_frame(kind, f, creature=None):
    """kind: None (deselected) or a creature palette; f in 0..17. A type's
    plate also shows its creature, marks and all, at the right end."""
    a = canvas(BW, BH)
    m = _capsule()
    rim = edge(m)
    inner = m & ~rim
    rim2 = edge(inner)
    ph = TAU * f / float(BUTTON_FRAMES)
    yy, xx = np.mgrid[0:BH, 0:BW]
    if kind is None:
        fill, r1, r2, hi = STEEL[1], STEEL[3], STEEL[2], STEEL[4]
        a[m] = fill
        a[rim] = STEEL[0]
        a[rim2] = r2
        a[rim2 & (yy < PLATE_H / 2)] = r1
        # a slow glint along the upper rim
        gx = (f / float(BUTTON_FRAMES)) * (BW + 40) - 20
        a[rim2 & (yy < PLATE_H / 2) & (np.abs(xx - gx) < 6)] = hi
    else:
        pulse = 0.5 + 0.5 * math.sin(ph)
        fill = blend(kind["out"], (0, 0, 0), 0.25)
        a[m] = fill
        # soft diagonal light sweeping through the membrane
        sweep = ((xx + yy * 0.8) - (f / float(BUTTON_FRAMES)) * (BW + 60) + 30)
        a[inner & (np.abs(sweep) < 9)] = blend(fill, kind["dark"], 0.45)
        a[inner & (np.abs(sweep) < 3)] = blend(fill, kind["dark"], 0.75)
        # drifting vesicles near the bottom
        for i in range(6):
            vx = (i * 29 + f * 2 + 13) % (BW - 24) + 12
            vy = PLATE_H - 4 - (i % 2)
            a[vy, vx:vx + 2] = kind["dark"]
        a[rim] = kind["out"]
        a[rim2] = blend(kind["body"], kind["light"], pulse)
        a[rim2 & (yy > PLATE_H / 2)] = blend(kind["dark"], kind["body"], pulse)
    if creature is not None:
        # the creature's own 14-step loop spread over the plate's frames
        t = f * AMOEBA_FRAMES / float(BUTTON_FRAMES)
        x = BW - CREATURE_ON_BUTTON - 6
        paste_fast(a, creature_frame(creature, t, CREATURE_ON_BUTTON), x, 0)
    a[0, 0] = KEY
    return a


def button_sheet(kind, creature=None):
    frames = [button_frame(kind, f, creature) for f in range(BUTTON_FRAMES)]
    return np.concatenate([np.concatenate(frames[0:9], axis=1),
                           np.concatenate(frames[9:18], axis=1)], axis=0)


def build(data_dir):
    img = os.path.join(data_dir, "images")
    out = {}
    for f in range(6):
        t = title_frame(f)
        save_png(t, os.path.join(img, "titlefinalblur%d.png" % f))
        out["title%d" % f] = t
    save_png(overlay(3, False), os.path.join(img, "overlayL.png"))
    save_png(overlay(8, True), os.path.join(img, "overlayR.png"))
    t = tarnik_logo()
    save_png(t, os.path.join(img, "tarnik.png"))
    for name, kind, creature in (("DeselectedButton", None, None),
                                 ("StrengthButton", RED, "strength"),
                                 ("SpeedButton", BLUE, "speed"),
                                 ("PoisonButton", GREEN, "poison")):
        save_gif(button_sheet(kind, creature), os.path.join(img, name + ".gif"))
    return out
