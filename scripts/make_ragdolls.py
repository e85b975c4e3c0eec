#!/usr/bin/env python3
"""Writes the ragdoll templates (Stick, Stick2, Stick3 and the zombie references zombie1Real,
zombie2Real, zombie3Real), the blood splash template and their sprites.

The six ragdolls share one body plan, so they are generated from it: edit the tables here and
run `python3 scripts/make_ragdolls.py` (add `--content DIR` to write into another content
folder). The ragdoll controller relies on the child order (0 head, 1 torso, 2 pelvis, 3-6 arms,
7-10 legs, 8 and 10 the feet) and on the tags: "glava" for the head, "telo1" for the torso,
"stick" for the rest. Those tags, the frozen legs, the parts with motors and the health bar's
width are read from the code (src/vocab/Vocabulary.h, src/ragdoll/BodyPlan.h).
"""
import json
import os
import sys

import cpp_constants as cpp

TEMPLATES = None  # content/templates/ragdoll, set by main()
SPRITES = None    # content/sprites

HEAD = cpp.string("vocab/Vocabulary.h", "kTagGlava")
TORSO = cpp.string("vocab/Vocabulary.h", "kTagTelo1")
STICK = cpp.string("vocab/Vocabulary.h", "kTagStick")  # ragdoll roots and most parts

# Figure space: y up, the hips near the origin; the figure is 1.82 tall (feet at -0.97).
# (name, tag, shape, size or radius, centre, mass, parent, pivot, limits, motor torque,
#  break force, sprite part, sprite size, flipX, draw order)
# A motor torque of None means no motor; a break force of None means the joint never breaks.
# The pelvis-torso joint never breaks (a ragdoll loses limbs and its head, not its middle). The other
# joints hold every single push that throws or knocks a ragdoll: one step of force F on a part
# puts up to about 0.9 F on the joint that ties it to the rest (measured, pushing each part in
# turn, standing and limp). The hardest pushes are the carousel's 50000 on whichever part it
# hits (about 45500 N at an elbow, shoulder, hip or knee) and the cannon's 100000 on the head
# (about 90000 N at the neck, 55000 N at the waist); the blast's 10000-13000 on every part gives
# at most about 8000 N (at a shoulder) and dragging about 3000 N. Limbs break at 70000 and the
# neck at 135000, half as much again: two hard pushes on one limb in the same step still tear it.
# Cutters (saws, lasers, the fan) take the joints away themselves and need no break force.
PARTS = [
    ("head", HEAD, "circle", 0.17, (0, 0.68), 0.8, 1, (0, 0.52), (-35, 35), 40, 135000, "head", (0.36, 0.36), False, 3),
    ("torso", TORSO, "box", (0.22, 0.52), (0, 0.26), 2.2, None, None, None, None, None, "torso", (0.24, 0.54), False, 2),
    ("pelvis", STICK, "box", (0.22, 0.2), (0, -0.08), 1.3, 1, (0, 0.01), (-40, 15), 150, None, "pelvis", (0.24, 0.22), False, 1),
    ("upperArmL", STICK, "box", (0.08, 0.34), (-0.15, 0.31), 0.45, 1, (-0.15, 0.46), (-170, 30), None, 70000, "upperArm", (0.1, 0.36), False, 4),
    ("lowerArmL", STICK, "box", (0.07, 0.32), (-0.15, -0.01), 0.35, 3, (-0.15, 0.15), (-140, 10), None, 70000, "lowerArm", (0.1, 0.36), False, 4),
    ("upperArmR", STICK, "box", (0.08, 0.34), (0.15, 0.31), 0.45, 1, (0.15, 0.46), (-30, 170), None, 70000, "upperArm", (0.1, 0.36), True, 4),
    ("lowerArmR", STICK, "box", (0.07, 0.32), (0.15, -0.01), 0.35, 5, (0.15, 0.15), (-10, 140), None, 70000, "lowerArm", (0.1, 0.36), True, 4),
    ("thighL", STICK, "box", (0.1, 0.42), (-0.06, -0.36), 1.0, 2, (-0.06, -0.16), (-80, 25), 200, 70000, "thigh", (0.12, 0.44), False, 0),
    ("shinL", STICK, "box", (0.09, 0.42), (-0.06, -0.76), 0.8, 7, (-0.06, -0.56), (-5, 130), 200, 70000, "shin", (0.16, 0.44), False, 0),
    ("thighR", STICK, "box", (0.1, 0.42), (0.06, -0.36), 1.0, 2, (0.06, -0.16), (-25, 80), 200, 70000, "thigh", (0.12, 0.44), True, 0),
    ("shinR", STICK, "box", (0.09, 0.42), (0.06, -0.76), 0.8, 9, (0.06, -0.56), (-130, 5), 200, 70000, "shin", (0.16, 0.44), True, 0),
]
# Joint friction (torque) on the hinges without a motor, the shoulders and the elbows. Without
# it a standing ragdoll's arms keep swaying by a fraction of a degree for ever (the solver feeds
# them a little through the motor-held torso), so the ragdoll never falls asleep; with it, arms
# swinging after a drop come to rest some 10 s later. The arm's weight turns the shoulder with
# up to about 2, the forearm's the elbow with about 0.55, so a hanging arm still ends within a
# few degrees of straight down.
SHOULDER_FRICTION = 0.08
ELBOW_FRICTION = 0.04
FROZEN = set(cpp.numbers("ragdoll/BodyPlan.h", "kFrozenParts"))  # the legs keep their angle while standing
MOTORS = set(cpp.numbers("ragdoll/BodyPlan.h", "kMotorParts"))  # the controller turns these off at death
BAR_WIDTH = cpp.number("ragdoll/BodyPlan.h", "kMaxHealth") * cpp.number("ragdoll/BodyPlan.h", "kBarPerHealth")

