"""Sounds as 16-bit PCM WAV. The client tells the format from the bytes, so they may carry any file name."""

import math
import struct

RATE = 22050


def encode(samples):
    data = struct.pack("<%dh" % len(samples), *(max(-32767, min(32767, round(s * 32767))) for s in samples))
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def _note(frequency, seconds, level):
    count = int(seconds * RATE)
    out = []
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, t / 0.02) * math.exp(-3.0 * t / seconds)
        # A soft bell: the fundamental with a little of the octave and the fifth above it.
        tone = (math.sin(2 * math.pi * frequency * t) + 0.3 * math.sin(4 * math.pi * frequency * t) +
                0.1 * math.sin(6 * math.pi * frequency * t))
        out.append(level * envelope * tone / 1.4)
    return out


def tune(notes, beat, level=0.35):
    """A melody of (semitones above A3, beats), with rests as None, over a held drone of its first note."""
    samples = []
    for semitones, beats in notes:
        seconds = beats * beat
        if semitones is None:
            samples += [0.0] * int(seconds * RATE)
        else:
            samples += _note(220 * 2 ** (semitones / 12), seconds, level)
    drone = 110 * 2 ** (notes[0][0] / 12)
    return encode([s + 0.08 * math.sin(2 * math.pi * drone * i / RATE) for i, s in enumerate(samples)])


def click():
    """A short tick for buttons."""
    return encode(_note(880, 0.08, 0.5))
