"""Reads and writes the game's high-score file ("scores.scr") in Python,
independently of the game's code: glibc's rand() and the byte scrambler.

A file is 21 lines joined by "\\n" (no final newline): ten names, ten scores,
then the place of the last entry. Each line is its plain text scrambled byte
by byte with offsets rand() % 129 replayed from srand(seed), then the seed
byte and a NUL.

    /usr/bin/python3 tests/e2e/scorefile.py FILE     # prints the table
"""
import sys

PLACES = 10
INT32 = 1 << 32


class GlibcRand:
    """glibc's rand() after srand(seed) (the TYPE_3 additive generator)."""

    def __init__(self, seed):
        seed %= INT32
        word = seed - INT32 if seed >= 1 << 31 else seed
        if word == 0:
            word = 1
        state = [word]
        for _ in range(30):
            hi = int(word / 127773)  # C division truncates toward zero
            lo = word - hi * 127773
            word = 16807 * lo - 2836 * hi
            if word < 0:
                word += 2147483647
            state.append(word)
        state += state[0:3]
        self._state = [value % INT32 for value in state]
        for _ in range(310):
            self._next_word()

    def _next_word(self):
        word = (self._state[-31] + self._state[-3]) % INT32
        self._state.append(word)
        del self._state[0]
        return word

    def rand(self):
        return self._next_word() >> 1


def _into_byte_range(value):
    while value < 0:
        value += 256
    while value > 256:
        value -= 256
    return value


def _signed(byte):
    return byte - 256 if byte > 127 else byte


def encrypt(plain, seed):
    """The scrambled line of plain (bytes) with the seed byte (-128..127)."""
    generator = GlibcRand(seed)
    out = bytearray()
    for byte in plain:
        while True:
            value = _into_byte_range(_signed(byte) + generator.rand() % 129)
            if value not in (0, 256):
                break
        out.append(value)
    return bytes(out) + bytes([seed % 256, 0])


def decrypt(line):
    """The plain text of a scrambled line (seed byte in front of its NUL)."""
    end = line.find(b"\0")
    if end < 0:
        end = len(line)
    if end == 0:
        return b""
    generator = GlibcRand(_signed(line[end - 1]))
    out = bytearray()
    for byte in line[:end - 1]:
        while True:
            value = _into_byte_range(_signed(byte) - generator.rand() % 129)
            if value not in (0, 256):
                break
        out.append(value)
    return bytes(out)


def write_table(names, scores, last_entry, seed):
    """The bytes of a whole file."""
    plain = [name.encode() for name in names] + [str(score).encode() for score in scores]
    plain.append(str(last_entry).encode())
    return b"\n".join(encrypt(line, seed) for line in plain)


def read_table(data):
    """(names, scores, last entry) of a whole file's bytes."""
    plain = [decrypt(line).decode("latin-1") for line in data.split(b"\n")]
    return plain[:PLACES], [int(score) for score in plain[PLACES:2 * PLACES]], int(plain[2 * PLACES])


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as score_file:
        names, scores, last = read_table(score_file.read())
    for place, (name, score) in enumerate(zip(names, scores), 1):
        print("%2d %s %d" % (place, name, score))
    print("last entry:", last)