# Hidden clothing, shown by the wearables: (part index, name, sprite, local position, size, draw
# order). The wearables find it by child index: head children 1 to 5 are the glasses, the gas
# mask and the three helmets, the torso's child 0 the medal, child 0 of each foot a boot (child
# 0 of the head, the cap, belongs to no wearable). Head space: the head is a circle of radius
# 0.17 with the eyes 0.03 above its centre, so the glasses and the mask's lenses sit there and
# the helmets start just above them; a boot's sole lines up with the shin's.
WEARABLES = [
    (0, "cap", "ragdoll_cap", (0, 0.13), (0.38, 0.16), 12),
    (0, "naocare", "ragdoll_glasses", (0, 0.03), (0.3, 0.1), 10),
    (0, "gasMask", "ragdoll_gasmask", (0, 0), (0.32, 0.26), 11),
    (0, "helmet1", "ragdoll_helmet1", (0, 0.16), (0.42, 0.19), 12),
    (0, "helmet3", "ragdoll_helmet3", (0, 0.16), (0.44, 0.21), 12),
    (0, "helmetSpartan", "ragdoll_helmet_spartan", (0, 0.05), (0.42, 0.38), 12),
    (1, "medal", "ragdoll_medal", (0.05, 0.12), (0.12, 0.19), 10),
    (8, "boot", "ragdoll_boot", (0.04, -0.15), (0.24, 0.15), 10),
    (10, "boot", "ragdoll_boot", (0.04, -0.15), (0.24, 0.15), 10),
]

