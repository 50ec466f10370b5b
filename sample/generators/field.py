"""The field of Reedmere, scene 1002: the island's lawn with a ramp up to a terrace, a mesa that nobody climbs, a long
stone wall, a stack of crates, a pond in a ring of stones, tufts of grass that bend as people walk through them and
a bank of mist beside the ramp.

Everything stands about the origin here and about (200, 0, 200) in the world, as the other scenes do. The scene's
objects, the scenery's model and the model that the navigation map bakes from all come from the one layout below.
"""

import json
import math
import random

import gltf
from gltf import Mesh
import shapes

# Where the scene's scenery stands in the world.
ORIGIN = (200, 0, 200)

# The ramp rises along +z from the lawn to the terrace.
RAMP = {"x": (2, 6), "z": (3, 9), "top": 1.5}
TERRACE = {"x": (0, 9), "z": (9, 11), "top": 1.5}
# A flat rock whose top no path reaches.
MESA = {"x": (-10, -7), "z": (6, 9), "top": 2.0}
# The wall runs along x; paths from one side to the other go round its east end.
WALL = {"x": (-11, -1), "z": (-4, -3.4), "top": 1.4}
# Crates on the layer "Block": centre x, z and size x, y, z.
CRATES = [((4, -3), (1.2, 1.2, 1.2)), ((5.5, -2.4), (1.0, 0.8, 1.0))]
POND = {"centre": (-6.5, 2.5), "radius": 2.6, "rim": 0.35, "water": 0.26}
# The tufts' patches: centre x, z, spread and count.
PATCHES = [((-2.5, 4.5), 1.6, 9), ((-4, -1.5), 1.2, 6), ((1, -6), 1.4, 7)]
# A bank of mist beside the ramp: centre x, z and radius.
MIST = {"centre": (9.5, 4.5), "radius": 3, "colour": "#fdf6e3d0"}
# The walkable lawn of the island, for baking paths.
LAWN_HALF = 11


def box(mesh, top_material, side_material, low, high):
    (x0, y0, z0), (x1, y1, z1) = low, high
    mesh.quad(top_material, (x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0))
    mesh.quad(side_material, (x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0))
    mesh.quad(side_material, (x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1))
    mesh.quad(side_material, (x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0))
    mesh.quad(side_material, (x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1))


def block_box(mesh, area, top_material, side_material, bottom=-0.05):
    box(mesh, top_material, side_material, (area["x"][0], bottom, area["z"][0]),
        (area["x"][1], area["top"], area["z"][1]))


def ramp(mesh, top_material, side_material):
    (x0, x1), (z0, z1), top = RAMP["x"], RAMP["z"], RAMP["top"]
    mesh.quad(top_material, (x0, 0, z0), (x0, top, z1), (x1, top, z1), (x1, 0, z0))
    mesh.triangle(side_material, (x0, 0, z0), (x0, 0, z1), (x0, top, z1))
    mesh.triangle(side_material, (x1, 0, z0), (x1, top, z1), (x1, 0, z1))


def ring(cx, cz, radius, y, sides=20):
    return [(cx + radius * math.cos(2 * math.pi * i / sides), y, cz - radius * math.sin(2 * math.pi * i / sides))
            for i in range(sides)]


def pond_rim(mesh):
    # Rough stones in a ring about the water.
    (cx, cz), radius, rim = POND["centre"], POND["radius"], POND["rim"]
    rng = random.Random(5)
    stones = 14
    for i in range(stones):
        angle = 2 * math.pi * (i + 0.5) / stones
        sx, sz = cx + (radius + 0.25) * math.cos(angle), cz - (radius + 0.25) * math.sin(angle)
        shapes.prism(mesh, sx, sz, -0.05, rim + rng.uniform(-0.05, 0.1), "stone", "rock",
                     radius=rng.uniform(0.55, 0.7), sides=5)


def tuft():
    """Three crossed blades about the origin, 0.7 high, whose feet stand on the ground."""
    mesh = Mesh("Tuft")
    for i in range(3):
        angle = math.pi * i / 3
        dx, dz = 0.35 * math.cos(angle), 0.35 * math.sin(angle)
        mesh.polygon("tuft", [(-dx, 0, -dz), (dx, 0, dz), (dx * 0.4, 0.7, dz * 0.4), (-dx * 0.4, 0.7, -dz * 0.4)])
    return mesh


