"""Sound effects (WAV), the in-game loop (Ogg Vorbis) and two ProTracker modules."""
import math
import os
import struct
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050
TAU = 2 * math.pi


def _fade(x, fin=0.002, fout=0.012, rate=RATE):
    n = len(x)
    a = max(1, int(fin * rate))
    b = max(1, int(fout * rate))
    x[:a] *= np.linspace(0, 1, a)
    x[n - b:] *= np.linspace(1, 0, b)
    return x


def _normalise(x, peak=0.89):
    return x * (peak / np.max(np.abs(x)))


def write_wav(path, x, rate=RATE, channels=1):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pcm = np.clip(np.round(x * 32767), -32767, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def _tone(freqs, amps=(1.0,)):
    ph = np.cumsum(TAU * freqs / RATE)
    out = np.zeros_like(ph)
    for k, a in enumerate(amps):
        out += a * np.sin((k + 1) * ph)
    return out


def blurp():
    """A bite or a meal: a wet downward gulp with a small second bubble."""
    n = int(0.17 * RATE)
    t = np.arange(n) / RATE
    f = 190 + 560 * np.exp(-t / 0.035)
    x = _tone(f, (1.0, 0.35, 0.12)) * np.exp(-t / 0.05)
    n2 = int(0.07 * RATE)
    t2 = np.arange(n2) / RATE
    y = _tone(420 + 900 * t2 / 0.07, (1.0, 0.2)) * np.exp(-t2 / 0.02) * 0.5
    start = int(0.085 * RATE)
    x[start:start + n2] += y[: n - start]
    return _normalise(_fade(x))


def bloop():
    """A split: a round rising bubble."""
    n = int(0.2 * RATE)
    t = np.arange(n) / RATE
    f = 230 * np.exp(t / 0.2 * math.log(3.6)) * (1 + 0.02 * np.sin(TAU * 28 * t))
    env = np.minimum(1, t / 0.012) * np.exp(-t / 0.075)
    x = _tone(f, (1.0, 0.18, 0.05)) * env
    return _normalise(_fade(x))


def plague():
    """Plague and mutation: a low, detuned, descending wobble with a hiss."""
    n = int(0.5 * RATE)
    t = np.arange(n) / RATE
    rng = np.random.RandomState(5)
    x = np.zeros(n)
    for base, det in ((110, 0.0), (110, 1.6), (164.8, -1.1)):
        f = (base + det) * (1 - 0.35 * t / 0.5) * (1 + 0.04 * np.sin(TAU * 9 * t))
        x += _tone(f, (1.0, 0.5, 0.33, 0.25, 0.2))
    noise = rng.uniform(-1, 1, n)
    noise = np.convolve(noise, np.ones(6) / 6, mode="same")
    x = x / 3 + 0.35 * noise * np.exp(-t / 0.08)
    env = np.minimum(1, t / 0.01) * np.exp(-t / 0.22)
    return _normalise(_fade(x * env, fout=0.03))


# ---------------------------------------------------------------- water.ogg

BPM = 96
BEAT = 60.0 / BPM  # 0.625 s = 13781.25 samples: use 8 beats = 110250 samples exactly
BAR_SAMPLES = int(round(4 * BEAT * RATE))  # 55125
NOTE = {n: i for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def midi(name):
    """'A3' -> MIDI number."""
    p, o = name[:-1], int(name[-1])
    return 12 * (o + 1) + NOTE[p]


def hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def _add_wrapped(buf, start, sig):
    n = len(buf)
    idx = (start + np.arange(len(sig))) % n
    np.add.at(buf, idx, sig)


def _bell(freq, dur):
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    mod = 1.8 * np.exp(-t / 0.25) * np.sin(TAU * freq * 2.0 * t)
    x = np.sin(TAU * freq * t + mod) * np.exp(-t / 0.45)
    x *= np.minimum(1, t / 0.004)
    return x


def _pad(freq, dur):
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    x = np.zeros(n)
    for det in (-0.35, 0.0, 0.4):
        f = freq * 2 ** (det / 12.0 / 4)
        x += np.sin(TAU * f * t) + 0.25 * np.sin(TAU * 2 * f * t) + 0.08 * np.sin(TAU * 3 * f * t)
    att = np.minimum(1, t / 0.6)
    rel = np.minimum(1, (dur - t) / 0.8)
    return x / 3 * att * np.clip(rel, 0, 1)


def _bass(freq, dur):
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    x = np.sin(TAU * freq * t) + 0.2 * np.sin(TAU * 2 * freq * t)
    env = np.minimum(1, t / 0.01) * np.exp(-t / 0.9) * np.clip((dur - t) / 0.05, 0, 1)
    return x * env


def _shaker(rng, dur=0.09):
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    x = rng.uniform(-1, 1, n)
    x = x - np.convolve(x, np.ones(3) / 3, mode="same")  # brighter
    return x * np.exp(-t / 0.025) * np.minimum(1, t / 0.003)


def _kick(dur=0.25):
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    f = 48 + 70 * np.exp(-t / 0.03)
    return np.sin(np.cumsum(TAU * f / RATE)) * np.exp(-t / 0.12) * np.minimum(1, t / 0.002)


def water_loop():
    """16 bars at 96 BPM, rendered circularly so the end flows into the start."""
    bars = 16
    L = bars * BAR_SAMPLES
    left = np.zeros(L)
    right = np.zeros(L)
    rng = np.random.RandomState(11)
    prog = [("A2", ["A3", "C4", "E4", "B4"]), ("F2", ["F3", "A3", "C4", "E4"]),
            ("C3", ["G3", "C4", "E4", "D4"]), ("G2", ["G3", "B3", "D4", "A4"])]
    beat = BAR_SAMPLES // 4
    eighth = BAR_SAMPLES // 8
    melody = {  # bar -> list of (eighth index, note, length in eighths)
        4: [(0, "E5", 3), (3, "D5", 1), (4, "C5", 4)], 5: [(0, "A4", 4), (4, "C5", 4)],
        6: [(0, "G4", 3), (3, "E4", 1), (4, "G4", 4)], 7: [(0, "B4", 6)],
        12: [(0, "C5", 3), (3, "B4", 1), (4, "A4", 4)], 13: [(0, "C5", 2), (2, "E5", 6)],
        14: [(0, "D5", 3), (3, "C5", 1), (4, "G4", 4)], 15: [(0, "A4", 6)],
    }
    arp_order = [0, 1, 2, 3, 2, 1, 2, 3]
    for bar in range(bars):
        root, chord = prog[bar % 4]
        s = bar * BAR_SAMPLES
        # pad: the whole chord, softly, both sides
        for i, n in enumerate(chord[:3]):
            p = _pad(hz(midi(n)), 4 * BEAT + 0.6) * 0.11
            _add_wrapped(left, s, p * (0.8 if i % 2 else 1.0))
            _add_wrapped(right, s, p * (1.0 if i % 2 else 0.8))
        # bass on beats 1 and 3 (the second an octave up, quieter)
        _add_wrapped(left, s, _bass(hz(midi(root)), 2 * BEAT) * 0.32)
        _add_wrapped(right, s, _bass(hz(midi(root)), 2 * BEAT) * 0.32)
        _add_wrapped(left, s + 2 * beat, _bass(hz(midi(root)) * (1.5 if bar % 2 else 1), 2 * BEAT) * 0.26)
        _add_wrapped(right, s + 2 * beat, _bass(hz(midi(root)) * (1.5 if bar % 2 else 1), 2 * BEAT) * 0.26)
        # bell arpeggio in eighths from bar 2 on, panned across
        if bar >= 2:
            for e in range(8):
                n = chord[arp_order[e]]
                b = _bell(hz(midi(n) + 12), 1.2) * (0.075 if e % 2 else 0.1)
                pan = 0.5 + 0.35 * math.sin(e * TAU / 8)
                _add_wrapped(left, s + e * eighth, b * (1 - pan))
                _add_wrapped(right, s + e * eighth, b * pan)
        # light percussion: soft kick on 1, shakers on the off-beats
        if bar >= 4:
            k = _kick() * 0.35
            _add_wrapped(left, s, k)
            _add_wrapped(right, s, k)
            for e in (1, 3, 5, 7):
                sh = _shaker(rng) * (0.05 if e != 5 else 0.07)
                _add_wrapped(left, s + e * eighth, sh * 0.8)
                _add_wrapped(right, s + e * eighth, sh)
        for (e, n, ln) in melody.get(bar, []):
            f = hz(midi(n))
            dur = ln * eighth / RATE + 0.4
            tt = np.arange(int(dur * RATE)) / RATE
            m = (np.sin(TAU * f * tt + 0.3 * np.sin(TAU * 5 * tt)) + 0.15 * np.sin(TAU * 2 * f * tt))
            env = np.minimum(1, tt / 0.05) * np.exp(-tt / 1.4) * np.clip((dur - tt) / 0.35, 0, 1)
            _add_wrapped(left, s + e * eighth, m * env * 0.13)
            _add_wrapped(right, s + e * eighth, m * env * 0.15)
    st = np.stack([left, right], axis=1)
    st *= 0.85 / np.max(np.abs(st))
    return st


def write_ogg(path, stereo):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as td:
        wav = os.path.join(td, "water.wav")
        pcm = np.clip(np.round(stereo * 32767), -32767, 32767).astype("<i2")
        with wave.open(wav, "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        subprocess.run(["oggenc", "-Q", "-q", "3", "--serial", "20260101",
                        "--discard-comments", "-o", path, wav], check=True)


# ---------------------------------------------------------------- ProTracker

PERIODS = [856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
           428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
           214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113]
PAL_CLOCK = 7093789.2


def period(note):
    """'C-1'..'B-3' style names, e.g. 'A-2', 'C#3'."""
    p = note[:2].replace("-", "")
    o = int(note[2])
    return PERIODS[(o - 1) * 12 + NOTE[p]]


def rate_of(note):
    return PAL_CLOCK / (2 * period(note))


def _s8(x):
    return np.clip(np.round(x * 127), -128, 127).astype(np.int8)


def mod_instruments():
    """(name, int8 data, volume, loop start, loop length) ; lengths even."""
    ins = []
    n = 64  # single-cycle waves: at C-2 one cycle of 64 samples is ~129 Hz (C3)
    ph = np.arange(n) / n * TAU
    bass = np.sin(ph) * 0.9 + 0.25 * np.sin(2 * ph) + 0.08 * np.sin(3 * ph)
    ins.append(("bass", _s8(bass / np.max(np.abs(bass)) * 0.95), 48, 0, n))
    # soft string: a few harmonics over 4 slightly different cycles (gentle chorus)
    m = 256
    t = np.arange(m) / 64.0 * TAU
    pad = np.zeros(m)
    for k, a in ((1, 1.0), (2, 0.45), (3, 0.25), (4, 0.12), (5, 0.08)):
        pad += a * np.sin(k * t + 0.4 * np.sin(np.arange(m) / m * TAU) * k)
    ins.append(("strings", _s8(pad / np.max(np.abs(pad)) * 0.9), 30, 0, m))
    # lead: rounded pulse, one 32-sample cycle (C-2 -> ~259 Hz, C4)
    n2 = 32
    ph2 = np.arange(n2) / n2 * TAU
    lead = np.zeros(n2)
    for k in range(1, 8):
        lead += (np.sin(k * math.pi * 0.3) / k) * np.cos(k * ph2) * (0.85 ** k)
    ins.append(("lead", _s8(lead / np.max(np.abs(lead)) * 0.9), 40, 0, n2))
    # bell: one-shot; at C-3 (16574 Hz) it sounds C5 (a cycle of 31.7 samples)
    r3 = rate_of("C-3")
    nb = 6000
    tb = np.arange(nb) / r3
    f = 523.25
    bell = np.sin(TAU * f * tb + 1.5 * np.exp(-tb / 0.2) * np.sin(TAU * 2 * f * tb)) * np.exp(-tb / 0.3)
    bell *= np.minimum(1, tb / 0.003)
    ins.append(("bell", _s8(bell * 0.95), 40, 0, 0))
    # kick, played at C-3
    nk = 3200
    tk = np.arange(nk) / r3
    fk = 48 + 90 * np.exp(-tk / 0.03)
    kick = np.sin(np.cumsum(TAU * fk / r3)) * np.exp(-tk / 0.09)
    ins.append(("kick", _s8(kick * 0.98), 60, 0, 0))
    # hat, played at C-3
    rng = np.random.RandomState(3)
    nh = 1400
    th = np.arange(nh) / r3
    hat = rng.uniform(-1, 1, nh)
    hat = hat - np.convolve(hat, np.ones(4) / 4, mode="same")
    hat *= np.exp(-th / 0.018)
    ins.append(("hat", _s8(hat / np.max(np.abs(hat)) * 0.8), 28, 0, 0))
    # snare, played at C-3
    ns = 3000
    ts = np.arange(ns) / r3
    sn = rng.uniform(-1, 1, ns) * np.exp(-ts / 0.06) * 0.8 + np.sin(TAU * 190 * ts) * np.exp(-ts / 0.03)
    ins.append(("snare", _s8(sn / np.max(np.abs(sn)) * 0.9), 40, 0, 0))
    out = []
    for name, data, vol, ls, ll in ins:
        if len(data) % 2:
            data = np.append(data, np.int8(0))
        if ll == 0:  # one-shot: ProTracker wants two silent bytes at the start
            data = np.concatenate([np.zeros(2, dtype=np.int8), data])
            data[-32:] = (data[-32:] * np.linspace(1, 0, 32)).astype(np.int8)
        out.append((name, data, vol, ls, ll))
    return out


INS = {"bass": 1, "strings": 2, "lead": 3, "bell": 4, "kick": 5, "hat": 6, "snare": 7}


def write_mod(path, title, patterns, order):
    """patterns: list of 64 x 4 grids of (note or None, instrument, effect, param)."""
    ins = mod_instruments()
    out = bytearray()
    out += title.encode("ascii")[:20].ljust(20, b"\0")
    for i in range(31):
        if i < len(ins):
            name, data, vol, ls, ll = ins[i]
            out += name.encode("ascii")[:22].ljust(22, b"\0")
            out += struct.pack(">HBBHH", len(data) // 2, 0, vol, ls // 2, max(ll // 2, 1))
        else:
            out += b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
    out += bytes([len(order), 127])
    out += bytes(order).ljust(128, b"\0")
    out += b"M.K."
    for pat in patterns:
        for row in pat:
            for cell in row:
                if cell is None:
                    out += b"\0\0\0\0"
                    continue
                note, inst, eff, par = cell
                p = period(note) if note else 0
                out += bytes([(inst & 0xF0) | (p >> 8), p & 0xFF,
                              ((inst & 0x0F) << 4) | (eff & 0x0F), par & 0xFF])
    for name, data, vol, ls, ll in ins:
        out += data.tobytes()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(bytes(out))


def _empty():
    return [[None] * 4 for _ in range(64)]


def _pattern(chords, bass_style, mel, drums, arp, ticks_end=None):
    """chords: 4 (root note, [3 chord notes]) per pattern, one per 16 rows."""
    p = _empty()
    for bi, (root, tri) in enumerate(chords):
        r0 = bi * 16
        # channel 0: bass
        for (r, octave_up) in bass_style:
            note = root if not octave_up else root[:2] + str(int(root[2]) + 1)
            p[r0 + r][0] = (note, INS["bass"], 0, 0)
        # channel 1: chord — strings held, or bell arpeggio
        if arp:
            for k in range(8):
                n = tri[[0, 1, 2, 1, 0, 1, 2, 1][k]]
                p[r0 + 2 * k][1] = (n, INS["bell"], 0xC, 40 if k % 2 else 52)
        else:
            p[r0][1] = (tri[0], INS["strings"], 0, 0)
            p[r0 + 8][1] = (tri[1], INS["strings"], 0xC, 26)
    for (r, note, eff, par) in mel:
        p[r][2] = (note, INS["lead"], eff, par) if note else (None, 0, eff, par)
    for (r, what) in drums:
        vol = {"kick": 60, "snare": 44, "hat": 22}[what]
        p[r][3] = ("C-3", INS[what], 0xC, vol)
    return p


def _melody(notes, start=0, step=2):
    """notes: 'A-3 . C-3 ...' tokens per `step` rows; '.' holds, '^' fades."""
    out = []
    r = start
    for tok in notes.split():
        if tok == "^":
            out.append((r, None, 0xC, 0))      # silence the held note
        elif tok == ".":
            out.append((r, None, 0xA, 0x01))   # let it fade a little
        else:
            out.append((r, tok, 0xC, 44))
        r += step
    return out


def forbidden_water():
    """Title music: A minor, calm and a little mysterious (125 BPM, speed 6)."""
    chordsA = [("A-1", ["A-2", "C-3", "E-3"]), ("F-1", ["A-2", "C-3", "F-2"]),
               ("G-1", ["G-2", "B-2", "D-3"]), ("E-1", ["G#2", "B-2", "E-3"])]
    chordsB = [("D-1", ["D-3", "F-2", "A-2"]), ("A-1", ["A-2", "C-3", "E-3"]),
               ("F-1", ["F-2", "A-2", "C-3"]), ("E-1", ["E-2", "G#2", "B-2"])]
    bass = [(0, False), (6, False), (8, True), (12, False)]
    drums_soft = [(0, "kick"), (8, "hat"), (16, "kick"), (24, "hat"), (32, "kick"),
                  (40, "hat"), (48, "kick"), (56, "hat")]
    drums = []
    for b in range(4):
        r = b * 16
        drums += [(r, "kick"), (r + 4, "hat"), (r + 8, "snare"), (r + 12, "hat"), (r + 14, "hat")]
    melA = _melody("E-3 . . D-3 C-3 . B-2 . A-2 . . . . . ^ . "
                   "C-3 . . D-3 E-3 . A-3 . G-3 . . . E-3 . ^ .")
    melB = _melody("F-3 . E-3 . D-3 . . . A-2 . C-3 . E-3 . . . "
                   "D-3 . C-3 . A-2 . B-2 . G#2 . . . . . ^ .")
    p0 = _pattern(chordsA, bass, [], drums_soft, arp=False)
    p1 = _pattern(chordsA, bass, [], drums, arp=True)
    p2 = _pattern(chordsA, bass, melA, drums, arp=True)
    p3 = _pattern(chordsB, bass, melB, drums, arp=True)
    p4 = _pattern(chordsB, bass, [], drums_soft, arp=False)
    p4[63][3] = (None, 0, 0xB, 0)  # jump back to the start: the song loops
    return [p0, p1, p2, p3, p2, p4], [0, 1, 2, 3, 4, 5]


def credits_music():
    """Credits music: C major, bright and bouncy."""
    chords = [("C-1", ["C-3", "E-3", "G-3"]), ("G-1", ["B-2", "D-3", "G-3"]),
              ("A-1", ["A-2", "C-3", "E-3"]), ("F-1", ["A-2", "C-3", "F-3"])]
    chords2 = [("F-1", ["A-2", "C-3", "F-3"]), ("C-1", ["G-2", "C-3", "E-3"]),
               ("D-1", ["A-2", "D-3", "F-2"]), ("G-1", ["B-2", "D-3", "G-2"])]
    bass = [(0, False), (4, True), (8, False), (10, False), (12, True)]
    drums = []
    for b in range(4):
        r = b * 16
        drums += [(r, "kick"), (r + 2, "hat"), (r + 4, "snare"), (r + 6, "hat"),
                  (r + 8, "kick"), (r + 10, "kick"), (r + 12, "snare"), (r + 14, "hat")]
    melA = _melody("E-3 . G-3 . C-3 . . . D-3 . G-3 . B-2 . . . "
                   "C-3 . E-3 . A-3 . G-3 . F-3 . E-3 . C-3 . ^ .")
    melB = _melody("A-3 . G-3 . F-3 . C-3 . G-3 . E-3 . C-3 . . . "
                   "F-3 . E-3 . D-3 . A-2 . B-2 . D-3 . G-3 . ^ .")
    p0 = _pattern(chords, bass, [], drums, arp=True)
    p1 = _pattern(chords, bass, melA, drums, arp=True)
    p2 = _pattern(chords2, bass, melB, drums, arp=False)
    p3 = _pattern(chords2, bass, melB, drums, arp=True)
    p3[63][3] = (None, 0, 0xB, 0)
    return [p0, p1, p2, p1, p3], [0, 1, 2, 3, 4]


def build(data_dir):
    snd = os.path.join(data_dir, "sounds")
    write_wav(os.path.join(snd, "blurp.wav"), blurp())
    write_wav(os.path.join(snd, "bloop.wav"), bloop())
    write_wav(os.path.join(snd, "plague.wav"), plague())
    mus = os.path.join(data_dir, "music")
    write_ogg(os.path.join(mus, "water.ogg"), water_loop())
    pats, order = forbidden_water()
    write_mod(os.path.join(mus, "forbidden_water.mod"), "forbidden water", pats, order)
    pats, order = credits_music()
    write_mod(os.path.join(mus, "credits.mod"), "quintavel credits", pats, order)
