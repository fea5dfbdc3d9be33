#!/usr/bin/python3
"""Mock-ups and contact sheets for looking at the generated pictures.

    /usr/bin/python3 tools/assets/preview.py OUTDIR

reads data/ (run generate.py first) and writes PNGs (3x, nearest neighbour)
into OUTDIR: game.png (a play screen), title.png, credits.png, sheets.png.
Nothing here is shipped; it is only for checking how things look.
"""
import math
import os
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from pixel import KEY, draw_text, paste_fast, scale_nearest  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
DATA = os.path.join(ROOT, "data")


def load(path):
    im = Image.open(os.path.join(DATA, path))
    if im.mode == "RGBA":
        return np.array(im)
    return np.array(im.convert("RGB"))


def blit_rgba(dst, src, x, y):
    h, w, _ = src.shape
    for yy in range(h):
        for xx in range(w):
            ty, tx = y + yy, x + xx
            if 0 <= ty < dst.shape[0] and 0 <= tx < dst.shape[1]:
                a = src[yy, xx, 3] / 255.0
                dst[ty, tx] = (dst[ty, tx] * (1 - a) + src[yy, xx, :3] * a).astype(np.uint8)


def blit_keyed(dst, src, x, y):
    key = tuple(int(v) for v in src[0, 0])
    paste_fast(dst, src, x, y, key)


def frame_of(sheet, i, xt, yt):
    h, w, _ = sheet.shape
    fw, fh = w // xt, h // yt
    r, c = divmod(i, xt)
    return sheet[r * fh:(r + 1) * fh, c * fw:(c + 1) * fw]


def game(f):
    scr = np.zeros((240, 320, 3), dtype=np.uint8)
    bg = load("images/background.png")
    for (x, y, o) in ((160, 120, 3), (0, 120, 2), (160, 0, 1), (0, 0, 0)):
        scr[y:y + 120, x:x + 160] = frame_of(bg, (f + o) % 16, 8, 2)
    sheets = {1: load("images/redamoeba.png"), 2: load("images/blueamoeba.png"),
              3: load("images/greenamoeba.png")}
    chains = [
        (150, 116, 1, [1, 1, 3, 1, 2, 1, 1]),
        (40, 40, 2, [2, 2, 2, 1, 2, 3, 2, 2, 2]),
        (230, 170, 3, [3, 3, 2, 3, 3, 1]),
        (60, 180, 1, [1, 3, 2, 1, 3, 2, 2, 1, 3, 2, 1, 2, 3]),
        (250, 60, 2, [2, 3, 2]),
    ]
    heads = []
    for ci, (hx, hy, _t, cols) in enumerate(chains):
        segs = []
        for i, c in enumerate(cols):
            ang = 0.5 * ci + i * 0.35
            step = 1 + (i + ci) % 3
            segs.append((hx - i * step * math.cos(ang) * 1.6, hy - i * step * math.sin(ang) * 1.2, c))
        heads.append(segs[0])
        for (x, y, c) in reversed(segs):
            blit_keyed(scr, frame_of(sheets[c], (f + ci) % 14, 14, 1), int(x), int(y))
    # food
    blit_keyed(scr, frame_of(sheets[3], f % 14, 14, 1), 200, 100)
    blit_keyed(scr, frame_of(sheets[2], (f + 5) % 14, 14, 1), 100, 60)
    marker = load("images/p1/%02d.png" % (f % 10 + 1))
    blit_rgba(scr, marker, int(heads[0][0]) - 4, int(heads[0][1]) - 4)
    # HUD in origami 12 (1 px per font pixel; capitals at the top of the line)
    draw_text(scr, 5, 5, "Score:120 Mult: 3X", (255, 255, 255))
    draw_text(scr, 110, 115, "THE PLAGUE!", (0, 255, 0))
    blit_keyed(scr, frame_of(load("images/plague.gif"), f % 4, 4, 1), 270, 0)
    blit_keyed(scr, frame_of(load("images/mutation.gif"), f % 7, 7, 1), 290, 0)
    return scr