# Looks: skin, shirt, trousers, shoes, outline, eyes ("dot", "x" or "red"), mouth ("smile", "flat", "jagged").
LOOKS = {
    "Stick": dict(key="stick1", skin="#ffffff", shirt="#1b1b1b", pants="#1b1b1b", shoe="#1b1b1b",
                  line="#111111", eyes="dot", mouth="smile", thin=True),
    "Stick2": dict(key="stick2", skin="#f2c9a0", shirt="#2f6fd6", pants="#2b3a55", shoe="#4a2c17",
                   line="#1d1d2b", eyes="dot", mouth="smile", thin=False),
    "Stick3": dict(key="stick3", skin="#a86b43", shirt="#c8322d", pants="#3b3b3b", shoe="#111111",
                   line="#1a1010", eyes="dot", mouth="flat", thin=False),
    "zombie1Real": dict(key="zombie1", skin="#7fb069", shirt="#6d6a5f", pants="#3f4a3a", shoe="#2a2a2a",
                        line="#1e2a18", eyes="x", mouth="jagged", thin=False),
    "zombie2Real": dict(key="zombie2", skin="#9cc3b5", shirt="#7a5230", pants="#4b3a2a", shoe="#2b1d12",
                        line="#1b2b26", eyes="red", mouth="jagged", thin=False),
    "zombie3Real": dict(key="zombie3", skin="#4f7a3a", shirt="#5b3f7a", pants="#2d2440", shoe="#1a1424",
                        line="#101a0c", eyes="red", mouth="flat", thin=False),
}

SVG_HEAD = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">\n'


def svg(w, h, comment, body):
    return SVG_HEAD.format(w=w, h=h) + "  <!-- " + comment + " -->\n" + body + "</svg>\n"


def head_svg(k):
    b = f'  <circle cx="50" cy="50" r="45" fill="{k["skin"]}" stroke="{k["line"]}" stroke-width="6"/>\n'
    if k["eyes"] == "dot":
        b += f'  <circle cx="36" cy="42" r="6" fill="{k["line"]}"/>\n  <circle cx="64" cy="42" r="6" fill="{k["line"]}"/>\n'
    elif k["eyes"] == "x":
        for cx in (36, 64):
            b += (f'  <line x1="{cx-7}" y1="35" x2="{cx+7}" y2="49" stroke="{k["line"]}" stroke-width="4"/>\n'
                  f'  <line x1="{cx+7}" y1="35" x2="{cx-7}" y2="49" stroke="{k["line"]}" stroke-width="4"/>\n')
    else:
        b += ('  <circle cx="36" cy="42" r="8" fill="#fff2c0"/>\n  <circle cx="64" cy="42" r="8" fill="#fff2c0"/>\n'
              '  <circle cx="36" cy="42" r="4" fill="#d21f1f"/>\n  <circle cx="64" cy="42" r="4" fill="#d21f1f"/>\n')
    if k["mouth"] == "smile":
        b += f'  <path d="M32 64 Q50 80 68 64" fill="none" stroke="{k["line"]}" stroke-width="5" stroke-linecap="round"/>\n'
    elif k["mouth"] == "flat":
        b += f'  <line x1="36" y1="68" x2="64" y2="68" stroke="{k["line"]}" stroke-width="5" stroke-linecap="round"/>\n'
    else:
        b += (f'  <polyline points="30,68 37,62 44,70 51,62 58,70 65,62 70,68" fill="none" stroke="{k["line"]}" '
              f'stroke-width="4"/>\n  <line x1="70" y1="20" x2="80" y2="32" stroke="{k["line"]}" stroke-width="3"/>\n')
    return svg(100, 100, f"Head, {k['key']} look.", b)


def limb_svg(k, w, h, fill, comment, tip=None, tip_fill=None):
    """A rounded limb; a thin look draws a stick in the middle instead of the full width."""
    lw = 4
    if k["thin"]:
        bw = max(10, w * 0.45)
        x = (w - bw) / 2
        b = f'  <rect x="{x:.1f}" y="2" width="{bw:.1f}" height="{h-4}" rx="{bw/2:.1f}" fill="{k["line"]}"/>\n'
    else:
        b = (f'  <rect x="{lw/2}" y="{lw/2}" width="{w-lw}" height="{h-lw}" rx="{min(w, h)*0.3:.1f}" '
             f'fill="{fill}" stroke="{k["line"]}" stroke-width="{lw}"/>\n')
    if tip == "hand":
        b += f'  <circle cx="{w/2}" cy="{h-w/2}" r="{w/2-2}" fill="{k["skin"]}" stroke="{k["line"]}" stroke-width="3"/>\n'
    return svg(w, h, comment, b)


