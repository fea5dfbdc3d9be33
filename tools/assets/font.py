"""Pixel TrueType fonts built with fontTools.

Every glyph is a set of square pixels. The outlines make the font scalable;
for the point sizes the game uses, embedded bitmap strikes (EBLC/EBDT) give
FreeType the exact pixels, so SDL_ttf's solid mode draws them crisp:
  font/origami.ttf   12 pt and 16 pt (1 px per font pixel), 32 pt (2 px)
  font/quintavel.ttf 19 pt (1 px per font pixel, tall credits letters)
SDL_ttf opens fonts at 72 dpi, so N points are N pixels per em.

Line metrics. SDL_ttf takes them from the scalable font, not from a strike:
at N points, with s = N / unitsPerEm,
  ascent   = ceil(hhea.ascender * s)
  descent  = floor(-hhea.descender * s)    (FreeType rounds the negative
                                            descender up, toward zero)
  height   = ascent + descent + 1          (TTF_FontHeight)
  lineskip = ceil((hhea.ascender - hhea.descender + hhea.lineGap) * s)
and a rendered line is `height` rows tall, row `ascent` being the first
below the baseline. So every size follows the same proportions, whatever
its strike draws; each strike's glyphs are placed so that their ink lies
inside those rows, and the line gap makes the line skip exceed the height
(see check_metrics).
"""
import collections
import io
import math
import os

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

import glyphs

FIXED_TIME = 3786825600  # 2024-01-01 in seconds since 1904 (head.created/modified)
ADVANCE = 6              # font pixels per character (5 ink + 1 gap)

# One embedded bitmap size: `rows_of(ch)` gives the glyph's rows, of which
# the first `above` stand on the baseline; each font pixel is `scale` pixels
# square, and the whole glyph sits `drop` pixels below the font's baseline.
Strike = collections.namedtuple("Strike", "ppem scale rows_of above drop")


def glyph_name(ch):
    return "space" if ch == " " else "uni%04X" % ord(ch)


def line_metrics(upm, ascender, descender, line_gap, ppem):
    """(ascent, descent, height, lineskip) as SDL_ttf computes them."""
    ascent = math.ceil(ascender * ppem / upm)
    descent = math.floor(descender * ppem / upm)
    lineskip = math.ceil((ascender + descender + line_gap) * ppem / upm)
    return ascent, descent, ascent + descent + 1, lineskip


def _ink_rows(strike, ch):
    """First and last pixel row of the glyph's ink relative to the baseline
    (0 is the first row below it), or None for a blank glyph."""
    rows = strike.rows_of(ch)
    inked = [r for r, row in enumerate(rows) if any(row)]
    if not inked:
        return None
    top = (inked[0] - strike.above) * strike.scale + strike.drop
    bottom = (inked[-1] + 1 - strike.above) * strike.scale + strike.drop - 1
    return top, bottom


def check_metrics(upm, ascender, descender, line_gap, strikes):
    """Raise unless, at every strike's size, every glyph lies inside the
    rendered line and the line skip leaves a gap below it."""
    for strike in strikes:
        ascent, descent, height, lineskip = line_metrics(upm, ascender, descender, line_gap,
                                                         strike.ppem)
        assert lineskip > height, (strike.ppem, height, lineskip)
        for code in range(33, 127):
            top, bottom = _ink_rows(strike, chr(code)) or (0, -1)
            assert ascent + top >= 0 and ascent + bottom < height, (
                "%d pt: %r ink rows %d..%d outside 0..%d" % (
                    strike.ppem, chr(code), ascent + top, ascent + bottom, height - 1))


def _runs(rows):
    """Merge ink pixels into rectangles: (col0, row0, col1, row1) exclusive."""
    rects = []
    open_ = {}
    for r, row in enumerate(rows + [[0] * len(rows[0])]):
        spans = []
        c = 0
        while c < len(row):
            if row[c]:
                c0 = c
                while c < len(row) and row[c]:
                    c += 1
                spans.append((c0, c))
            else:
                c += 1
        new_open = {}
        for span in spans:
            if span in open_:
                new_open[span] = open_.pop(span)
            else:
                new_open[span] = r
        for (c0, c1), r0 in open_.items():
            rects.append((c0, r0, c1, r))
        open_ = new_open
    return sorted(rects)