def tufts():
    rng = random.Random(11)
    spots = []
    for (cx, cz), spread, count in PATCHES:
        for _ in range(count):
            spots.append((round(cx + rng.uniform(-spread, spread), 2), round(cz + rng.uniform(-spread, spread), 2),
                          round(rng.uniform(0, 360), 1), round(rng.uniform(0.8, 1.25), 2)))
    return spots


def _mirrored(meshes, nodes):
    """The shapes as the file holds them: a model's x is mirrored when it is read, and its faces turn with it, so the
    layout here is what the scene sees."""
    flipped = []
    for mesh in meshes:
        copy = Mesh(mesh.name)
        for material, triangles in mesh.parts.items():
            for a, b, c in triangles:
                copy.triangle(material, *[(-x, y, z) for x, y, z in (a, c, b)])
        flipped.append(copy)
    return flipped, [(name, mesh, (-x, y, z)) for name, mesh, (x, y, z) in nodes]


def sphere(radius=0.5, rings=6, segments=10):
    """A ball about the origin: what the fog's controller scales to its radius."""
    mesh = Mesh("Mist")
    point = lambda i, j: (radius * math.sin(math.pi * i / rings) * math.cos(2 * math.pi * j / segments),
                          radius * math.cos(math.pi * i / rings),
                          -radius * math.sin(math.pi * i / rings) * math.sin(2 * math.pi * j / segments))
    for i in range(rings):
        for j in range(segments):
            a, b, c, d = point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)
            if i > 0:
                mesh.triangle("mist", a, b, d)
            if i < rings - 1:
                mesh.triangle("mist", b, c, d)
    return mesh


def model():
    """The field's own shapes: the meshes and nodes of the scenery's model, beside the island's."""
    terrain, walls, crates, water = Mesh("Terrain"), Mesh("Walls"), Mesh("Crates"), Mesh("Water")
    ramp(terrain, "earth", "earth")
    block_box(terrain, TERRACE, "meadow", "earth")
    block_box(terrain, MESA, "rock", "rock")
    block_box(walls, WALL, "stone", "stone")
    for (x, z), (sx, sy, sz) in CRATES:
        box(crates, "bark", "bark", (x - sx / 2, 0, z - sz / 2), (x + sx / 2, sy, z + sz / 2))
    pond_rim(walls)
    (cx, cz), radius = POND["centre"], POND["radius"]
    # The water's object stands at the surface, so that its up is the water's normal.
    water.polygon("water", ring(0, 0, radius + 0.1, 0, 24))
    meshes = [terrain, walls, crates, water, tuft(), sphere()]
    nodes = [("Terrain", "Terrain", (0, 0, 0)), ("Walls", "Walls", (0, 0, 0)), ("Crates", "Crates", (0, 0, 0)),
             ("Water", "Water", (cx, POND["water"], cz)), ("Tuft", "Tuft", (0, 0, 0)), ("Mist", "Mist", (0, 0, 0))]
    return _mirrored(meshes, nodes)


def walkable():
    """What the navigation map bakes from, in the world: the lawn, the ramp and the terraces, and as solid blocks the
    wall, the crates and the pond, whose low rim would otherwise be a step."""
    mesh = Mesh("Ground")
    h = LAWN_HALF
    mesh.quad("ground", (-h, 0, h), (h, 0, h), (h, 0, -h), (-h, 0, -h))
    ramp(mesh, "ground", "ground")
    block_box(mesh, TERRACE, "ground", "ground")
    block_box(mesh, MESA, "ground", "ground")
    block_box(mesh, dict(WALL, top=2), "ground", "ground")
    for (x, z), (sx, _, sz) in CRATES:
        box(mesh, "ground", "ground", (x - sx / 2, -0.05, z - sz / 2), (x + sx / 2, 2, z + sz / 2))
    (cx, cz), radius = POND["centre"], POND["radius"] + 0.5
    box(mesh, "ground", "ground", (cx - radius, -0.05, cz - radius), (cx + radius, 2, cz + radius))
    return _mirrored([mesh], [("Ground", "Ground", ORIGIN)])


