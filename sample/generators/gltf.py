"""Flat-shaded meshes, written as glTF with the buffer embedded.

Every triangle has its own three corners and the normal of its face, so each face is lit as one flat plane.
Corners run counter-clockwise seen from the front, as glTF has it.
"""

import base64
import json
import math
import struct


class Mesh:
    """One mesh: a list of triangles for each material. Its parts come in the order of their materials' names, which is
    the order in which a renderer lists the materials."""

    def __init__(self, name):
        self.name = name
        self.parts = {}

    def triangle(self, material, a, b, c):
        self.parts.setdefault(material, []).append((a, b, c))

    def quad(self, material, a, b, c, d):
        self.triangle(material, a, b, c)
        self.triangle(material, a, c, d)

    def polygon(self, material, corners):
        for i in range(1, len(corners) - 1):
            self.triangle(material, corners[0], corners[i], corners[i + 1])


def _normal(a, b, c):
    u = [b[i] - a[i] for i in range(3)]
    v = [c[i] - a[i] for i in range(3)]
    n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return [x / length for x in n]


def _round(values):
    # Rounded, so that the same shapes give the same bytes on any machine.
    return [round(x, 5) for x in values]


def write(meshes, nodes):
    """The text of a .gltf file. `nodes` are (name, mesh name, translation) in drawing order."""
    data = bytearray()
    gltf = {"asset": {"version": "2.0", "generator": "mirel sample"},
            "scene": 0, "scenes": [{"nodes": list(range(len(nodes)))}],
            "nodes": [], "meshes": [], "materials": [], "accessors": [], "bufferViews": []}
    materials = {}

    def add_view(values, kind):
        offset = len(data)
        data.extend(struct.pack("<%df" % len(values), *values))
        gltf["bufferViews"].append({"buffer": 0, "byteOffset": offset, "byteLength": len(data) - offset})
        accessor = {"bufferView": len(gltf["bufferViews"]) - 1, "componentType": 5126,
                    "count": len(values) // 3, "type": kind}
        gltf["accessors"].append(accessor)
        return accessor, len(gltf["accessors"]) - 1

    mesh_index = {}
    for mesh in meshes:
        primitives = []
        for material, triangles in sorted(mesh.parts.items()):
            positions, normals = [], []
            for a, b, c in triangles:
                n = _normal(a, b, c)
                for corner in (a, b, c):
                    positions += _round(corner)
                    normals += _round(n)
            accessor, position_index = add_view(positions, "VEC3")
            accessor["min"] = [min(positions[i::3]) for i in range(3)]
            accessor["max"] = [max(positions[i::3]) for i in range(3)]
            _, normal_index = add_view(normals, "VEC3")
            if material not in materials:
                materials[material] = len(gltf["materials"])
                gltf["materials"].append({"name": material})
            primitives.append({"attributes": {"POSITION": position_index, "NORMAL": normal_index},
                               "material": materials[material]})
        mesh_index[mesh.name] = len(gltf["meshes"])
        gltf["meshes"].append({"name": mesh.name, "primitives": primitives})

    for name, mesh_name, translation in nodes:
        gltf["nodes"].append({"name": name, "mesh": mesh_index[mesh_name], "translation": _round(translation)})

    gltf["buffers"] = [{"byteLength": len(data),
                        "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(data)).decode()}]
    return json.dumps(gltf, indent=1, sort_keys=True) + "\n"


def write_rig(meshes, nodes, clips):
    """The text of a .gltf file whose nodes form a tree and move in clips.

    `nodes` are (name, mesh name or None, translation, parent index or None), parents before their children.
    `clips` maps a clip's name to its channels: (node index, "translation" or "rotation", times, values), with a
    value a 3-vector or an x, y, z, w rotation."""
    document = json.loads(write(meshes, []))
    document["nodes"] = []
    for name, mesh_name, translation, _ in nodes:
        node = {"name": name, "translation": _round(translation)}
        if mesh_name is not None:
            node["mesh"] = [mesh["name"] for mesh in document["meshes"]].index(mesh_name)
        document["nodes"].append(node)
    for index, (_, _, _, parent) in enumerate(nodes):
        if parent is not None:
            document["nodes"][parent].setdefault("children", []).append(index)
    document["scenes"] = [{"nodes": [i for i, node in enumerate(nodes) if node[3] is None]}]
    return with_clips(json.dumps(document), clips)


def with_clips(text, clips):
    """The text of a .gltf file with `clips` added; they move its nodes as `write_rig` describes."""
    document = json.loads(text)
    data = bytearray(base64.b64decode(document["buffers"][0]["uri"].split(",", 1)[1]))

    def add(values, kind, count):
        offset = len(data)
        data.extend(struct.pack("<%df" % len(values), *values))
        document["bufferViews"].append({"buffer": 0, "byteOffset": offset, "byteLength": len(data) - offset})
        accessor = {"bufferView": len(document["bufferViews"]) - 1, "componentType": 5126, "count": count,
                    "type": kind}
        document["accessors"].append(accessor)
        return accessor, len(document["accessors"]) - 1

    document["animations"] = []
    for clip_name, channels in sorted(clips.items()):
        animation = {"name": clip_name, "channels": [], "samplers": []}
        for node, path, times, values in channels:
            times = _round(times)
            time_accessor, time_index = add(times, "SCALAR", len(times))
            time_accessor["min"], time_accessor["max"] = [min(times)], [max(times)]
            flat = [x for value in values for x in _round(value)]
            _, value_index = add(flat, "VEC4" if path == "rotation" else "VEC3", len(values))
            animation["samplers"].append({"input": time_index, "output": value_index, "interpolation": "LINEAR"})
            animation["channels"].append({"sampler": len(animation["samplers"]) - 1,
                                          "target": {"node": node, "path": path}})
        document["animations"].append(animation)

    document["buffers"] = [{"byteLength": len(data),
                            "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(data)).decode()}]
    return json.dumps(document, indent=1, sort_keys=True) + "\n"