def _bitwise_rows(rows, scale):
    ink = [(r, c) for r, row in enumerate(rows) for c, v in enumerate(row) if v]
    if not ink:
        return None
    r0 = min(r for r, _ in ink)
    r1 = max(r for r, _ in ink) + 1
    c0 = min(c for _, c in ink)
    c1 = max(c for _, c in ink) + 1
    out = []
    for r in range(r0, r1):
        line = "".join(("@" if rows[r][c] else ".") * scale for c in range(c0, c1))
        out.extend([line] * scale)
    return out, r0, c0


def build_font(path, family, rows_of, above, upm_per_px, em_px, ascender, descender, line_gap,
               strikes):
    """The outlines come from rows_of(ch), whose first `above` rows stand on
    the baseline, at upm_per_px units per font pixel and em_px font pixels
    per em. ascender, descender (positive, below the baseline) and line_gap
    are in font units; strikes: [Strike]."""
    px = upm_per_px
    upm = px * em_px
    check_metrics(upm, ascender, descender, line_gap, strikes)
    chars = [chr(c) for c in range(32, 127)]
    order = [".notdef"] + [glyph_name(ch) for ch in chars]
    fb = FontBuilder(unitsPerEm=upm, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({ord(ch): glyph_name(ch) for ch in chars})

    glyf = {}
    metrics = {}
    # .notdef: a hollow box
    pen = TTGlyphPen(None)
    box = [(0, 0, 5, 1), (0, 6, 5, 7), (0, 1, 1, 6), (4, 1, 5, 6)]
    for (c0, r0, c1, r1) in box:
        _rect(pen, c0 * px, r0 * px, c1 * px, r1 * px)
    glyf[".notdef"] = pen.glyph()
    metrics[".notdef"] = (ADVANCE * px, 0)
    for ch in chars:
        rows = rows_of(ch)
        pen = TTGlyphPen(None)
        rects = _runs(rows) if any(any(r) for r in rows) else []
        for (c0, r0, c1, r1) in rects:
            # rows count downwards from the top; row `above` starts below the baseline
            _rect(pen, c0 * px, (above - r1) * px, c1 * px, (above - r0) * px)
        glyf[glyph_name(ch)] = pen.glyph()
        lsb = min((r[0] for r in rects), default=0) * px
        metrics[glyph_name(ch)] = (ADVANCE * px, lsb)
    fb.setupGlyf(glyf)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ascender, descent=-descender, lineGap=line_gap)
    fb.setupNameTable({
        "familyName": family,
        "styleName": "Regular",
        "copyright": "Generated by the Quintavel project's asset generator; "
                     "under the Quintavel project's licence.",
        "uniqueFontIdentifier": family + " Regular 1.0",
        "fullName": family + " Regular",
        "psName": family.replace(" ", "") + "-Regular",
        "version": "Version 1.000",
    })
    fb.setupOS2(sTypoAscender=ascender, sTypoDescender=-descender,
                sTypoLineGap=line_gap, usWinAscent=ascender,
                usWinDescent=descender, achVendID="QNTV",
                fsType=0, usWeightClass=400)
    fb.setupPost(isFixedPitch=1)
    head = fb.font["head"]
    head.created = FIXED_TIME
    head.modified = FIXED_TIME
    fb.font.recalcTimestamp = False

    if strikes:
        fb.font.importXML(io.StringIO(_strike_xml(order, upm, ascender, descender, strikes)))
    fb.font.recalcTimestamp = False
    fb.font["head"].created = FIXED_TIME
    fb.font["head"].modified = FIXED_TIME
    buf = io.BytesIO()
    fb.font.save(buf)
    data = buf.getvalue()
    # Re-read and save once more so the checksums settle; then write.
    font = TTFont(io.BytesIO(data), recalcTimestamp=False)
    buf = io.BytesIO()
    font.save(buf)
    with open(path, "wb") as f:
        f.write(buf.getvalue())


def _rect(pen, x0, y0, x1, y1):
    # clockwise in a y-up system: outer contour for TrueType
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()


