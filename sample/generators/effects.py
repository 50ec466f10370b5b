"""The fight's effects below "FXEffect/": their pictures, and for each effect its configuration, template and material.

An effect is three kinds of package: the configuration, which names the effect's textures and materials and lists
the template's objects in pre-order with their material names, the template, whose visible parts sit below its root,
and one package for each texture and material. Materials take their pictures from the texture packages, which the
loader opens before them.
"""

import json
import math

import png

EMBER = "#f08a5d"
CREAM = "#fdf6e3"
CRYSTAL = "#7fd6dc"
GRASS = "#b5cf7f"
STONE = "#e9dcbc"

ADDITIVE = "uires/shaders#Particles/Additive Mask"
BLENDED = "uires/shaders#Particles/Alpha Blended Gradient"


def half(colour):
    """The tint of an additive material, which doubles it: half of the palette's colour."""
    return "#" + "".join("%02x" % (int(colour[i:i + 2], 16) // 2) for i in (1, 3, 5))


def _clamp(value):
    return max(0.0, min(1.0, value))


def spark(size=32):
    """A white dot that fades from its centre to its rim."""
    def pixels(x, y):
        distance = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        return (255, 255, 255, round(_clamp(1 - distance) ** 1.5 * 255))
    return png.encode(size, size, pixels)


def star(size=32, points=5):
    """A white star of `points` points, softened at its edge."""
    def pixels(x, y):
        dx, dy = x + 0.5 - size / 2, size / 2 - y - 0.5
        angle = math.atan2(dx, dy)
        # The radius of the outline at this angle: a point every 2π / points, a notch half way between.
        phase = abs(((angle / (2 * math.pi / points)) % 1.0) - 0.5) * 2
        outline = size / 2 * (0.42 + 0.55 * phase ** 2)
        return (255, 255, 255, round(_clamp(outline - math.hypot(dx, dy) + 0.5) * 255))
    return png.encode(size, size, pixels)


def ring_mask(size=32):
    """The mask that hollows the birth's particles out into rings: white on a band half way to the rim."""
    def pixels(x, y):
        distance = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        level = round(_clamp(1 - abs(distance - 0.6) * 4) * 255)
        return (level, level, level, 255)
    return png.encode(size, size, pixels)


def lightning(width=64, frame_height=16, frames=4):
    """Four frames of a bolt, one above the other. Each runs across the whole width and ends where it starts, so that
    it repeats along a line without a seam."""
    def bolt(frame):
        # A zigzag through fixed points; each frame moves the points, the first and last stay on the middle.
        count = 8
        offsets = [0.0] + [math.sin(1.7 * i + 2.3 * frame) * 0.3 for i in range(1, count)] + [0.0]
        return [(width * i / count, frame_height * (0.5 + offsets[i])) for i in range(count + 1)]

    lines = [bolt(frame) for frame in range(frames)]

    def distance_to(points, x, y):
        best = 1e9
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            dx, dy = x1 - x0, y1 - y0
            t = _clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy))
            best = min(best, math.hypot(x - x0 - t * dx, y - y0 - t * dy))
        return best

    def pixels(x, y):
        # Rows run from the top, frames from the bottom, as texture coordinates do.
        frame = frames - 1 - y // frame_height
        local = frame_height - (y % frame_height) - 0.5
        d = distance_to(lines[frame], x + 0.5, local)
        core = _clamp(1.5 - d)
        glow = _clamp(1 - d / 5) ** 2
        level = round(_clamp(core + 0.6 * glow) * 255)
        return (255, 255, 255, level)
    return png.encode(width, frame_height * frames, pixels)


def shadow_disc(size=32):
    """The dark disc under an actor: opaque in the middle, fading out at the rim."""
    def pixels(x, y):
        distance = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        return (0, 0, 0, round(_clamp((1 - distance) * 2.5) * 140))
    return png.encode(size, size, pixels)


TEXTURES = {"fx_spark": spark, "fx_star": star, "fx_ring": ring_mask, "fx_lightning": lightning}


