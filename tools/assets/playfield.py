"""Play-field pictures: amoebas, player marker, water background, banners."""
import math
import os

import numpy as np

from pixel import (KEY, WATER, RED, GREEN, BLUE, GOLD, STRENGTH, SPEED, POISON, canvas,
                   save_png, save_gif, edge, disc, blend, paste_fast)

TAU = 2 * math.pi
AMOEBA_FRAMES = 14


def _wobble(t, size=16, radius=5.9, frames=AMOEBA_FRAMES, seed=0.0):
    """The outline of an amoeba at step t of its wobble, with what painting it needs."""
    ph = TAU * t / frames
    c = size / 2.0
    k = size / 16.0
    yy, xx = np.mgrid[0:size, 0:size]
    dx = xx + 0.5 - c
    dy = yy + 0.5 - c
    d = np.hypot(dx, dy)
    th = np.arctan2(dy, dx)
    r = k * (radius + 0.75 * np.sin(2 * th + ph + seed)
             + 0.45 * np.sin(3 * th - 2 * ph + 1.0 + seed)
             + 0.25 * np.sin(5 * th + 3 * ph + 2.0))
    inside = d <= r
    # light from the upper left: lit side, body, shaded side
    nx = dx / np.maximum(r, 1e-6)
    ny = dy / np.maximum(r, 1e-6)
    lit = -(nx * 0.7 + ny * 0.7)
    return {"ph": ph, "c": c, "k": k, "xx": xx, "yy": yy, "d": d, "r": r,
            "inside": inside, "rim": edge(inside), "lit": lit}


def _shade(a, w, body, shade, light):
    """Paints the body of an outline from _wobble, lit from the upper left."""
    inside, lit = w["inside"], w["lit"]
    a[inside] = body
    a[inside & (lit < -0.35)] = shade
    a[inside & (lit > 0.45) & (w["d"] > w["r"] * 0.45)] = light


def amoeba_frame(col, t, size=16, frames=AMOEBA_FRAMES, seed=0.0):
    """One plain wobbling amoeba, size x size, keyed on magenta (emblems, icon)."""
    w = _wobble(t, size, 5.9, frames, seed)
    c, k, ph = w["c"], w["k"], w["ph"]
    inside, rim = w["inside"], w["rim"]
    a = canvas(size, size)
    _shade(a, w, col["body"], col["dark"], col["light"])
    a[rim] = col["out"]
    # nucleus: a pale core that drifts a little with the wobble
    ncx = c + 0.9 * k * math.cos(ph) + 0.4 * k
    ncy = c + 0.9 * k * math.sin(2 * ph) * 0.6 + 0.3 * k
    nuc = disc(size, size, ncx, ncy, 1.75 * k) & inside & ~rim
    a[nuc] = col["light"]
    core = disc(size, size, ncx - 0.3 * k, ncy - 0.3 * k, 0.95 * k) & nuc
    a[core] = col["nuc"]
    # specular glint, upper left
    gx = int(c - 3.3 * k)
    gy = int(c - 3.6 * k)
    if inside[gy, gx] and not rim[gy, gx]:
        a[gy, gx] = (255, 255, 255)
    return a


# The three creature types, told apart by more than hue (see the palettes in
# pixel.py). Strength is the largest and Speed the smallest: the sizes are
# the body's mean radius in a 16-pixel frame, which stays the frame of every
# sheet.
CREATURE_RADIUS = {"strength": 6.3, "speed": 5.2, "poison": 5.9}
STRIPE_PERIOD = 4  # pixels between Speed's stripes


def creature_frame(kind, t, size=16):
    """One creature of the given type ("strength", "speed", "poison") at step t
    (0 <= t < 14, fractions allowed), size x size, keyed on magenta."""
    w = _wobble(t, size, CREATURE_RADIUS[kind])
    inside, rim, k, c = w["inside"], w["rim"], w["k"], w["c"]
    core = inside & ~rim
    a = canvas(size, size)
    if kind == "strength":
        _shade(a, w, STRENGTH["body"], STRENGTH["shade"], STRENGTH["light"])
        # a pale ring round the middle that beats once per loop
        rr = k * (2.7 + 0.4 * math.sin(w["ph"]))
        a[core & (np.abs(w["d"] - rr) <= 0.6 * k)] = STRENGTH["ring"]
        a[rim] = STRENGTH["out"]
    elif kind == "speed":
        _shade(a, w, SPEED["body"], SPEED["shade"], SPEED["light"])
        # the stripes run on by four periods per loop, so the loop is seamless
        shift = int(math.floor(t * 4 * STRIPE_PERIOD / AMOEBA_FRAMES))
        stripes = core & ((w["xx"] - w["yy"] + shift) % STRIPE_PERIOD == 0)
        a[stripes] = SPEED["stripe"]
        a[rim] = SPEED["out"]
    else:
        _shade(a, w, POISON["body"], POISON["shade"], POISON["light"])
        # four spots turn half a circle per loop: the loop is seamless
        for i in range(4):
            ang = w["ph"] / 2 + i * TAU / 4 + 0.4
            spot = disc(size, size, c + 2.9 * k * math.cos(ang), c + 2.9 * k * math.sin(ang), 1.1 * k)
            a[spot & core] = POISON["spot"]
        a[rim] = POISON["out"]
    return a


