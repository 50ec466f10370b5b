"""The sample's scenery: a small island of hexagonal columns with trees, rocks and crystals."""

import math
import random

from gltf import Mesh

HEX = 1.0  # the distance from a column's centre to its corners


def hex_corners(cx, cz, y, radius=HEX):
    # Pointy side toward +z; counter-clockwise seen from above, which is the front of a top face.
    return [(cx + radius * math.cos(math.radians(60 * i + 30)), y, cz - radius * math.sin(math.radians(60 * i + 30)))
            for i in range(6)]


def prism(mesh, cx, cz, bottom, top, top_material, side_material, radius=HEX, sides=6):
    ring = [(cx + radius * math.cos(2 * math.pi * i / sides), cz - radius * math.sin(2 * math.pi * i / sides))
            for i in range(sides)]
    if sides == 6:
        ring = [(x, z) for x, _, z in hex_corners(cx, cz, 0, radius)]
    mesh.polygon(top_material, [(x, top, z) for x, z in ring])
    for i in range(sides):
        (x0, z0), (x1, z1) = ring[i], ring[(i + 1) % sides]
        mesh.quad(side_material, (x0, bottom, z0), (x1, bottom, z1), (x1, top, z1), (x0, top, z0))


def cone(mesh, cx, cz, bottom, top, radius, material, sides=7, turn=0.0):
    ring = [(cx + radius * math.cos(2 * math.pi * i / sides + turn), bottom,
             cz - radius * math.sin(2 * math.pi * i / sides + turn)) for i in range(sides)]
    apex = (cx, top, cz)
    for i in range(sides):
        mesh.triangle(material, ring[i], ring[(i + 1) % sides], apex)
    mesh.polygon(material, list(reversed(ring)))


def crystal(mesh, cx, cz, base, height, radius, material, turn):
    ring = [(cx + radius * math.cos(2 * math.pi * i / 4 + turn), base + height * 0.3,
             cz - radius * math.sin(2 * math.pi * i / 4 + turn)) for i in range(4)]
    top, bottom = (cx, base + height, cz), (cx, base, cz)
    for i in range(4):
        a, b = ring[i], ring[(i + 1) % 4]
        mesh.triangle(material, a, b, top)
        mesh.triangle(material, b, a, bottom)


def rock(mesh, cx, cz, base, size, material, rng):
    # An octahedron pulled out of shape, half sunk into the ground.
    points = [(size * rng.uniform(0.8, 1.2), 0, 0), (0, 0, -size * rng.uniform(0.8, 1.2)),
              (-size * rng.uniform(0.8, 1.2), 0, 0), (0, 0, size * rng.uniform(0.8, 1.2))]
    top = (cx, base + size * rng.uniform(0.6, 1.0), cz)
    bottom = (cx, base - size * 0.5, cz)
    ring = [(cx + x, base + rng.uniform(0, 0.2) * size, cz + z) for x, _, z in points]
    for i in range(4):
        a, b = ring[i], ring[(i + 1) % 4]
        mesh.triangle(material, a, b, top)
        mesh.triangle(material, b, a, bottom)


def island(size=7, seed=9, lawn=("grass", "meadow")):
    """The meshes and nodes of an island of `size` rings. Its walkable ground is the plane y = 0 within about
    1.5 * (size - 3) units; the three outer rings rise to a rim. The login scene's is the default."""
    rng = random.Random(seed)
    ground, trees, crystals = Mesh("Ground"), Mesh("Trees"), Mesh("Crystals")
    width = math.sqrt(3) * HEX
    for q in range(-size, size + 1):
        for r in range(max(-size, -q - size), min(size, -q + size) + 1):
            ring = max(abs(q), abs(r), abs(q + r))
            cx, cz = width * (q + r / 2), 1.5 * HEX * r
            rim = ring - (size - 3)
            if ring <= 1:
                prism(ground, cx, cz, -3, 0, "stone", "earth")
            elif rim <= 0:
                prism(ground, cx, cz, -3, 0, lawn[0] if rng.random() > 0.2 else lawn[1], "earth")
            else:
                top = {1: 0.35, 2: 0.9, 3: 1.6}[rim] + rng.uniform(0, 0.5)
                prism(ground, cx, cz, -3, top, lawn[1] if rim == 1 else "rock", "earth")
                if rim >= 2 and rng.random() < 0.35:
                    rock(ground, cx, cz, top, rng.uniform(0.4, 0.7), "rock", rng)
                elif rim == 1 and rng.random() < 0.45:
                    turn = rng.uniform(0, math.pi)
                    prism(trees, cx, cz, top, top + 0.5, "bark", "bark", radius=0.15, sides=5)
                    cone(trees, cx, cz, top + 0.4, top + 2.2, 0.8, "leaves", turn=turn)
                    cone(trees, cx, cz, top + 1.2, top + 2.8, 0.55, "leaves", turn=turn + 0.4)
    for i in range(5):
        angle = 2 * math.pi * i / 5 + 0.3
        cx, cz = 3.3 * math.cos(angle), 3.3 * math.sin(angle)
        crystal(crystals, cx, cz, 0, rng.uniform(1.0, 1.6), 0.3, "crystal", rng.uniform(0, math.pi))
    crystal(crystals, 0, 0, 0.2, 2.4, 0.55, "ember", 0.4)
    nodes = [("Ground", "Ground", (0, 0, 0)), ("Trees", "Trees", (0, 0, 0)), ("Crystals", "Crystals", (0, 0, 0))]
    return [ground, trees, crystals], nodes