def _particles(**fields):
    system = {"class": "ParticleSystem", "loop": False, "rate": 0, "startSpeed": 0, "gravity": 0}
    system.update(fields)
    return system


# Each effect: its material (shader, textures, colours) and its parts, each a child of the root with a particle system.
EFFECTS = {
    # A fan of embers thrown forward from the attacker.
    "e_atk_slash": {
        "material": {"shader": ADDITIVE, "textures": {"_MainTex": "fx_spark"}, "colors": {"_TintColor": half(EMBER)}},
        "parts": {"Embers": _particles(duration=0.6, bursts=[{"time": 0, "count": 14}], startSpeed=5, spread=50,
                                       startLifetime=0.4, startSize=0.5, endSize=0.1, startColor=CREAM,
                                       endColor=EMBER + "00")},
        "position": [0, 1, 0.6],
        "rotation": [90, 0, 0],
    },
    # Sparks that burst from the victim's hit point.
    "e_hit_spark": {
        "material": {"shader": ADDITIVE, "textures": {"_MainTex": "fx_spark"}, "colors": {"_TintColor": half(EMBER)}},
        "parts": {"Sparks": _particles(duration=0.5, bursts=[{"time": 0, "count": 10}], startSpeed=3, spread=180,
                                       radius=0.2, startLifetime=0.35, startSize=0.6, endSize=0, startColor=CREAM,
                                       endColor=EMBER)},
    },
    # Stars that circle above a stunned head, for as long as the buff lasts.
    "e_buff_stun": {
        "material": {"shader": BLENDED, "textures": {"_MainTex": "fx_star"},
                     "colors": {"_TintColorA": CREAM, "_TintColorB": EMBER}},
        "parts": {"Stars": _particles(duration=1, loop=True, rate=6, bursts=[{"time": 0, "count": 3}], startSpeed=0.4, spread=180, radius=0.5,
                                      startLifetime=1, startSize=0.45, endSize=0.2, startColor=CREAM,
                                      endColor=EMBER + "00")},
        "position": [0, 2.2, 0],
    },
    # Crystal rings that rise where an actor appears.
    "e_birth": {
        "material": {"shader": BLENDED, "textures": {"_MainTex": "fx_spark", "_Mask": "fx_ring"},
                     "colors": {"_TintColorA": CRYSTAL, "_TintColorB": CREAM}},
        "parts": {"Rings": _particles(duration=1, bursts=[{"time": 0, "count": 12}], startSpeed=1.5, spread=30,
                                      radius=0.6, startLifetime=0.9, startSize=0.6, endSize=1.4, startColor=CRYSTAL,
                                      endColor=CREAM + "00")},
    },
    # The glint that a five-star mercenary wears on a bone.
    "e_star": {
        "material": {"shader": BLENDED, "textures": {"_MainTex": "fx_star"},
                     "colors": {"_TintColorA": CREAM, "_TintColorB": EMBER}},
        "parts": {"Glint": _particles(duration=1.2, loop=True, rate=4, bursts=[{"time": 0, "count": 2}], startSpeed=0.2, spread=180, radius=0.15,
                                      startLifetime=0.8, startSize=0.35, endSize=0, startColor=CREAM,
                                      endColor=EMBER)},
    },
    # A projectile in flight: an ember that leaves a short trail in the world behind it.
    "e_arrow": {
        "material": {"shader": ADDITIVE, "textures": {"_MainTex": "fx_spark"}, "colors": {"_TintColor": half(EMBER)}},
        "parts": {"Trail": _particles(duration=1, loop=True, rate=50, bursts=[{"time": 0, "count": 1}],
                                      worldSpace=True, startLifetime=0.25, startSize=0.6, endSize=0.05,
                                      startColor=CREAM, endColor=EMBER + "00")},
    },
    # The drops of a monster killed in an activity copy, which fly to the camera.
    "gold": {
        "material": {"shader": ADDITIVE, "textures": {"_MainTex": "fx_spark"}, "colors": {"_TintColor": half(EMBER)}},
        "parts": {"Coins": _particles(duration=1, bursts=[{"time": 0, "count": 10}], startSpeed=2, spread=60,
                                      startLifetime=1.2, startSize=0.4, startColor=STONE, endColor=EMBER)},
    },
    "rune": {
        "material": {"shader": BLENDED, "textures": {"_MainTex": "fx_star"},
                     "colors": {"_TintColorA": CRYSTAL, "_TintColorB": CREAM}},
        "parts": {"Runes": _particles(duration=1, bursts=[{"time": 0, "count": 8}], startSpeed=2, spread=60,
                                      startLifetime=1.2, startSize=0.45, startColor=CRYSTAL)},
    },
    "exe": {
        "material": {"shader": BLENDED, "textures": {"_MainTex": "fx_spark"},
                     "colors": {"_TintColorA": GRASS, "_TintColorB": CREAM}},
        "parts": {"Motes": _particles(duration=1, bursts=[{"time": 0, "count": 12}], startSpeed=2, spread=60,
                                      startLifetime=1.2, startSize=0.35, startColor=GRASS)},
    },
}