def creature_sheet(kind):
    frames = [creature_frame(kind, t) for t in range(AMOEBA_FRAMES)]
    return np.concatenate(frames, axis=1)


def marker_frames():
    """p1/01..10: a 24 x 24 pulsing ring (RGBA) around the player's 16 px head."""
    out = []
    for f in range(10):
        ph = TAU * f / 10
        a = np.zeros((24, 24, 4), dtype=np.uint8)
        yy, xx = np.mgrid[0:24, 0:24]
        d = np.hypot(xx + 0.5 - 12, yy + 0.5 - 12)
        th = np.arctan2(yy + 0.5 - 12, xx + 0.5 - 12)
        r = 10.35 + 0.65 * math.sin(ph)
        ring = np.abs(d - r) <= 0.55
        halo = (np.abs(d - r) <= 1.6) & ~ring
        bright = 0.5 + 0.5 * math.sin(ph)
        ring_col = blend(GOLD[3], (255, 255, 236), bright)
        a[halo] = (0, 0, 0, 120)
        a[ring] = ring_col + (255,)
        # four bright beads running round the ring
        for i in range(4):
            ang = ph / 4 + i * TAU / 4 + math.pi / 4
            bx = 12 + r * math.cos(ang)
            by = 12 + r * math.sin(ang)
            bead = np.hypot(xx + 0.5 - bx, yy + 0.5 - by) <= 1.25
            a[bead & (d > 8.2)] = (255, 255, 255, 255)
        # never cover the head: the inner 16 x 16 keeps only the faint halo
        out.append(a)
    return out


# ---------------------------------------------------------------- water
# Frame k is drawn at quarter positions that show frames f, f+1 (right),
# f+2 (below), f+3. Every wave below has wave numbers from the lattice
#   p = 16 n + r,  u = p / 2560 (per px in x),  v = (p / 8 - q) / 120 (per px in y)
# and is evaluated at (x + 160 k, y). Then the right edge of frame k continues
# the left edge of frame k+1, the bottom edge of frame k continues the top of
# frame k+2, and frame k+16 equals frame k: the water tiles seamlessly.

def lattice_wave(n, r, q, phase, k, w=160, h=120):
    p = 16 * n + r
    u = p / 2560.0
    v = (p / 8.0 - q) / 120.0
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float64)
    return np.cos(TAU * (u * (xx + 160.0 * k) + v * yy) + phase)


def worley_tile(points, w, h, dxs, dys):
    """Periodic cell noise (period w x h) sampled at displaced positions."""
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float64)
    X = (xx + dxs) % w
    Y = (yy + dys) % h
    f1 = np.full((h, w), 1e9)
    f2 = np.full((h, w), 1e9)
    for (px, py) in points:
        ddx = np.abs(X - px)
        ddx = np.minimum(ddx, w - ddx)
        ddy = np.abs(Y - py)
        ddy = np.minimum(ddy, h - ddy)
        dd = np.sqrt(ddx * ddx + ddy * ddy * 1.3)
        f2 = np.where(dd < f1, f1, np.minimum(f2, dd))
        f1 = np.minimum(f1, dd)
    return f2 - f1


BAYER4 = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0


