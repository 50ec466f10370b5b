"""The sample's actors: small figures of boxes on a bone tree, with the clips that the actors play.

Every figure has the bone root "Bip001"; its parts hang below it, so that a clip moves each part about its joint.
"""

import math

from gltf import Mesh


def box(mesh, material, low, high):
    """An axis-aligned box from corner `low` to corner `high`, its faces wound counter-clockwise from outside."""
    (x0, y0, z0), (x1, y1, z1) = low, high
    mesh.quad(material, (x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0))  # back, facing -z
    mesh.quad(material, (x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1))  # front
    mesh.quad(material, (x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0))  # left
    mesh.quad(material, (x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1))  # right
    mesh.quad(material, (x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0))  # top
    mesh.quad(material, (x0, y0, z1), (x0, y0, z0), (x1, y0, z0), (x1, y0, z1))  # bottom


def turn(axis, degrees):
    """A rotation as x, y, z, w about one of the axes 0, 1 and 2."""
    half = math.radians(degrees) / 2
    value = [0.0, 0.0, 0.0, math.cos(half)]
    value[axis] = math.sin(half)
    return value


def swing(node, axis, amplitude, period, phase=0.0, steps=8):
    """A rotation to and fro about `axis`, as one loop of `period` seconds."""
    times = [period * i / steps for i in range(steps + 1)]
    values = [turn(axis, amplitude * math.sin(2 * math.pi * i / steps + phase)) for i in range(steps + 1)]
    return (node, "rotation", times, values)


def path(node, kind, keys):
    return (node, kind, [time for time, _ in keys], [value for _, value in keys])


# The nodes that every figure has, by index.
ROOT, PELVIS, HEAD, ARM_L, ARM_R, LEG_L, LEG_R, HIT, SHOT = range(9)


def _clips(hip, step_amplitude, arm_amplitude):
    still = turn(0, 0)
    return {
        "idle1": [path(PELVIS, "translation", [(0, (0, hip, 0)), (0.8, (0, hip + 0.05, 0)), (1.6, (0, hip, 0))]),
                  swing(ARM_L, 2, -4, 1.6), swing(ARM_R, 2, 4, 1.6)],
        "waiting": [swing(HEAD, 1, 25, 2.4), swing(ARM_R, 0, -20, 2.4)],
        "move1": [swing(LEG_L, 0, step_amplitude, 0.8), swing(LEG_R, 0, -step_amplitude, 0.8),
                  swing(ARM_L, 0, -arm_amplitude, 0.8), swing(ARM_R, 0, arm_amplitude, 0.8),
                  path(PELVIS, "translation", [(0, (0, hip, 0)), (0.2, (0, hip + 0.06, 0)), (0.4, (0, hip, 0)),
                                               (0.6, (0, hip + 0.06, 0)), (0.8, (0, hip, 0))])],
        "die": [path(ROOT, "rotation", [(0, still), (0.5, turn(2, 80)), (0.7, turn(2, 90))]),
                path(ROOT, "translation", [(0, (0, 0, 0)), (0.7, (0, 0.15, 0))])],
        "kickdown": [path(ROOT, "rotation", [(0, still), (0.3, turn(0, -90))]),
                     path(ROOT, "translation", [(0, (0, 0, 0)), (0.3, (0, 0.2, -0.4))])],
        "getup": [path(ROOT, "rotation", [(0, turn(0, -90)), (0.6, still)]),
                  path(ROOT, "translation", [(0, (0, 0.2, -0.4)), (0.6, (0, 0, 0))])],
        "strike_fly": [path(ROOT, "rotation", [(0, still), (0.3, turn(0, -45)), (0.6, turn(0, -90))]),
                       path(ROOT, "translation", [(0, (0, 0, 0)), (0.3, (0, 1.2, -1.2)), (0.6, (0, 0.2, -2.4))])],
        "create": [path(ROOT, "translation", [(0, (0, -hip * 2, 0)), (0.8, (0, 0, 0))])],
        # A short flinch away from the blow.
        "hit": [path(PELVIS, "rotation", [(0, still), (0.1, turn(0, -15)), (0.3, still)])],
    } | fight_clips(hip)


# The parts that the clips move, by role, as the figures number them.
FIGURE_PARTS = {"root": ROOT, "pelvis": PELVIS, "head": HEAD, "arm_l": ARM_L, "arm_r": ARM_R, "leg_l": LEG_L,
                "leg_r": LEG_R}


