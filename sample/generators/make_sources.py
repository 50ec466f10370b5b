"""Makes the packer's two source trees from the sample's sources.

    make_sources.py CONTENT UPDATE FONT OUT

OUT/source is CONTENT with the generated models, pictures and sounds added; the application ships it.
OUT/update-source is that tree with UPDATE laid over it: its files replace or add, and the paths that its
"removed.txt" lists are dropped. That is what the update server serves.
"""

import json
import os
import shutil
import sys

import damage_font
import effects
import emoji
import figures
import field
import gltf
import looks
import png
import skins
import shapes
import squad
import wav

# Semitones above A3 and beats.
LOGIN_THEME = [(0, 1), (7, 1), (12, 2), (10, 1), (7, 1), (5, 2), (3, 1), (5, 1), (7, 2), (None, 1), (0, 1),
               (3, 1), (7, 1), (5, 2), (3, 1), (0, 3)]
WAITING_THEME = [(5, 2), (9, 2), (12, 4), (10, 2), (9, 2), (7, 4), (5, 2), (4, 2), (5, 4), (None, 4)]


def generated(font):
    meshes, nodes = shapes.island()
    with open(font, "rb") as file:
        font_bytes = file.read()
    city, city_nodes = shapes.island(size=11, seed=4)
    dungeon, dungeon_nodes = shapes.island(size=9, seed=21, lawn=("earth", "rock"))
    ground, ground_nodes = figures.ground(9)
    ring, ring_nodes = figures.target_ring()
    files = {
        "resources/Models/island.gltf": gltf.write(meshes, nodes).encode(),
        "resources/Models/city.gltf": gltf.write(city, city_nodes).encode(),
        "resources/Models/dungeon.gltf": gltf.write(dungeon, dungeon_nodes).encode(),
        # The walkable middle of both scenes, where their scenery stands in the world, for baking paths.
        "packages/Scene/city_nav.object/_ground.gltf": gltf.write(ground, _at(ground_nodes, 200, 200)).encode(),
        "packages/Scene/dungeon_nav.object/_ground.gltf": gltf.write(ground, _at(ground_nodes, 200, 200)).encode(),
        "packages/Player/hero.assetbundle/hero.gltf": gltf.write_rig(*figures.hero()).encode(),
        "packages/Monster/beast.assetbundle/beast.gltf": gltf.write_rig(*figures.beast()).encode(),
        "packages/SceneItem/k73_target.assetbundle/k73_target.gltf": gltf.write(ring, ring_nodes).encode(),
        "resources/Sprites/box.png": png.rounded_box(),
        "resources/Sprites/disc.png": png.disc(),
        # The bars above heads: a friend's is green, a foe's ember.
        "packages/uires/atlas/pic.pakx/_art/pic_0039.png": png.bar((0x8f, 0xbf, 0x6a)),
        "packages/uires/atlas/pic.pakx/_art/pic_0037.png": png.bar((0xf0, 0x8a, 0x5d)),
        "resources/Fonts/Default.ttc": font_bytes,
        "sounds/music/beijing04.mp3": wav.tune(LOGIN_THEME, 0.42),
        "sounds/music/denglu.mp3": wav.tune(WAITING_THEME, 0.3),
        "sounds/ui/click.mp3": wav.click(),
    }
    files.update(emoji.sources())
    files.update(looks.sources())
    files.update(effects.sources())
    files.update(squad.sources())
    for name, _, renderer, colour, parts in skins.PIECES:
        folder = "packages/Item/%s.assetbundle/" % name
        files[folder + name + ".gltf"] = skins.skin_piece(renderer, name, parts).encode()
        files[folder + name + ".material.json"] = (json.dumps(
            {"shader": "uires/shaders#Unlit/Transparent Cutout Characters_M", "colors": {"_Color": colour}}) +
            "\n").encode()
    files["packages/Shadow/shadow.object/shadow.gltf"] = skins.shadow().encode()
    files["packages/Shadow/shadow.object/shadow_disc.png"] = effects.shadow_disc()
    files.update(field.sources())
    digits, font = damage_font.texture_and_font("#DamageNumbers")
    files["packages/uires/panel/qorvroot.pakx/DamageNumbers.png"] = digits
    files["packages/uires/panel/qorvroot.pakx/DamageNumbers.font.json"] = (
        json.dumps(font, indent=1, sort_keys=True) + "\n").encode()
    return files


def _at(nodes, x, z):
    # A model's x is mirrored when it is read, so the file holds -x for a node that stands at x in the world.
    return [(name, mesh, (tx - x, ty, z + tz)) for name, mesh, (tx, ty, tz) in nodes]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as file:
        file.write(data)


def fresh_copy(source, target):
    if os.path.exists(target):
        shutil.rmtree(target)
    shutil.copytree(source, target)


def main(content, update, font, out):
    source = os.path.join(out, "source")
    fresh_copy(content, source)
    for path, data in generated(font).items():
        write(os.path.join(source, path), data)

    update_source = os.path.join(out, "update-source")
    fresh_copy(source, update_source)
    removed = os.path.join(update, "removed.txt")
    for root, _, files in os.walk(update):
        for name in files:
            path = os.path.join(root, name)
            if path != removed:
                target = os.path.join(update_source, os.path.relpath(path, update))
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copyfile(path, target)
    with open(removed, encoding="utf-8") as file:
        for line in file:
            line = line.strip()
            if line and not line.startswith("#"):
                os.remove(os.path.join(update_source, line))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
