"""The art of the stage modes: the mercenaries, the artifact's pets and the campsite.

A mercenary is a skinned body on the actors' shared skeleton (`skins.SKELETON`), so that its skin pieces merge into it
and follow its bones, with the clips that the mercenaries play. A pet is a small flying figure of boxes. The campsite
is the camp fire, the tent and the harvest display, whose children named "baoxiang" and "gold" appear one by one.
"""

import json

import figures
import gltf
import skins
from gltf import Mesh

BONE = {name: index for index, (name, _, _) in enumerate(skins.SKELETON)}
HIPS = skins.bone_positions()["Pelvis"][1]

# (package name, the body's colour): the three mercenaries of the sample's squad.
MERCENARIES = [("squire", "#847f96"), ("ranger", "#a0705a"), ("sage", "#b5cf7f")]
# (package name, body colour, wing colour): the artifact's pet as its three grades show it.
PETS = [("pet_ember", "#f08a5d", "#e9dcbc"), ("pet_crystal", "#7fd6dc", "#fdf6e3"), ("pet_star", "#fdf6e3", "#f08a5d")]


def _body_parts():
    """A walker's build (`figures.hero`), so that the skin pieces sit on it as they sit on the players."""
    box = skins.box
    return [
        ("Pelvis", box((0, 1.275, 0), (0.56, 0.72, 0.32))),
        ("Head", box((0, 1.89, 0), (0.38, 0.4, 0.38))),
        ("ArmL", box((-0.4, 1.28, 0), (0.16, 0.62, 0.16))),
        ("ArmR", box((0.4, 1.28, 0), (0.16, 0.62, 0.16))),
        ("LegL", box((-0.15, 0.45, 0), (0.2, 0.9, 0.2))),
        ("LegR", box((0.15, 0.45, 0), (0.2, 0.9, 0.2))),
    ]


def _mercenary_clips():
    turn, swing, path = figures.turn, figures.swing, figures.path
    still = turn(0, 0)
    hips = lambda lift: (0, HIPS + lift, 0)
    own = {
        "idle1": [path(BONE["Pelvis"], "translation", [(0, hips(0)), (0.8, hips(0.04)), (1.6, hips(0))]),
                  swing(BONE["ArmL"], 2, -5, 1.6), swing(BONE["ArmR"], 2, 5, 1.6)],
        "move1": [swing(BONE["LegL"], 0, 34, 0.7), swing(BONE["LegR"], 0, -34, 0.7),
                  swing(BONE["ArmL"], 0, -28, 0.7), swing(BONE["ArmR"], 0, 28, 0.7)],
        "die": [path(BONE["Bip001"], "rotation", [(0, still), (0.5, turn(0, -80)), (0.7, turn(0, -90))])],
        "enter": [path(BONE["Bip001"], "translation", [(0, (0, 0.8, 0)), (0.3, (0, 0.2, 0)), (0.5, (0, 0, 0))])],
        # The greeting at camp: the right arm raised and waved.
        "show": [path(BONE["ArmR"], "rotation", [(0, still), (0.3, turn(2, 150)), (0.6, turn(2, 130)),
                                                 (0.9, turn(2, 150)), (1.2, still)])],
        "waiting": [swing(BONE["Head"], 1, 25, 2.4)],
        # The clips of the normal attack's phases: a wind-up, two cuts and the follow-through.
        "attack_ready": [path(BONE["ArmR"], "rotation", [(0, still), (0.2, turn(0, -120))])],
        "attack1": [path(BONE["ArmR"], "rotation", [(0, turn(0, -120)), (0.2, turn(0, 40))]),
                    path(BONE["Pelvis"], "rotation", [(0, still), (0.2, turn(1, 25))])],
        "attack2": [path(BONE["ArmR"], "rotation", [(0, turn(0, 40)), (0.2, turn(0, -100))]),
                    path(BONE["Pelvis"], "rotation", [(0, turn(1, 25)), (0.2, turn(1, -20))])],
        "attack_end": [path(BONE["ArmR"], "rotation", [(0, turn(0, -100)), (0.3, still)]),
                       path(BONE["Pelvis"], "rotation", [(0, turn(1, -20)), (0.3, still)])],
        "kickdown": [path(BONE["Bip001"], "rotation", [(0, still), (0.3, turn(0, -90))])],
        "getup": [path(BONE["Bip001"], "rotation", [(0, turn(0, -90)), (0.6, still)])],
    }
    # The other clips that the skill and buff rows name, as the figures play them.
    parts = {"root": BONE["Bip001"], "pelvis": BONE["Pelvis"], "head": BONE["Head"], "arm_l": BONE["ArmL"],
             "arm_r": BONE["ArmR"], "leg_l": BONE["LegL"], "leg_r": BONE["LegR"]}
    return figures.fight_clips(HIPS, parts) | own