def _hex_row(line):
    """One byte-aligned bitmap row, leftmost pixel in the highest bit."""
    bits = line.replace("@", "1").replace(".", "0")
    bits += "0" * (-len(bits) % 8)
    return "".join("%02x" % int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def _strike_xml(order, upm, ascender, descender, strikes):
    chars = [chr(c) for c in range(32, 127)]
    ebdt = ['<EBDT>', '<header version="2.0"/>']
    eblc = ['<EBLC>', '<header version="2.0"/>']
    for si, strike in enumerate(strikes):
        s = strike.scale
        ebdt.append('<strikedata index="%d">' % si)
        highest, lowest = 0, 0
        for ch in chars:
            res = _bitwise_rows(strike.rows_of(ch), s)
            if res is None:
                bits, w, h, bx, by = ["."], 1, 1, 0, 0
            else:
                bits, r0, c0 = res
                w, h = len(bits[0]), len(bits)
                bx, by = c0 * s, (strike.above - r0) * s - strike.drop
                highest, lowest = max(highest, by), min(lowest, by - h)
            ebdt.append('<ebdt_bitmap_format_1 name="%s">' % glyph_name(ch))
            ebdt.append('<SmallGlyphMetrics><height value="%d"/><width value="%d"/>'
                        '<BearingX value="%d"/><BearingY value="%d"/>'
                        '<Advance value="%d"/></SmallGlyphMetrics>'
                        % (h, w, bx, by, ADVANCE * s))
            ebdt.append('<rowimagedata bitDepth="1" width="%d" height="%d">' % (w, h))
            for line in bits:
                ebdt.append('<row value="%s"/>' % _hex_row(line))
            ebdt.append('</rowimagedata></ebdt_bitmap_format_1>')
        ebdt.append('</strikedata>')
        ascent, descent, _, _ = line_metrics(upm, ascender, descender, 0, strike.ppem)
        line_metrics_xml = ''.join('<%s value="%d"/>' % kv for kv in [
            ("ascender", ascent), ("descender", -descent),
            ("widthMax", ADVANCE * s), ("caretSlopeNumerator", 1),
            ("caretSlopeDenominator", 0), ("caretOffset", 0),
            ("minOriginSB", 0), ("minAdvanceSB", s), ("maxBeforeBL", highest),
            ("minAfterBL", lowest), ("pad1", 0), ("pad2", 0)])
        eblc.append('<strike index="%d"><bitmapSizeTable>' % si)
        eblc.append('<sbitLineMetrics direction="hori">%s</sbitLineMetrics>' % line_metrics_xml)
        eblc.append('<sbitLineMetrics direction="vert">%s</sbitLineMetrics>' % line_metrics_xml)
        eblc.append('<colorRef value="0"/><startGlyphIndex value="1"/>'
                    '<endGlyphIndex value="%d"/><ppemX value="%d"/><ppemY value="%d"/>'
                    '<bitDepth value="1"/><flags value="1"/></bitmapSizeTable>'
                    % (len(order) - 1, strike.ppem, strike.ppem))
        eblc.append('<eblc_index_sub_table_1 imageFormat="1" firstGlyphIndex="1" '
                    'lastGlyphIndex="%d">' % (len(order) - 1))
        for name in order[1:]:
            eblc.append('<glyphLoc name="%s"/>' % name)
        eblc.append('</eblc_index_sub_table_1></strike>')
    ebdt.append('</EBDT>')
    eblc.append('</EBLC>')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<ttFont>\n'
            + "\n".join(ebdt) + "\n" + "\n".join(eblc) + "\n</ttFont>\n")


def build_all(data_dir):
    os.makedirs(os.path.join(data_dir, "font"), exist_ok=True)
    # Origami: 16 font pixels per em, so the outlines draw 1 px per font
    # pixel at 16 pt. In units of 1/1024 em: ascender 528, descender 90,
    # line gap 182, which gives
    #   12 pt: ascent  7, descent 1, height  9, line skip 10
    #   16 pt: ascent  9, descent 1, height 11, line skip 13
    #   32 pt: ascent 17, descent 2, height 20, line skip 25
    # Four 32-point lines then fit one above the other in a tenth of the
    # screen's height each, and a 16-point table of twelve lines from y 24
    # ends well inside the screen. The 32-point letters stand one pixel
    # above the baseline, so their descenders end inside the line.
    build_font(os.path.join(data_dir, "font", "origami.ttf"), "Quintavel Origami",
               glyphs.glyph_rows, above=7, upm_per_px=64, em_px=16,
               ascender=528, descender=90, line_gap=182,
               strikes=[Strike(12, 1, glyphs.glyph_rows, 7, 0),
                        Strike(16, 1, glyphs.glyph_rows, 7, 0),
                        Strike(32, 2, glyphs.glyph_rows, 7, -1)])
    # Quintavel: 19 font pixels per em -> 19 pt = 1 px per font pixel:
    # height 20, line skip 21.
    build_font(os.path.join(data_dir, "font", "quintavel.ttf"), "Quintavel Credits",
               glyphs.tall_rows, above=9, upm_per_px=64, em_px=19,
               ascender=14 * 64, descender=5 * 64, line_gap=2 * 64,
               strikes=[Strike(19, 1, glyphs.tall_rows, 9, 0)])