def water_frame(k):
    rng = np.random.RandomState(1729)
    pts = [(rng.uniform(0, 160), rng.uniform(0, 120)) for _ in range(22)]
    # gentle displacement (moving, lattice waves, loop of 16 frames)
    dx = (1.6 * lattice_wave(1, 1, 3, 0.3, k) + 1.0 * lattice_wave(2, -1, 1, 1.1, k)
          + 0.7 * lattice_wave(3, 1, 8, 2.0, k))
    dy = (1.4 * lattice_wave(1, -1, -1, 0.7, k) + 1.0 * lattice_wave(2, 1, 6, 2.4, k)
          + 0.6 * lattice_wave(4, -1, 5, 0.1, k))
    cell = worley_tile(pts, 160, 120, dx, dy)
    caustic = np.clip(1.0 - cell / 5.0, 0, 1) ** 2
    # slow light swell and a static depth shading (both seamless)
    swell = 0.5 + 0.5 * (0.6 * lattice_wave(1, 1, 2, 0.0, k) + 0.4 * lattice_wave(2, -1, 4, 1.3, k))
    depth = 0.5 + 0.25 * lattice_wave(1, 0, 2, 0.4, 0) + 0.25 * lattice_wave(2, 0, 3, 2.2, 0)
    val = 0.55 + 0.9 * depth + 2.3 * caustic * (0.55 + 0.45 * swell)
    h, w = val.shape
    dither = np.tile(BAYER4, (h // 4, w // 4)) - 0.5
    level = np.clip(np.floor(val + dither * 0.9), 0, 5).astype(int)
    pal = np.array(WATER[:6], dtype=np.uint8)
    return pal[level]


def background_sheet():
    frames = [water_frame(k) for k in range(16)]
    rows = [np.concatenate(frames[0:8], axis=1), np.concatenate(frames[8:16], axis=1)]
    return np.concatenate(rows, axis=0), frames


# ---------------------------------------------------------------- banners

def plague_sheet():
    """4 frames 40 x 40: a sick green amoeba with crossed eyes, pulsing."""
    frames = []
    for f in range(4):
        a = canvas(40, 40)
        pulse = [0.0, 0.6, 1.0, 0.6][f]
        yy, xx = np.mgrid[0:40, 0:40]
        d = np.hypot(xx + 0.5 - 20, yy + 0.5 - 20)
        th = np.arctan2(yy + 0.5 - 20, xx + 0.5 - 20)
        # spiky hazard halo around the sick creature
        halo = ((d <= 17 + 2.5 * np.cos(6 * th + f * 0.5) * (0.6 + 0.4 * pulse)) | (d <= 13.5))
        a[halo] = blend((40, 90, 20), (120, 200, 40), pulse)
        a[edge(halo)] = (10, 40, 8)
        body = d <= 12.2 + 0.8 * np.sin(3 * th + f * TAU / 4)
        a[body] = GREEN["body"]
        a[body & (yy > 22)] = GREEN["dark"]
        a[edge(body)] = GREEN["out"]
        # crossed eyes
        for ex in (14, 24):
            for i in range(-2, 3):
                a[17 + i, ex + i] = (20, 30, 10)
                a[17 + i, ex - i] = (20, 30, 10)
        # wavy sick mouth
        for x in range(13, 28):
            y = 26 + int(round(math.sin((x + f) * 1.3)))
            a[y, x] = (20, 30, 10)
        a[11:13, 12:14] = GREEN["nuc"]
        frames.append(a)
    return np.concatenate(frames, axis=1)


def mutation_sheet():
    """7 frames 28 x 40: a twisting double helix with red, green and blue rungs."""
    frames = []
    rung_cols = [RED, GREEN, BLUE]
    for f in range(7):
        a = canvas(28, 40)
        ph = TAU * f / 7
        rows = []
        for y in range(1, 39):
            ang = y * TAU / 30.0 + ph
            rows.append((y, 13.5 + 9.0 * math.sin(ang), 13.5 - 9.0 * math.sin(ang),
                         math.cos(ang)))

        def strand(y, x, front, xprev):
            lo = int(math.floor(min(x, xprev if xprev is not None else x)))
            hi = int(math.floor(max(x, xprev if xprev is not None else x)))
            if front:
                a[y, max(lo - 1, 0)] = (50, 24, 70)
                a[y, lo:hi + 2] = (252, 236, 176)
                a[y, min(hi + 2, 27)] = (50, 24, 70)
            else:
                a[y, lo:hi + 2] = (112, 88, 150)
        # back strands first, then the rungs, then the front strands
        prev = {}
        for (y, x1, x2, z) in rows:
            for i, x in ((0, x1), (1, x2)):
                if (z < 0) == (i == 0):
                    strand(y, x, False, prev.get(i))
                prev[i] = x
        for (y, x1, x2, z) in rows:
            if y % 4 == 2:
                col = rung_cols[(y // 4) % 3]
                lo, hi = sorted((int(math.floor(x1)) + 2, int(math.floor(x2)) + 2))
                lo, hi = min(lo, hi), max(lo, hi) - 2
                if hi > lo:
                    a[y, lo:hi] = col["body"]
                    a[y + 1, lo:hi] = col["out"]
        prev = {}
        for (y, x1, x2, z) in rows:
            for i, x in ((0, x1), (1, x2)):
                if (z >= 0) == (i == 0):
                    strand(y, x, True, prev.get(i))
                prev[i] = x
        frames.append(a)
    return np.concatenate(frames, axis=1)


def build(data_dir):
    img = os.path.join(data_dir, "images")
    out = {}
    for name, kind in (("redamoeba", "strength"), ("greenamoeba", "poison"),
                       ("blueamoeba", "speed")):
        sheet = creature_sheet(kind)
        save_png(sheet, os.path.join(img, name + ".png"))
        out[name] = sheet
    for i, fr in enumerate(marker_frames()):
        save_png(fr, os.path.join(img, "p1", "%02d.png" % (i + 1)), rgba=True)
        out["p1_%02d" % (i + 1)] = fr
    sheet, frames = background_sheet()
    save_png(sheet, os.path.join(img, "background.png"))
    out["background"] = sheet
    out["water_frames"] = frames
    pl = plague_sheet()
    save_gif(pl, os.path.join(img, "plague.gif"))
    out["plague"] = pl
    mu = mutation_sheet()
    save_gif(mu, os.path.join(img, "mutation.gif"))
    out["mutation"] = mu
    return out
