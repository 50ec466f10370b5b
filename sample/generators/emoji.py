"""The chat's emoji: one atlas of 32-pixel pictures, and the two tables that find them in it.

"uires/emoji/emoji_data.pakx" holds the atlas, the emoji table of the chat lines (`EmojiAsset`, in texture
coordinates) and the atlas description of the other emoji text (`SpriteAsset`, in pixels from the bottom-left
corner). The frames of an animated emoji are named after their group and their number, from 1.
"""

import json
import math

import png

CELL = 32
SIZE = 128
EMBER = (0xf0, 0x8a, 0x5d)
CREAM = (0xfd, 0xf6, 0xe3)
CRYSTAL = (0x7f, 0xd6, 0xdc)
GOLD = (0xf4, 0xc5, 0x42)
INK = (0x2e, 0x3a, 0x59)
MOSS = (0x4f, 0x8f, 0x62)


def _clamp(value):
    return max(0.0, min(1.0, value))


def _face(eyes_open, mouth):
    """A gold face: `eyes_open` from 1 (round) to 0 (a line), `mouth` the smile's depth."""
    def shade(dx, dy):
        if math.hypot(dx, dy) > 14.5:
            return None
        for ex in (-5.5, 5.5):
            height = 1 + 3 * eyes_open
            if abs(dx - ex) <= 2 and abs(dy - 4) <= height / 2 + 0.5:
                return INK
        # The smile: a band of a circle below the eyes.
        along = math.hypot(dx, dy + 2 - 6 * mouth)
        if dy < -2 and abs(along - 7) < 1.3:
            return INK
        return GOLD
    return shade


def _heart(dx, dy):
    x, y = dx / 12, dy / 12 + 0.15
    inside = (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0
    return EMBER if inside else None


def _star(dx, dy):
    angle = math.atan2(dx, dy)
    phase = abs(((angle / (2 * math.pi / 5)) % 1.0) - 0.5) * 2
    return CREAM if math.hypot(dx, dy) <= 15 * (0.42 + 0.55 * phase ** 2) else None


def _gem(dx, dy):
    if abs(dx) / 11 + abs(dy) / 14 > 1:
        return None
    return tuple(min(255, c + 40) for c in CRYSTAL) if dx < 0 and dy > 0 else CRYSTAL


def _leaf(dx, dy):
    return MOSS if math.hypot(dx - 6, dy + 6) < 14 and math.hypot(dx + 6, dy - 6) < 14 else None


# Name, animation group, column and row from the bottom-left, picture.
PICTURES = [
    ("smile", "", 0, 3, _face(1, 1)),
    ("heart", "", 1, 3, _heart),
    ("star", "", 2, 3, _star),
    ("gem", "", 3, 3, _gem),
    ("leaf", "", 0, 2, _leaf),
    ("blink_1", "blink", 1, 2, _face(1, 0.6)),
    ("blink_2", "blink", 2, 2, _face(0.4, 0.6)),
    ("blink_3", "blink", 3, 2, _face(0, 0.6)),
]


def atlas():
    """The pictures on a transparent square, each in its cell."""
    cells = {(column, row): draw for _, _, column, row, draw in PICTURES}

    def pixels(x, y):
        column, row = x // CELL, (SIZE - 1 - y) // CELL
        draw = cells.get((column, row))
        if not draw:
            return (0, 0, 0, 0)
        dx = x % CELL + 0.5 - CELL / 2
        dy = CELL / 2 - (y % CELL + 0.5)
        colour = draw(dx, dy)
        return colour + (255,) if colour else (0, 0, 0, 0)
    return png.encode(SIZE, SIZE, pixels)


def emoji_table():
    """The chat lines' table: still pictures only, in texture coordinates."""
    return {"class": "EmojiAsset", "emojiSize": 24, "listEmojiInfo": [
        {"name": name, "uv_x": column * CELL / SIZE, "uv_y": row * CELL / SIZE, "uv_size": CELL / SIZE}
        for name, group, column, row, _ in PICTURES if not group]}


def sprite_table():
    """The other emoji text's atlas: every picture, the frames with their group."""
    return {"class": "SpriteAsset", "texSource": "#emoji_atlas", "listSpriteInfo": [
        {"name": name, "rect": [column * CELL, row * CELL, CELL, CELL], "anim_tag": group}
        for name, group, column, row, _ in PICTURES]}


def _json(value):
    return (json.dumps(value, indent=1, sort_keys=True) + "\n").encode()


def sources():
    folder = "packages/uires/emoji/emoji_data.pakx/"
    return {
        folder + "emoji_atlas.png": atlas(),
        # The frames also serve as sprites of their own, for the frame animation of the effects screen.
        folder + "emoji_atlas.png.json": _json({"filter": 1, "wrap": 1, "sprites": [
            {"name": name, "rect": [column * CELL, row * CELL, CELL, CELL]}
            for name, _, column, row, _ in PICTURES]}),
        folder + "emoji_data.data.json": _json(emoji_table()),
        folder + "emoji_sprites.data.json": _json(sprite_table()),
    }