def title(frame):
    scr = load("images/titlefinalblur%d.png" % frame).copy()
    # origami 16: 1 px per font pixel, capitals 2 px down, lines 11 apart
    y = 103
    for i, t in enumerate(["Main Menu", "Start", "Demo", "Extras", "Quit"]):
        s = ("- %s -" % t) if i == 1 else ("  %s  " % t)
        draw_text(scr, 90, y + 2, s, (255, 255, 255))
        y += 11
    logo = load("images/tarnik.png")
    blit_keyed(scr, logo, (320 - logo.shape[1]) // 2, 240 - logo.shape[0])
    blit_keyed(scr, load("images/overlayR.png"), 222 + 12, 0)
    blit_keyed(scr, load("images/overlayL.png"), -20 + 12, 0)
    return scr


def creature_menu(frame):
    scr = load("images/titlefinalblur0.png").copy()
    y = 79
    names = ["Strength", "Speed", "Poison", "Back"]
    sel = ["StrengthButton", "SpeedButton", "PoisonButton", "SpeedButton"]
    for i, t in enumerate(names):
        sheet = load("images/%s.gif" % (sel[i] if i == frame % 4 else "DeselectedButton"))
        fr = frame_of(sheet, frame % 18, 9, 2)
        blit_keyed(scr, fr, 90, y)
        s = ("- %s -" % t) if i == frame % 4 else ("  %s  " % t)
        draw_text(scr, 90, y + 2, s, (255, 255, 255))
        y += max(fr.shape[0], 11)
    logo = load("images/tarnik.png")
    blit_keyed(scr, logo, (320 - logo.shape[1]) // 2, 240 - logo.shape[0])
    blit_keyed(scr, load("images/overlayR.png"), 219, 0)
    blit_keyed(scr, load("images/overlayL.png"), -23, 0)
    return scr


def credits(line_text, picture, frame=0):
    rng = np.random.RandomState(frame)
    scr = np.zeros((240, 320, 3), dtype=np.uint8)
    st = rng.randint(0, 256, (230 // 4 + 1, 160 // 4 + 1))
    stat = np.repeat(np.repeat(st, 4, 0), 4, 1)[:230, :160]
    for c in range(3):
        scr[5:235, 155:315, c] = stat[:, :160]
    border = (200, 80, 255)
    scr[:5, :] = border
    scr[-5:, :] = border
    scr[:, :5] = border
    scr[:, -5:] = border
    pic = load(picture)
    if picture.endswith("Anim.png") or "strip" in picture:
        pass
    blit_keyed(scr, pic, 160, 45)
    from glyphs import tall_rows
    draw_text(scr, 10, 110 + 5, line_text, (120, 255, 160), 1, tall_rows)
    return scr


def sheets():
    items = ["images/redamoeba.png", "images/greenamoeba.png", "images/blueamoeba.png",
             "images/plague.gif", "images/mutation.gif", "images/tarnik.png"]
    for b in ("DeselectedButton", "StrengthButton", "SpeedButton", "PoisonButton"):
        items.append("images/%s.gif" % b)
    ims = [load(p) for p in items]
    W = max(i.shape[1] for i in ims)
    H = sum(i.shape[0] + 4 for i in ims)
    out = np.zeros((H, W, 3), dtype=np.uint8)
    out[:, :] = (40, 40, 40)
    y = 0
    for im in ims:
        out[y:y + im.shape[0], :im.shape[1]] = im[:, :, :3]
        y += im.shape[0] + 4
    return out


def avatars():
    names = sorted(os.listdir(os.path.join(DATA, "images", "avatars")))
    ims = [load("images/avatars/" + n) for n in names]
    W = 20 + sum(i.shape[1] + 6 for i in ims[:6])
    out = np.zeros((3 * 110 + 20, 1000, 3), dtype=np.uint8)
    out[:, :] = (60, 60, 60)
    x, y = 4, 4
    for im in ims:
        if x + im.shape[1] > 1000:
            x, y = 4, y + 110
        out[y:y + im.shape[0], x:x + im.shape[1]] = im[:, :, :3]
        x += im.shape[1] + 6
    return out


def save(arr, path, k=3):
    Image.fromarray(scale_nearest(arr[:, :, :3], k)).save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/quintavel-preview"
    os.makedirs(out, exist_ok=True)
    save(game(0), os.path.join(out, "game0.png"))
    save(game(7), os.path.join(out, "game7.png"))
    for f in (0, 3, 5):
        save(title(f), os.path.join(out, "title%d.png" % f), 2)
    save(creature_menu(1), os.path.join(out, "creature.png"), 2)
    save(sheets(), os.path.join(out, "sheets.png"), 2)
    if os.path.isdir(os.path.join(DATA, "images", "avatars")):
        save(avatars(), os.path.join(out, "avatars.png"), 1)
        save(credits("Thanks:", "images/avatars/sdl.png"), os.path.join(out, "credits.png"), 2)


if __name__ == "__main__":
    main()
