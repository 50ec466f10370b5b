"""The picture font of the damage numbers: white digits and "+" with a dark rim, which the numbers tint with their
colour sets, and three small pictures in their own colours for the letters that stand for a hit without damage:
"a" a high defence (a shield), "b" an immune hit (a barred circle) and "c" a dodge (a swoosh).

The glyphs sit side by side in one row, 40 pixels high, and each is described in pixels above its baseline.
"""

import math

import png

HEIGHT = 40
DIGIT_WIDTH = 30
PICTURE_WIDTH = 40
RIM = (0x2e, 0x3a, 0x59)  # the dark blue of the screens before the island
EMBER = (0xf0, 0x8a, 0x5d)
CRYSTAL = (0x7f, 0xd6, 0xdc)
CREAM = (0xfd, 0xf6, 0xe3)

# Seven segments as (x0, y0, x1, y1) in a cell of 20 by 32 units, y up: a top, b top right, c bottom right, d bottom,
# e bottom left, f top left, g middle.
SEGMENTS = {"a": (2, 30, 18, 30), "b": (18, 30, 18, 16), "c": (18, 16, 18, 2), "d": (2, 2, 18, 2),
            "e": (2, 2, 2, 16), "f": (2, 16, 2, 30), "g": (2, 16, 18, 16)}
DIGITS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
          "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def _segment_distance(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - x0 - t * dx, py - y0 - t * dy)


def _stroked(distance, half_width, fill):
    """A stroke of `fill` with a rim of two pixels; None outside it."""
    if distance <= half_width:
        return fill + (255,)
    if distance <= half_width + 2.5:
        alpha = max(0.0, min(1.0, half_width + 2.5 - distance))
        return RIM + (round(alpha * 255),)
    return None


def _digit(character):
    lines = [SEGMENTS[s] for s in DIGITS[character]] if character in DIGITS else [(2, 16, 18, 16), (10, 8, 10, 24)]

    def pixel(x, y):
        # The cell's 20 by 32 units, slanted a little to the right, centred in the glyph.
        ux = (x + 0.5 - (DIGIT_WIDTH - 20) / 2) - (HEIGHT - y - 4) * 0.12
        uy = HEIGHT - y - 0.5 - 4
        distance = min(_segment_distance(ux, uy, *line) for line in lines)
        return _stroked(distance, 2.6, (255, 255, 255))
    return pixel


def _shield(x, y):
    # Flat on top, pointed below: inside while the half width at this height exceeds the distance from the middle.
    cx, top, bottom = PICTURE_WIDTH / 2, 34, 4
    u, v = x + 0.5 - cx, HEIGHT - y - 0.5
    if v > top or v < bottom:
        return None
    half = 14 if v > 18 else 14 * (v - bottom) / 14
    edge = half - abs(u)
    if edge < 0:
        return None
    return (EMBER if edge > 2.5 and v < top - 2.5 else RIM) + (255,)


def _barred_circle(x, y):
    u, v = x + 0.5 - PICTURE_WIDTH / 2, HEIGHT - y - 0.5 - 20
    ring = abs(math.hypot(u, v) - 13)
    bar = _segment_distance(u, v, -9, -9, 9, 9)
    return _stroked(min(ring, bar), 2.4, CRYSTAL)


def _swoosh(x, y):
    # Three quarter arcs round the lower left, each shorter than the one inside it: a body that slips aside.
    u, v = x + 0.5 - PICTURE_WIDTH / 2 + 9, HEIGHT - y - 0.5 - 20 + 9
    angle = math.degrees(math.atan2(v, u))
    best = 1e9
    for i, radius in enumerate((11, 18, 25)):
        if -5 <= angle <= 95 - 20 * i:
            best = min(best, abs(math.hypot(u, v) - radius))
    return _stroked(best, 2.2, CREAM)


PICTURES = {"a": _shield, "b": _barred_circle, "c": _swoosh}
ORDER = list("0123456789+") + list(PICTURES)


def _width(character):
    return PICTURE_WIDTH if character in PICTURES else DIGIT_WIDTH


def texture_and_font(texture_reference):
    """The PNG of the glyphs, and the picture font that describes them, which names the texture by that reference."""
    width = sum(_width(c) for c in ORDER)
    starts, x = {}, 0
    for character in ORDER:
        starts[character] = x
        x += _width(character)
    drawers = {c: PICTURES.get(c) or _digit(c) for c in ORDER}

    def pixels(x, y):
        for character in ORDER:
            start = starts[character]
            if start <= x < start + _width(character):
                return drawers[character](x - start, y) or (255, 255, 255, 0)
        return (255, 255, 255, 0)

    characters = []
    for character in ORDER:
        w = _width(character)
        characters.append({"character": character, "minX": 0, "maxX": w, "minY": 0, "maxY": HEIGHT,
                           "advance": w - (6 if character not in PICTURES else 0),
                           "uv": [round(starts[character] / width, 6), 0, round(w / width, 6), 1]})
    font = {"texture": texture_reference, "fontSize": HEIGHT, "characters": characters}
    return png.encode(width, HEIGHT, pixels), font
