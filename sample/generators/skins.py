"""The actors' skeleton, the skin pieces that dress it, and the ground shadow, written as glTF.

Every actor of the sample shares one skeleton. A skin piece is a model of its own with one skinned mesh of one part,
bound to bones of the same names, so that the actor's renderer can merge it into the body and drive it with the
actor's own bones. Each vertex follows one bone.
"""

import base64
import json
import struct

from gltf import _normal, _round

# (name, parent, offset from the parent) in pre-order: the bone tree of the figures (`figures.py`), with the same
# names and rest pose, so that a piece that is merged into an actor follows that actor's own bones. "hitPoint" is
# where hits land, "shotPoint" where projectiles leave; the root is what an actor's row names as its bones.
SKELETON = [
    ("Bip001", None, (0, 0, 0)),
    ("Pelvis", "Bip001", (0, 0.9, 0)),
    ("Head", "Pelvis", (0, 0.78, 0)),
    ("ArmL", "Pelvis", (-0.4, 0.7, 0)),
    ("ArmR", "Pelvis", (0.4, 0.7, 0)),
    ("shotPoint", "ArmR", (0, -0.65, 0.1)),
    ("hitPoint", "Pelvis", (0, 0.45, 0)),
    ("LegL", "Bip001", (-0.15, 0.9, 0)),
    ("LegR", "Bip001", (0.15, 0.9, 0)),
]


def bone_positions():
    world = {}
    for name, parent, offset in SKELETON:
        base = world[parent] if parent else (0, 0, 0)
        world[name] = tuple(base[i] + offset[i] for i in range(3))
    return world