def fight_clips(hip, parts=None):
    """The clips that the skill and buff rows name: a wind-up, two cuts and the recovery, three casts, a crouch before a
    slam, a rush and its stop, the daze of a stun and the cheer of a haste. `parts` numbers the nodes by role, as
    FIGURE_PARTS does, for a rig of other nodes; the pelvis stands at `hip` above the root."""
    parts = parts or FIGURE_PARTS
    root, pelvis, head = parts["root"], parts["pelvis"], parts["head"]
    arm_l, arm_r, leg_l, leg_r = parts["arm_l"], parts["arm_r"], parts["leg_l"], parts["leg_r"]
    still = turn(0, 0)
    raised, lowered = turn(0, -150), turn(0, -40)
    crouch = (0, hip - 0.2, 0)
    standing = (0, hip, 0)
    return {
        "attack_ready": [path(arm_r, "rotation", [(0, still), (0.2, raised)]),
                         path(pelvis, "rotation", [(0, still), (0.2, turn(1, 20))])],
        "attack1": [path(arm_r, "rotation", [(0, raised), (0.15, lowered), (0.4, turn(0, -90))]),
                    path(pelvis, "rotation", [(0, turn(1, 20)), (0.15, turn(1, -25)), (0.4, turn(1, -10))])],
        "attack2": [path(arm_r, "rotation", [(0, turn(0, -90)), (0.2, turn(2, 100)), (0.6, turn(2, 20))]),
                    path(arm_l, "rotation", [(0, still), (0.25, turn(0, -110)), (0.6, turn(0, -30))]),
                    path(pelvis, "rotation", [(0, turn(1, -10)), (0.3, turn(1, 35)), (0.6, still)])],
        "attack_end": [path(arm_r, "rotation", [(0, turn(2, 20)), (0.3, still)]),
                       path(arm_l, "rotation", [(0, turn(0, -30)), (0.3, still)]),
                       path(pelvis, "rotation", [(0, turn(1, 10)), (0.3, still)])],
        # Both arms thrust forward, as at a throw.
        "skill1": [path(arm_l, "rotation", [(0, still), (0.2, turn(0, -80)), (0.5, turn(0, -90)), (0.6, still)]),
                   path(arm_r, "rotation", [(0, still), (0.2, turn(0, -80)), (0.5, turn(0, -90)), (0.6, still)])],
        # Arms overhead, then down with the whole body.
        "skill2": [path(arm_l, "rotation", [(0, still), (0.3, turn(0, -170)), (0.5, turn(0, -40)), (0.7, still)]),
                   path(arm_r, "rotation", [(0, still), (0.3, turn(0, -170)), (0.5, turn(0, -40)), (0.7, still)]),
                   path(pelvis, "translation", [(0, standing), (0.3, (0, hip + 0.15, 0)), (0.5, crouch),
                                                (0.7, standing)])],
        # Arms spread wide and up.
        "skill3": [path(arm_l, "rotation", [(0, still), (0.3, turn(2, -120)), (0.6, still)]),
                   path(arm_r, "rotation", [(0, still), (0.3, turn(2, 120)), (0.6, still)]),
                   path(head, "rotation", [(0, still), (0.3, turn(0, -20)), (0.6, still)])],
        "skill_ready": [path(pelvis, "translation", [(0, standing), (0.5, crouch)]),
                        path(arm_l, "rotation", [(0, still), (0.5, turn(0, -60))]),
                        path(arm_r, "rotation", [(0, still), (0.5, turn(0, -60))])],
        "dash": [path(pelvis, "rotation", [(0, still), (0.1, turn(0, 30))]),
                 path(arm_l, "rotation", [(0, still), (0.1, turn(0, 60))]),
                 path(arm_r, "rotation", [(0, still), (0.1, turn(0, 60))]),
                 swing(leg_l, 0, 45, 0.3), swing(leg_r, 0, -45, 0.3)],
        "dash_end": [path(pelvis, "rotation", [(0, turn(0, 30)), (0.1, turn(0, -10)), (0.2, still)]),
                     path(arm_l, "rotation", [(0, turn(0, 60)), (0.2, still)]),
                     path(arm_r, "rotation", [(0, turn(0, 60)), (0.2, still)])],
        # Slumped, the head rolling about: a loop while the stun lasts.
        "stun": [path(pelvis, "translation", [(0, (0, hip - 0.1, 0)), (1.2, (0, hip - 0.1, 0))]),
                 swing(head, 2, 20, 1.2), swing(pelvis, 2, 6, 1.2, math.pi / 2),
                 path(arm_l, "rotation", [(0, turn(2, -10)), (1.2, turn(2, -10))]),
                 path(arm_r, "rotation", [(0, turn(2, 10)), (1.2, turn(2, 10))])],
        # Arms up and a hop: a loop while the haste lasts.
        "cheer": [path(arm_l, "rotation", [(0, turn(2, -150)), (0.4, turn(2, -130)), (0.8, turn(2, -150))]),
                  path(arm_r, "rotation", [(0, turn(2, 150)), (0.4, turn(2, 130)), (0.8, turn(2, 150))]),
                  path(root, "translation", [(0, (0, 0, 0)), (0.2, (0, 0.25, 0)), (0.4, (0, 0, 0)),
                                             (0.8, (0, 0, 0))])],
    }