def mercenary():
    """The glTF text of a mercenary: the body "Body" of material "body" on the shared skeleton, with its clips."""
    return gltf.with_clips(skins.skin_piece("Body", "body", _body_parts()), _mercenary_clips())


def pet():
    """A small flier: a body and two wings that beat, slowly at rest ("idle2") and fast in flight ("move2")."""
    body, wing = Mesh("Body"), Mesh("Wing")
    figures.box(body, "body", (-0.18, -0.15, -0.3), (0.18, 0.15, 0.3))
    figures.box(body, "wing", (-0.06, 0.0, 0.28), (0.06, 0.08, 0.42))
    figures.box(wing, "wing", (0.0, -0.02, -0.15), (0.5, 0.02, 0.15))
    nodes = [("Root", None, (0, 0, 0), None),
             ("Body", "Body", (0, 0, 0), 0),
             ("WingR", "Wing", (0.15, 0.05, 0), 1),
             ("WingL", "Wing", (-0.15, 0.05, 0), 1)]
    # The left wing is the right one turned about the body's axis.
    clips = {}
    for name, period, lift in (("idle2", 1.2, 0.1), ("move2", 0.4, 0.04)):
        clips[name] = [figures.swing(2, 2, 35, period), figures.swing(3, 2, -35, period),
                       figures.path(1, "translation", [(0, (0, 0, 0)), (period / 2, (0, lift, 0)), (period, (0, 0, 0))])]
    document = json.loads(gltf.write_rig([body, wing], nodes, clips))
    document["nodes"][3]["rotation"] = figures.turn(1, 180)
    return json.dumps(document, indent=1, sort_keys=True) + "\n"


def camp_fire():
    """Two crossed logs under an ember flame and a crystal ring of stones."""
    fire = Mesh("Fire")
    figures.box(fire, "bark", (-0.6, 0.0, -0.1), (0.6, 0.2, 0.1))
    figures.box(fire, "bark", (-0.1, 0.0, -0.6), (0.1, 0.2, 0.6))
    figures.box(fire, "flame", (-0.22, 0.2, -0.22), (0.22, 0.75, 0.22))
    figures.box(fire, "flame", (-0.1, 0.75, -0.1), (0.1, 1.0, 0.1))
    for i in range(6):
        x, z = [(0.8, 0), (0.4, 0.7), (-0.4, 0.7), (-0.8, 0), (-0.4, -0.7), (0.4, -0.7)][i]
        figures.box(fire, "stone", (x - 0.12, 0, z - 0.12), (x + 0.12, 0.16, z + 0.12))
    return gltf.write([fire], [("Fire", "Fire", (0, 0, 0))])


def tent():
    """A tent of four sloping faces on a square floor."""
    cloth = Mesh("Tent")
    a, h = 1.2, 1.6
    corners = [(-a, 0, -a), (a, 0, -a), (a, 0, a), (-a, 0, a)]
    top = (0, h, 0)
    for i in range(4):
        cloth.triangle("cloth", corners[i], top, corners[(i + 1) % 4])
    cloth.quad("cloth_dark", (-0.35, 0.01, a + 0.01), (-0.35, 0.9, a * 0.45), (0.35, 0.9, a * 0.45),
               (0.35, 0.01, a + 0.01))
    return gltf.write([cloth], [("Tent", "Tent", (0, 0, 0))])