def _object(name, components=(), children=(), **fields):
    entry = {"name": name}
    entry.update(fields)
    if components:
        entry["components"] = list(components)
    if children:
        entry["children"] = list(children)
    return entry


def _drawn(mesh, materials):
    # A material of the scene's own package begins with "#"; the others are the built-in ones of the island.
    return [{"class": "MeshFilter", "mesh": "resources#Models/" + mesh},
            {"class": "MeshRenderer",
             "materials": [name if name.startswith("#") else "resources#Materials/" + name for name in materials]}]


def scene():
    """The text of the scene: its root, sun and fog, the scenery on "Terrain", the pond on "Water", the crates on
    "Block" and the tufts on "Grass"."""
    island = [
        _object("Ground", _drawn("field_island/Ground", ["earth", "grass", "meadow", "rock", "stone"])),
        _object("Trees", _drawn("field_island/Trees", ["bark", "leaves"])),
    ]
    terrain = _object("Terrain", _drawn("field/Terrain", ["earth", "meadow", "rock", "stone"]) + [
        {"class": "MeshCollider"}])
    walls = _object("Walls", _drawn("field/Walls", ["rock", "stone"]) + [{"class": "MeshCollider"}])
    # The sun lights only the scenery's layer, so the crates are drawn there and stand in the way on "Block".
    crates = _object("Crates", _drawn("field/Crates", ["bark"]), children=[
        _object("Crate%d" % i, [{"class": "BoxCollider", "center": [x, sy / 2, z], "size": [sx, sy, sz]}],
                layer="Block")
        for i, ((x, z), (sx, sy, sz)) in enumerate(CRATES)])
    (cx, cz) = POND["centre"]
    pond = _object("Pond", _drawn("field/Water", ["#pond"]) + [{"class": "MobileWaterControllor", "textureSize": 256}],
                   layer="Water", position=[cx, POND["water"], cz])
    grass = _object("Grass", layer="Grass", children=[
        _object("Tuft%d" % i, _drawn("field/Tuft", ["#tuft"]) + [
            {"class": "BoxCollider", "isTrigger": True, "center": [0, 0.35, 0], "size": [0.7, 0.7, 0.7]},
            {"class": "ShockBendingCollisionGS"}], position=[x, 0, z], rotation=[0, turn, 0],
                scale=[size, size, size])
        for i, (x, z, turn, size) in enumerate(tufts())])
    (mx, mz) = MIST["centre"]
    # Its controller gives the renderer the fog's material and scales the ball to the radius.
    mist = _object("Mist", [{"class": "MeshFilter", "mesh": "resources#Models/field/Mist"}, {"class": "MeshRenderer"},
                            {"class": "VolumeFogController", "radius": MIST["radius"], "fogColor": MIST["colour"]}],
                   position=[mx, 0.5, mz])
    x0, y0, z0 = ORIGIN
    root = _object("field", [{"class": "SceneRoot"}], children=[
        _object("Sun", [{"class": "Light", "color": "#fff1dc", "intensity": 1}], rotation=[50, -35, 0]),
        _object("Environment", [{"class": "SceneEnvironment", "environment": {
            "ambientLight": "#6b7590", "fog": {"enabled": True, "color": "#a9d6e5", "start": 30, "end": 80}}}]),
        _object("Scenery", children=island + [terrain, walls, crates, pond, grass, mist], layer="Terrain",
                position=[x0, y0, z0]),
        # The lawn itself, which every step casts down on.
        _object("Lawn", [{"class": "BoxCollider", "size": [400, 1, 400]}], layer="Terrain",
                position=[x0, -0.5, z0]),
    ])
    return json.dumps({"objects": [root]}, indent=1) + "\n"


def sources():
    """The field's generated files, by their paths in the source tree."""
    island, island_nodes = shapes.island(size=12, seed=7)
    return {
        "resources/Models/field_island.gltf": gltf.write(island, island_nodes).encode(),
        "resources/Models/field.gltf": gltf.write(*model()).encode(),
        "packages/Scene/field.object/field.scene.json": scene().encode(),
        "packages/Scene/field_nav.object/_ground.gltf": gltf.write(*walkable()).encode(),
    }