def shin_svg(k):
    # 16 x 44 units: the leg in the middle third, the shoe along the bottom.
    w, h = 160, 440
    if k["thin"]:
        b = (f'  <rect x="58" y="4" width="44" height="390" rx="22" fill="{k["line"]}"/>\n'
             f'  <path d="M30 436 L30 410 Q30 390 56 390 L104 390 Q130 390 130 412 L130 436 Z" fill="{k["shoe"]}"/>\n')
        return svg(w, h, f"Lower leg with its shoe, {k['key']} look.", b)
    b = (f'  <rect x="35" y="4" width="90" height="380" rx="26" fill="{k["pants"]}" stroke="{k["line"]}" stroke-width="8"/>\n'
         f'  <path d="M8 436 L8 400 Q8 372 40 372 L120 372 Q152 372 152 404 L152 436 Z" fill="{k["shoe"]}" '
         f'stroke="{k["line"]}" stroke-width="8"/>\n')
    return svg(w, h, f"Lower leg with its shoe, {k['key']} look.", b)


def torso_svg(k):
    w, h = 240, 540
    if k["thin"]:
        b = f'  <rect x="90" y="4" width="60" height="532" rx="30" fill="{k["line"]}"/>\n'
    else:
        b = (f'  <rect x="8" y="8" width="224" height="524" rx="50" fill="{k["shirt"]}" stroke="{k["line"]}" stroke-width="12"/>\n'
             f'  <path d="M80 10 L120 70 L160 10" fill="{k["skin"]}" stroke="{k["line"]}" stroke-width="8"/>\n')
        if k["key"].startswith("zombie"):
            b += (f'  <path d="M40 380 L80 430 L60 470 L110 520" fill="none" stroke="{k["line"]}" stroke-width="10"/>\n'
                  f'  <circle cx="170" cy="250" r="22" fill="{k["skin"]}" stroke="{k["line"]}" stroke-width="6"/>\n')
    return svg(w, h, f"Upper body, {k['key']} look.", b)


def pelvis_svg(k):
    w, h = 240, 220
    if k["thin"]:
        b = f'  <rect x="90" y="4" width="60" height="212" rx="30" fill="{k["line"]}"/>\n'
    else:
        b = (f'  <rect x="8" y="8" width="224" height="204" rx="40" fill="{k["pants"]}" stroke="{k["line"]}" stroke-width="12"/>\n'
             f'  <rect x="8" y="8" width="224" height="40" fill="{k["line"]}"/>\n')
    return svg(w, h, f"Hips, {k['key']} look.", b)


def write_look_sprites(k):
    key = k["key"]
    files = {
        "head": head_svg(k),
        "torso": torso_svg(k),
        "pelvis": pelvis_svg(k),
        "upperArm": limb_svg(k, 100, 360, k["shirt"], f"Upper arm, {key} look."),
        "lowerArm": limb_svg(k, 100, 360, k["skin"], f"Forearm and hand, {key} look.", tip="hand"),
        "thigh": limb_svg(k, 120, 440, k["pants"], f"Thigh, {key} look."),
        "shin": shin_svg(k),
    }
    for part, text in files.items():
        with open(os.path.join(SPRITES, f"ragdoll_{key}_{part}.svg"), "w") as f:
            f.write(text)