def harvest():
    """Three chests and three heaps of gold in a row; the camp shows them one by one as the rest goes on."""
    chest, heap = Mesh("Chest"), Mesh("Heap")
    figures.box(chest, "chest", (-0.3, 0, -0.2), (0.3, 0.35, 0.2))
    figures.box(chest, "gold", (-0.05, 0.2, 0.2), (0.05, 0.3, 0.24))
    heap.polygon("gold", [(0.3, 0.01, 0), (0, 0.01, 0.3), (-0.3, 0.01, 0), (0, 0.01, -0.3)])
    for low, high in (((-0.2, 0, -0.2), (0.2, 0.15, 0.2)), ((-0.1, 0.15, -0.1), (0.1, 0.28, 0.1))):
        figures.box(heap, "gold", low, high)
    nodes = []
    for i in range(3):
        nodes.append(("baoxiang%d" % (i + 1), "Chest", (0.8 * i, 0, 0)))
        nodes.append(("gold%d" % (i + 1), "Heap", (0.8 * i, 0, 0.8)))
    return gltf.write([chest, heap], nodes)


def _material(shader, colour):
    return (json.dumps({"shader": shader, "colors": {"_Color": colour}}, indent=1) + "\n").encode()


def _model_settings(materials, clips=None, default=None):
    settings = {"materials": {name: "#" + name for name in materials}}
    if clips:
        settings["clips"] = {name: {"wrapMode": mode, "frameRate": 30} for name, mode in clips.items()}
    if default:
        settings["defaultClip"] = default
    return (json.dumps(settings, indent=1, sort_keys=True) + "\n").encode()


MERCENARY_CLIPS = {"idle1": 2, "move1": 2, "die": 3, "enter": 1, "show": 1, "waiting": 2, "kickdown": 3, "getup": 1,
                   "attack_ready": 1, "attack1": 1, "attack2": 1, "attack_end": 1}
CAMP_COLOURS = {"bark": "#6b4a3a", "flame": "#f08a5d", "stone": "#e9dcbc", "cloth": "#e9dcbc",
                "cloth_dark": "#a0705a", "chest": "#a0705a", "gold": "#f2c14e"}


def sources():
    """The generated files of the stage modes, by their path in the source tree."""
    files = {}
    # The walkable middle of the two scenes, as the city's and the dungeon's, for baking their paths.
    ground, nodes = figures.ground(9)
    for scene in ("mainline", "campsite"):
        # A model's x is mirrored when it is read, so the file holds -x for a node that stands at x in the world.
        at = [(name, mesh, (x - 200, y, 200 + z)) for name, mesh, (x, y, z) in nodes]
        files["packages/Scene/%s_nav.object/_ground.gltf" % scene] = gltf.write(ground, at).encode()
    body = mercenary().encode()
    for name, colour in MERCENARIES:
        folder = "packages/Entourage/%s.assetbundle/" % name
        files[folder + name + ".gltf"] = body
        files[folder + name + ".gltf.json"] = _model_settings(["body"], MERCENARY_CLIPS, "idle1")
        files[folder + "body.material.json"] = _material("uires/shaders#Unlit/Transparent Cutout Characters_M", colour)
    for name, colour, wings in PETS:
        folder = "packages/ActorBone/%s.assetbundle/" % name
        files[folder + name + ".gltf"] = pet().encode()
        files[folder + name + ".gltf.json"] = _model_settings(["body", "wing"], {"idle2": 2, "move2": 2}, "idle2")
        files[folder + "body.material.json"] = _material("Engine/Lit", colour)
        files[folder + "wing.material.json"] = _material("Engine/Lit", wings)
    for name, text, materials in (("gouhuo_1", camp_fire(), ["bark", "flame", "stone"]),
                                  ("k73_camp_01", tent(), ["cloth", "cloth_dark"]),
                                  ("sceneitem_gold", harvest(), ["chest", "gold"])):
        folder = "packages/SceneItem/%s.assetbundle/" % name
        files[folder + name + ".gltf"] = text.encode()
        files[folder + name + ".gltf.json"] = _model_settings(materials)
        for material in materials:
            files[folder + material + ".material.json"] = _material("Engine/Lit", CAMP_COLOURS[material])
    return files
