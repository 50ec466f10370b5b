"""The pictures of the effects screen: each shows plainly what its effect does to it.

"uires/atlas/effects.pakx" holds them as sprites of their own (the tile as a texture that repeats), and
"uires/icon/coin.pakx" is the texture package that a rich text's icon tag names.
"""

import json
import math

import png

EMBER = (0xf0, 0x8a, 0x5d)
CREAM = (0xfd, 0xf6, 0xe3)
CRYSTAL = (0x7f, 0xd6, 0xdc)
GRASS = (0x8f, 0xbf, 0x6a)
LAWN = (0xb5, 0xcf, 0x7f)
GOLD = (0xf4, 0xc5, 0x42)
NAVY = (0x2e, 0x3a, 0x59)


def quarter(size=48):
    """The lower-left quarter of a rosette, whose middle is the picture's top-right corner."""
    def pixels(x, y):
        distance = math.hypot(size - x - 0.5, y + 0.5)
        for radius, colour in ((14, EMBER), (24, CREAM), (34, CRYSTAL), (40, EMBER)):
            if distance < radius:
                return colour + (255,)
        return (0, 0, 0, 0)
    return png.encode(size, size, pixels)


def tile(size=16):
    """A checker of the two greens of the lawn, one square a quarter of the picture."""
    def pixels(x, y):
        return (GRASS if (x // (size // 2) + y // (size // 2)) % 2 else LAWN) + (255,)
    return png.encode(size, size, pixels)


def arrow(size=48):
    """An ember arrow pointing right on crystal, so that a flip shows."""
    def pixels(x, y):
        dx, dy = x + 0.5 - size / 2, size / 2 - y - 0.5
        head = dx > 2 and abs(dy) < (size / 2 - 4) - dx
        shaft = -size / 2 + 6 < dx <= 2 and abs(dy) < 5
        return (EMBER if head or shaft else CRYSTAL) + (255,)
    return png.encode(size, size, pixels)


def stripes(size=64, width=4):
    """Thin cream and navy stripes, which a blur turns into one even shade."""
    def pixels(x, y):
        return (CREAM if (x // width) % 2 else NAVY) + (255,)
    return png.encode(size, size, pixels)


def coin(width=64, height=32):
    """A gold ticket with a cream star at its middle."""
    def pixels(x, y):
        dx, dy = x + 0.5 - width / 2, height / 2 - y - 0.5
        angle = math.atan2(dx, dy)
        phase = abs(((angle / (2 * math.pi / 5)) % 1.0) - 0.5) * 2
        if math.hypot(dx, dy) <= 12 * (0.42 + 0.55 * phase ** 2):
            return CREAM + (255,)
        edge = min(x, width - 1 - x, y, height - 1 - y)
        return (GOLD if edge >= 2 else EMBER) + (255,)
    return png.encode(width, height, pixels)


def _json(value):
    return (json.dumps(value, indent=1, sort_keys=True) + "\n").encode()


def sources():
    folder = "packages/uires/atlas/effects.pakx/"
    files = {folder + "tile.png": tile(), folder + "tile.png.json": _json({"filter": 0, "wrap": 0})}
    for name, picture in (("quarter", quarter()), ("arrow", arrow()), ("stripes", stripes())):
        files[folder + name + ".png"] = picture
        files[folder + name + ".png.json"] = _json({"filter": 0, "wrap": 1, "sprite": True})
    files["packages/uires/icon/coin.pakx/coin.png"] = coin()
    files["packages/uires/icon/coin.pakx/coin.png.json"] = _json({"filter": 1, "wrap": 1, "sprite": True})
    return files