def write_shared_sprites():
    shared = {
        "ragdoll_healthbar": svg(100, 10, "Health bar: one world unit wide, scaled by the health.",
                                 '  <rect x="0" y="0" width="100" height="10" fill="#1f7a1f"/>\n'
                                 '  <rect x="0" y="0" width="100" height="4" fill="#4fd04f"/>\n'),
        "ragdoll_cap": svg(100, 42, "Cap.", '  <path d="M10 40 Q10 2 50 2 Q90 2 90 40 Z" fill="#d43a2f"/>\n'
                                            '  <rect x="50" y="32" width="50" height="8" fill="#8f1f18"/>\n'),
        "ragdoll_glasses": svg(100, 34, "Glasses.",
                               '  <circle cx="27" cy="17" r="14" fill="#222" stroke="#000" stroke-width="3"/>\n'
                               '  <circle cx="73" cy="17" r="14" fill="#222" stroke="#000" stroke-width="3"/>\n'
                               '  <line x1="41" y1="15" x2="59" y2="15" stroke="#000" stroke-width="4"/>\n'),
        "ragdoll_gasmask": svg(100, 80, "Gas mask.",
                               '  <rect x="6" y="4" width="88" height="50" rx="20" fill="#4b5a3c" stroke="#1d2416" stroke-width="4"/>\n'
                               '  <circle cx="30" cy="28" r="11" fill="#a9c7d6"/>\n  <circle cx="70" cy="28" r="11" fill="#a9c7d6"/>\n'
                               '  <circle cx="50" cy="64" r="14" fill="#2e3826" stroke="#1d2416" stroke-width="4"/>\n'),
        "ragdoll_helmet1": svg(100, 70, "Army helmet.",
                               '  <path d="M4 66 Q4 4 50 4 Q96 4 96 66 Z" fill="#56633f" stroke="#2a321e" stroke-width="5"/>\n'),
        "ragdoll_helmet3": svg(100, 75, "Builder's hard hat.",
                               '  <path d="M12 62 Q12 6 50 6 Q88 6 88 62 Z" fill="#f2c230" stroke="#8a6a10" stroke-width="5"/>\n'
                               '  <rect x="2" y="60" width="96" height="12" rx="5" fill="#f2c230" stroke="#8a6a10" stroke-width="4"/>\n'),
        "ragdoll_helmet_spartan": svg(100, 90, "Spartan helmet with a crest and a T-shaped opening.",
                                      '  <path d="M10 88 L10 44 Q10 18 50 18 Q90 18 90 44 L90 88 L62 88 L62 56 L84 56 '
                                      'L84 46 L16 46 L16 56 L38 56 L38 88 Z" fill="#c9a227" stroke="#6b5410" stroke-width="4"/>\n'
                                      '  <path d="M18 24 Q50 -4 82 24 L76 30 Q50 8 24 30 Z" fill="#b3261e"/>\n'),
        "ragdoll_medal": svg(40, 64, "Medal on a ribbon.",
                             '  <polygon points="6,0 34,0 26,30 14,30" fill="#2f5fb3"/>\n'
                             '  <circle cx="20" cy="44" r="17" fill="#e0b32e" stroke="#8a6a10" stroke-width="3"/>\n'),
        "ragdoll_boot": svg(100, 60, "Boot.",
                            '  <path d="M14 4 L60 4 L60 30 L94 40 L94 56 L6 56 L6 4 Z" fill="#5a3a1a" stroke="#2a1a0a" stroke-width="5"/>\n'),
        "blood_drop": svg(40, 40, "A drop of blood.",
                          '  <circle cx="20" cy="20" r="18" fill="#b00d12"/>\n  <circle cx="14" cy="14" r="5" fill="#e04048"/>\n'),
    }
    for name, text in shared.items():
        with open(os.path.join(SPRITES, name + ".svg"), "w") as f:
            f.write(text)


# The ragdolls a player can take from the things list: (caption, sort order). The zombie looks
# are swapped in by the serums and have no slot of their own.
THINGS = {"Stick": ("Stick man", 200), "Stick2": ("Blue shirt", 201), "Stick3": ("Red shirt", 202)}


def r3(v):
    return round(v, 4)