LIGHTNING = "e_c_lightning_emitter"


def _configuration(name, materials, textures, relations):
    listed = [{"level": 0, "objName": name, "instanceID": 1}]
    if relations.get(""):
        listed[0]["matNames"] = relations[""]
    for index, (child, names) in enumerate((k, v) for k, v in relations.items() if k):
        listed.append({"level": 1, "parentName": name, "parentInstanceID": 1, "objName": child,
                       "instanceID": index + 2, "matNames": names})
    return {"class": "SceneConfigData", "Name": name, "textureDataList": textures, "materialDataList": materials,
            "sceneAsset": {"sceneName": name, "gameObjectRelationship": {"relationList": listed}}}


def _material(look):
    material = {"shader": look["shader"]}
    material["textures"] = {slot: "FXEffect/%s.texture#%s" % (texture, texture)
                            for slot, texture in look["textures"].items()}
    material["colors"] = look["colors"]
    return material


def _json(value):
    return (json.dumps(value, indent=1, sort_keys=True) + "\n").encode()


def sources():
    """The effects' source files, by path in the source tree."""
    files = {}
    for texture, make in TEXTURES.items():
        files["packages/FXEffect/%s.texture/%s.png" % (texture, texture)] = make()
    files["packages/FXEffect/fx_lightning.texture/fx_lightning.png.json"] = _json({"wrap": 0, "filter": 1})

    def add(name, template, look, relations):
        material = name.lower()
        textures = list(dict.fromkeys(look["textures"].values()))
        files["packages/FXEffect/Config/%s.assetbundle/%s.data.json" % (name, name)] = _json(
            _configuration(name, [material], textures, relations))
        files["packages/FXEffect/%s.object/%s.template.json" % (name, name)] = _json(template)
        files["packages/FXEffect/%s.material/%s.material.json" % (material, material)] = _json(_material(look))

    for name, effect in EFFECTS.items():
        children = [{"name": part, "position": effect.get("position", [0, 0, 0]),
                     "rotation": effect.get("rotation", [0, 0, 0]),
                     "components": [system, {"class": "ParticleRenderer", "materials": [None]}]}
                    for part, system in effect["parts"].items()]
        add(name, {"name": name, "children": children}, effect["material"],
            {part: [name.lower()] for part in effect["parts"]})

    # The bolt is drawn by the root itself: a line between the two ends that the lightning component sets.
    bolt = {"name": LIGHTNING, "components": [
        {"class": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 1]], "worldSpace": True, "startWidth": 0.6,
         "endWidth": 0.6, "startColor": "#ffffff", "endColor": "#ffffff", "materials": [None]},
        {"class": "LightningEmitter", "TilingX": 1, "TilingY": 4, "tileNum": 4, "elementLength": 2,
         "animSpeed": 5}]}
    add(LIGHTNING, bolt, {"shader": ADDITIVE, "textures": {"_MainTex": "fx_lightning"},
                          "colors": {"_TintColor": half(CRYSTAL)}}, {"": [LIGHTNING]})
    return files