def box(centre, size):
    """The twelve triangles of a box, counter-clockwise seen from outside."""
    cx, cy, cz = centre
    hx, hy, hz = (s / 2 for s in size)
    c = [(cx + x * hx, cy + y * hy, cz + z * hz) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    triangles = []
    for a, b, d, e in faces:
        triangles += [(c[a], c[b], c[d]), (c[a], c[d], c[e])]
    return triangles


def quad(corners, both_sides=False):
    a, b, c, d = corners
    triangles = [(a, b, c), (a, c, d)]
    if both_sides:
        triangles += [(a, c, b), (a, d, c)]
    return triangles


class _Writer:
    def __init__(self):
        self.data = bytearray()
        self.gltf = {"asset": {"version": "2.0", "generator": "mirel sample"}, "scene": 0, "nodes": [],
                     "meshes": [], "materials": [], "accessors": [], "bufferViews": []}

    def accessor(self, values, fmt, component, kind, count):
        offset = len(self.data)
        self.data.extend(struct.pack("<%d%s" % (len(values), fmt), *values))
        while len(self.data) % 4:
            self.data.append(0)
        self.gltf["bufferViews"].append({"buffer": 0, "byteOffset": offset, "byteLength": len(values) *
                                         struct.calcsize(fmt)})
        accessor = {"bufferView": len(self.gltf["bufferViews"]) - 1, "componentType": component, "count": count,
                    "type": kind}
        self.gltf["accessors"].append(accessor)
        return len(self.gltf["accessors"]) - 1, accessor

    def mesh(self, name, material, triangles, joint_of=None, uv_of=None):
        positions, normals, joints, weights, uvs = [], [], [], [], []
        for triangle in triangles:
            n = _normal(*triangle)
            for corner in triangle:
                positions += _round(corner)
                normals += _round(n)
                if joint_of:
                    joints += [joint_of(corner), 0, 0, 0]
                    weights += [1.0, 0.0, 0.0, 0.0]
                if uv_of:
                    uvs += _round(uv_of(corner))
        count = len(positions) // 3
        position, accessor = self.accessor(positions, "f", 5126, "VEC3", count)
        accessor["min"] = [min(positions[i::3]) for i in range(3)]
        accessor["max"] = [max(positions[i::3]) for i in range(3)]
        attributes = {"POSITION": position, "NORMAL": self.accessor(normals, "f", 5126, "VEC3", count)[0]}
        if joint_of:
            attributes["JOINTS_0"] = self.accessor(joints, "H", 5123, "VEC4", count)[0]
            attributes["WEIGHTS_0"] = self.accessor(weights, "f", 5126, "VEC4", count)[0]
        if uv_of:
            attributes["TEXCOORD_0"] = self.accessor(uvs, "f", 5126, "VEC2", count)[0]
        self.gltf["materials"].append({"name": material})
        self.gltf["meshes"].append({"name": name, "primitives": [
            {"attributes": attributes, "material": len(self.gltf["materials"]) - 1}]})
        return len(self.gltf["meshes"]) - 1

    def text(self, roots):
        self.gltf["scenes"] = [{"nodes": roots}]
        self.gltf["buffers"] = [{"byteLength": len(self.data),
                                 "uri": "data:application/octet-stream;base64," +
                                        base64.b64encode(bytes(self.data)).decode()}]
        return json.dumps(self.gltf, indent=1, sort_keys=True) + "\n"


def skin_piece(renderer_name, material, parts):
    """A piece: the skeleton, and one renderer `renderer_name` whose one part is `parts`, a list of (bone, triangles)."""
    writer = _Writer()
    world = bone_positions()
    index = {name: i for i, (name, _, _) in enumerate(SKELETON)}
    for name, parent, offset in SKELETON:
        node = {"name": name, "translation": _round(offset)}
        children = [index[child] for child, p, _ in SKELETON if p == name]
        if children:
            node["children"] = children
        writer.gltf["nodes"].append(node)

    # Each corner follows the bone of the part it belongs to.
    triangles, owner = [], {}
    for bone, part in parts:
        for triangle in part:
            triangles.append(triangle)
            for corner in triangle:
                owner[tuple(_round(corner))] = index[bone]
    mesh = writer.mesh(renderer_name, material, triangles, joint_of=lambda corner: owner[tuple(_round(corner))])

    matrices = []
    for name, _, _ in SKELETON:
        x, y, z = world[name]
        matrices += [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1]
    bind, _ = writer.accessor(matrices, "f", 5126, "MAT4", len(SKELETON))
    writer.gltf["skins"] = [{"joints": list(range(len(SKELETON))), "inverseBindMatrices": bind, "skeleton": 0}]
    writer.gltf["nodes"].append({"name": renderer_name, "mesh": mesh, "skin": 0})
    return writer.text([0, len(SKELETON)])


# Each piece: its package's name (the item's model), its slot, the renderer's object, the colour and the shapes, in
# the rest pose of a walker (`figures.hero`): the head from 1.68 to 2.14, the tunic from 0.9 to 1.65 and 0.36 deep.
PIECES = [
    ("helm_ember", "HEAD", "helm_ember", "#f08a5d",
     [("Head", box((0, 2.03, -0.02), (0.52, 0.2, 0.54)))]),
    ("armor_crystal", "BODY", "armor_crystal", "#7fd6dc",
     [("Pelvis", box((0, 1.38, 0), (0.68, 0.5, 0.44))), ("Pelvis", box((0, 1.02, 0), (0.64, 0.18, 0.42)))]),
    ("cape_double", "SARMOR", "cape_double", "#e9dcbc",
     [("Pelvis", quad([(-0.3, 1.62, -0.25), (0.3, 1.62, -0.25), (0.36, 0.95, -0.33), (-0.36, 0.95, -0.33)],
                      both_sides=True))]),
    ("halo", "SPECIAL", "halo_glow", "#fdf6e3",
     [("Head", box((0, 2.4, 0), (0.6, 0.05, 0.6)))]),
]


def shadow():
    """The ground shadow: a square on the ground that shows a dark disc."""
    writer = _Writer()
    square = quad([(-0.6, 0.02, -0.6), (-0.6, 0.02, 0.6), (0.6, 0.02, 0.6), (0.6, 0.02, -0.6)])
    mesh = writer.mesh("Disc", "shadow", square, uv_of=lambda corner: ((corner[0] + 0.6) / 1.2,
                                                                        (corner[2] + 0.6) / 1.2))
    writer.gltf["nodes"].append({"name": "Disc", "mesh": mesh})
    return writer.text([0])
