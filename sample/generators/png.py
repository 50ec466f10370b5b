"""Small PNG pictures for the UI: white shapes that the widgets tint with the palette."""

import struct
import zlib


def encode(width, height, pixels):
    """`pixels` gives (r, g, b, a) for each (x, y), rows from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixels(x, y))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def rounded_box(size=48, radius=14):
    """White, with round corners softened over one pixel; sliced at `radius` it stretches to any box."""
    def pixels(x, y):
        cx = min(max(x + 0.5, radius), size - radius)
        cy = min(max(y + 0.5, radius), size - radius)
        distance = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
        alpha = max(0.0, min(1.0, radius - distance + 0.5))
        return (255, 255, 255, round(alpha * 255))
    return encode(size, size, pixels)


def disc(size=32):
    """A white disc, for the handle of a slider."""
    def pixels(x, y):
        distance = ((x + 0.5 - size / 2) ** 2 + (y + 0.5 - size / 2) ** 2) ** 0.5
        alpha = max(0.0, min(1.0, size / 2 - distance))
        return (255, 255, 255, round(alpha * 255))
    return encode(size, size, pixels)


def bar(colour, width=32, height=8):
    """A filled bar of one colour, `colour` as (r, g, b), a little lighter along its top edge."""
    def pixels(x, y):
        light = 1.25 if y >= height - 2 else 1.0
        return tuple(min(255, round(c * light)) for c in colour) + (255,)
    return encode(width, height, pixels)