def ragdoll(template, look):
    key = look["key"]
    children = []
    for i, (name, tag, shape, size, centre, mass, parent, pivot, limits, motor, brk, sprite, ssize, flip, order) in enumerate(PARTS):
        body = {"mass": mass, "angularDrag": 0.05}
        if i in FROZEN:
            body["freezeRotation"] = True
        collider = {"shape": shape, "friction": 0.6}
        if shape == "circle":
            collider["radius"] = size
        else:
            collider["size"] = list(size)
        comps = [
            {"type": "RigidBody", "fields": body},
            {"type": "Collider", "fields": collider},
            {"type": "SpriteRenderer", "fields": {"sprite": f"ragdoll_{key}_{sprite}", "size": list(ssize),
                                                  "layer": "Ragdoll", "order": order, "flipX": flip}},
        ]
        if parent is not None:
            hinge = {"connectedBody": "#" + PARTS[parent][0],
                     "anchor": [r3(pivot[0] - centre[0]), r3(pivot[1] - centre[1])],
                     "useLimits": True, "lowerAngle": limits[0], "upperAngle": limits[1]}
            if motor is not None:
                hinge.update({"useMotor": True, "motorSpeed": 0, "maxMotorTorque": motor})
            else:
                hinge["friction"] = SHOULDER_FRICTION if PARTS[parent][1] == TORSO else ELBOW_FRICTION
            if brk is not None:
                hinge["breakForce"] = brk
            comps.append({"type": "HingeJoint", "fields": hinge})
            if brk is not None:
                comps.append({"type": "JointBrokeDetect"})
        comps.append({"type": "stickPress", "fields": {"father": "#"}})
        obj = {"name": name, "tag": tag, "transform": {"position": list(centre)}, "components": comps}
        wear = []
        for (part, wname, wsprite, wpos, wsize, worder) in WEARABLES:
            if part == i:
                wear.append({"name": wname, "active": False, "transform": {"position": list(wpos)},
                             "components": [{"type": "SpriteRenderer", "fields": {
                                 "sprite": wsprite, "size": list(wsize), "layer": "Ragdoll", "order": worder}}]})
        if wear:
            obj["children"] = wear
        children.append(obj)
    children.append({
        "name": "healthBar",
        "transform": {"position": [0, 1.3], "scale": [round(BAR_WIDTH, 4), 1]},
        "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "ragdoll_healthbar", "size": [1, 0.1], "layer": "Effects"}},
            {"type": "HealthBarFollow", "fields": {"target": "#head", "offset": [0, 0.45]}},
        ],
    })
    components = [
        {"type": "stick", "fields": {"childrens": ["#" + p[0] for p in PARTS], "myCopy": "@" + template,
                                     "healthBar": "#healthBar"}},
        {"type": "SoundPlayer", "fields": {"volume": 1}},
    ]
    if template in THINGS:
        title, order = THINGS[template]
        components.append({"type": "ThingInfo", "fields": {"title": title, "icon": f"ragdoll_{key}_head",
                                                           "order": order}})
    return {"name": template, "tag": STICK, "components": components, "children": children}


def blood_template():
    offsets = [(0, 0), (0.06, 0.04), (-0.06, 0.03), (0.04, -0.05), (-0.04, -0.04)]
    drops = []
    for i, (x, y) in enumerate(offsets):
        drops.append({"name": f"drop{i + 1}", "transform": {"position": [x, y]}, "components": [
            {"type": "RigidBody", "fields": {"mass": 0.3, "angularDrag": 0.5}},
            {"type": "Collider", "fields": {"shape": "circle", "radius": 0.15, "friction": 0.4, "bounciness": 0.1}},
            {"type": "SpriteRenderer", "fields": {"sprite": "blood_drop", "size": [0.35, 0.35], "layer": "Effects"}},
        ]})
    return {"name": "blood", "components": [{"type": "blood"}], "children": drops}


def write_json(name, data):
    with open(os.path.join(TEMPLATES, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main(argv):
    global TEMPLATES, SPRITES
    content = cpp.content_dir(argv, "Writes the ragdoll and blood templates and their sprites.")
    TEMPLATES = os.path.join(content, "templates", "ragdoll")
    SPRITES = os.path.join(content, "sprites")
    with_motor = {i for i, p in enumerate(PARTS) if p[9] is not None}
    if with_motor != MOTORS:
        raise SystemExit(f"parts with motors {sorted(with_motor)} differ from kMotorParts {sorted(MOTORS)}")
    os.makedirs(TEMPLATES, exist_ok=True)
    os.makedirs(SPRITES, exist_ok=True)
    write_shared_sprites()
    for template, look in LOOKS.items():
        write_look_sprites(look)
        write_json(template, ragdoll(template, look))
    write_json("blood", blood_template())


if __name__ == "__main__":
    main(sys.argv[1:])