def hero():
    """A walker in an ember tunic: the model of the players."""
    torso, head, arm, leg = Mesh("Torso"), Mesh("Head"), Mesh("Arm"), Mesh("Leg")
    box(torso, "tunic", (-0.3, 0.0, -0.18), (0.3, 0.75, 0.18))
    box(head, "skin", (-0.2, 0.0, -0.2), (0.2, 0.4, 0.2))
    box(head, "hair", (-0.22, 0.3, -0.24), (0.22, 0.46, 0.12))
    box(arm, "tunic", (-0.09, -0.65, -0.09), (0.09, 0.0, 0.09))
    box(leg, "trousers", (-0.11, -0.9, -0.11), (0.11, 0.0, 0.11))
    hip = 0.9
    nodes = [("Bip001", None, (0, 0, 0), None),
             ("Pelvis", "Torso", (0, hip, 0), ROOT),
             ("Head", "Head", (0, 0.78, 0), PELVIS),
             ("ArmL", "Arm", (-0.4, 0.7, 0), PELVIS),
             ("ArmR", "Arm", (0.4, 0.7, 0), PELVIS),
             ("LegL", "Leg", (-0.15, hip, 0), ROOT),
             ("LegR", "Leg", (0.15, hip, 0), ROOT),
             ("hitPoint", None, (0, 0.45, 0), PELVIS),
             ("shotPoint", None, (0, -0.65, 0.1), ARM_R)]
    return [torso, head, arm, leg], nodes, _clips(hip, 32, 28)


def beast():
    """A squat, moss-green beast on four short legs: the model of the monsters."""
    body, head, leg = Mesh("Body"), Mesh("Snout"), Mesh("Paw")
    box(body, "moss", (-0.5, -0.3, -0.7), (0.5, 0.4, 0.6))
    box(body, "bark", (-0.35, 0.4, -0.5), (0.35, 0.55, 0.3))
    box(head, "moss", (-0.35, -0.25, 0.0), (0.35, 0.3, 0.5))
    box(head, "eyes", (-0.25, 0.05, 0.48), (0.25, 0.17, 0.54))
    box(leg, "bark", (-0.12, -0.45, -0.12), (0.12, 0.0, 0.12))
    hip = 0.75
    # The front paws swing as arms do, the hind ones as legs.
    nodes = [("Bip001", None, (0, 0, 0), None),
             ("Pelvis", "Body", (0, hip, 0), ROOT),
             ("Head", "Snout", (0, 0.1, 0.55), PELVIS),
             ("ArmL", "Paw", (-0.35, -0.3, 0.4), PELVIS),
             ("ArmR", "Paw", (0.35, -0.3, 0.4), PELVIS),
             ("LegL", "Paw", (-0.35, 0.45, -0.45), ROOT),
             ("LegR", "Paw", (0.35, 0.45, -0.45), ROOT),
             ("hitPoint", None, (0, 0.1, 0), PELVIS),
             ("shotPoint", None, (0, 0.0, 0.6), HEAD)]
    return [body, head, leg], nodes, _clips(hip, 30, 30)


def target_ring():
    """The ring that marks a boss: a flat band of eight segments."""
    ring = Mesh("Ring")
    inner, outer, sides = 0.9, 1.15, 16
    for i in range(sides):
        a0, a1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
        p = [(r * math.cos(a), 0.03, -r * math.sin(a)) for r, a in ((inner, a0), (outer, a0), (outer, a1), (inner, a1))]
        ring.quad("ring", p[0], p[1], p[2], p[3])
    return [ring], [("Ring", "Ring", (0, 0, 0))]


def ground(half):
    """A flat square of `half` units about the origin, for baking paths."""
    plane = Mesh("Ground")
    plane.quad("ground", (-half, 0, half), (half, 0, half), (half, 0, -half), (-half, 0, -half))
    return [plane], [("Ground", "Ground", (0, 0, 0))]
