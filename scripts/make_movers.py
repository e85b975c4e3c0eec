#!/usr/bin/env python3
"""Writes the templates of the movers and props: magnet, trumpet, conveyor, trampoline, bus,
bulldozer, plane, cash machine and its money, lava bucket, loudspeaker and lamp.

World units: a ragdoll stands about 1.8 tall and weighs about 9.5 (its parts 0.35 to 2.2).
Things the components rely on:
- the copies of magnet1, bus1, buldozer1, atm1, zvucnik1 and lampa1 are recognised by name,
  so those template names are fixed; the others are free;
- the trumpet's child 0 is its sound-wave picture, the lamp's child 0 its light;
- the plane has exactly one collider: each contact that begins with a turning wall reverses it,
  and two colliders meeting the wall in one step would turn it twice, i.e. not at all;
- the vehicles' wheels spin freely on hinges; the drive pushes the body itself.

Run it from anywhere: python3 scripts/make_movers.py (add --content DIR to write into another content folder)
"""
import json
import os
import sys

import cpp_constants as cpp

# Where the templates go: set by main() from --content.
HERE = None


def body(mass, **extra):
    return {"type": "RigidBody", "fields": {"mass": mass, **extra}}


def box(size, offset=(0, 0), friction=0.6, trigger=False):
    f = {"shape": "box", "size": list(size), "friction": friction}
    if offset != (0, 0):
        f["offset"] = list(offset)
    if trigger:
        f["isTrigger"] = True
    return {"type": "Collider", "fields": f}


def circle(radius, friction=0.9):
    return {"type": "Collider", "fields": {"shape": "circle", "radius": radius, "friction": friction}}


def sprite(name, size, layer="Props", order=0):
    return {"type": "SpriteRenderer", "fields": {"sprite": name, "size": list(size), "layer": layer, "order": order}}


def sound(clip, volume=1.0, loop=False):
    f = {"clip": clip, "volume": volume}
    if loop:
        f["loop"] = True
    return {"type": "SoundPlayer", "fields": f}


def press(father=None):
    return {"type": "stickPress", "fields": {"father": father}}


def info(title, icon, order):
    assert len(title) <= 11, title
    return {"type": "ThingInfo", "fields": {"title": title, "icon": icon, "order": order}}


def obj(name, components, position=None, children=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if position is not None:
        o["transform"] = {"position": list(position)}
    o["components"] = components
    if children:
        o["children"] = children
    return o


def wheel(name, position, radius, mass):
    # A free wheel on the vehicle's body: it turns as the vehicle rolls.
    return obj(name, [
        body(mass, angularDrag=0.4),
        circle(radius, friction=1.0),
        sprite("wheel1", (2 * radius, 2 * radius), order=2),
        {"type": "HingeJoint", "fields": {"connectedBody": "#"}},
    ], position)


def vehicle(name, title, icon, order, sprite_size, mass, hull, wheels):
    size, offset = hull
    return obj(name, [
        body(mass, angularDrag=0.2),
        box(size, offset, friction=0.5),
        sprite(name, sprite_size, order=1),
        press(),
        {"type": "auto"},
        info(title, icon, order),
    ], children=[wheel(f"wheel{i + 1}", p, r, m) for i, (p, r, m) in enumerate(wheels)])


# The trampoline's push on each ragdoll part that drops in: one step of 30000 on each foot throws
# a ragdoll dropped from a unit or two some four units up (its joints are made to hold it,
# scripts/make_ragdolls.py).
BOUNCE = 30000

ROLLERS = 6
ROLLER_RADIUS = 0.28
ROLLER_STEP = 0.68

TEMPLATES = {
    "magnet1": obj("magnet1", [
        body(20, angularDrag=0.3),
        box((0.96, 0.96), friction=0.6),
        sprite("magnet1", (1.0, 1.0)),
        press(),
        {"type": "magnet"},
        info("Magnet", "magnet1", 800),
    ]),
    "truba1": obj("truba1", [
        body(1.2, angularDrag=0.3),
        box((1.1, 0.36), friction=0.5),
        sprite("truba1", (1.2, 0.5)),
        sound("truba", 0.8),
        press(),
        {"type": "Truba", "fields": {"aSource": "#"}},
        info("Trumpet", "truba1", 801),
    ], children=[
        obj("waves", [sprite("truba1_waves", (0.9, 0.9), layer="Effects")], (1.05, 0), active=False),
    ]),
    # The rollers sit on the frame, close enough that a limb cannot drop between them, and
    # hang on it by hinges (jointed bodies do not collide, so they spin freely above it).
    "traka1": obj("traka1", [info("Conveyor", "traka1_roller", 802)], children=[
        obj("frame", [
            body(40, angularDrag=0.5),
            box((4.3, 0.3), friction=0.6),
            sprite("traka1_frame", (4.3, 0.64), order=0),
            press("#"),
        ], (0, -0.17)),
    ] + [
        obj(f"roller{i + 1}", [
            body(2, angularDrag=0),
            circle(ROLLER_RADIUS, friction=1.0),
            sprite("traka1_roller", (2 * ROLLER_RADIUS, 2 * ROLLER_RADIUS), order=1),
            {"type": "HingeJoint", "fields": {"connectedBody": "#frame"}},
            {"type": "traka"},
        ], (ROLLER_STEP * (i - (ROLLERS - 1) / 2), 0.28))
        for i in range(ROLLERS)
    ]),
    # The legs and rails are solid; the trigger lies above the bed, where a falling body
    # crosses it before it lands.
    "skakaonica1": obj("skakaonica1", [
        body(30, angularDrag=0.5),
        sprite("skakaonica1", (2.6, 0.81)),
        box((2.6, 0.75), (0, -0.03), friction=0.7),
        box((2.1, 0.3), (0, 0.5), trigger=True),
        press(),
        {"type": "skakaonica", "fields": {"force": BOUNCE}},
        info("Trampoline", "skakaonica1", 803),
    ]),
    "bus1": vehicle("bus1", "Bus", "bus1", 804, (3.8, 1.43), 1100,
                    ((3.76, 1.05), (0, 0.12)),
                    [((-1.15, -0.62), 0.34, 50), ((1.15, -0.62), 0.34, 50)]),
    "buldozer1": vehicle("buldozer1", "Bulldozer", "buldozer1", 805, (3.2, 1.76), 900,
                         ((3.1, 1.2), (0, 0.14)),
                         [((-0.72, -0.62), 0.24, 40), ((0.38, -0.62), 0.24, 40), ((1.48, -0.62), 0.24, 40)]),
    "plane1": obj("plane1", [
        body(50, angularDrag=1, freezeRotation=True),
        box((2.7, 0.55), (0.05, 0.03), friction=0.3),
        sprite("plane1", (3.0, 1.2)),
        press(),
        {"type": "Plane"},
        info("Plane", "plane1", 806),
    ]),
    "atm1": obj("atm1", [
        body(150, angularDrag=0.3),
        box((1.1, 1.96), friction=0.7),
        sprite("atm1", (1.14, 2.0)),
        sound("atm_payout", 0.9),
        press(),
        {"type": "ATM", "fields": {"money": "@money"}},
        info("ATM", "atm1", 807),
    ]),
    "money": obj("money", [
        body(0.05, drag=1.5, angularDrag=0.5),
        box((0.56, 0.28), friction=0.8),
        sprite("money", (0.6, 0.3)),
        press(),
        # Everything the player can pick up is in the things list, the cash machine's notes too.
        info("Money", "money", 811),
    ]),
    # An open pail: two walls and a floor, and the lava, a trigger that fills it to just above
    # the rim so a ragdoll dropped on top is caught too.
    "lavaBucket1": obj("lavaBucket1", [
        body(40, angularDrag=0.5),
        sprite("lavaBucket1", (1.8, 1.5)),
        sound("lava_hiss", 0.9),
        press(),
        info("Lava bucket", "lavaBucket1", 808),
    ], children=[
        obj("wallLeft", [box((0.16, 1.3), friction=0.5)], (-0.8, -0.08)),
        obj("wallRight", [box((0.16, 1.3), friction=0.5)], (0.8, -0.08)),
        obj("floor", [box((1.44, 0.16), friction=0.5)], (0, -0.66)),
        obj("lava", [box((1.44, 1.5), (0, 0.15), trigger=True), {"type": "lavaBucket", "fields": {"aSource": "#"}}], (0, 0.0)),
    ]),
    "zvucnik1": obj("zvucnik1", [
        body(25, angularDrag=0.3),
        box((1.0, 1.5), friction=0.7),
        sprite("zvucnik1", (1.0, 1.5)),
        sound("music1", 0.8, loop=True),
        press(),
        {"type": "zvucnik"},
        info("Loudspeaker", "zvucnik1", 809),
    ]),
    "lampa1": obj("lampa1", [
        body(8, angularDrag=0.5),
        box((0.8, 1.96), friction=0.7),
        sprite("lampa1_off", (0.86, 2.0)),
        press(),
        {"type": "lampa"},
        info("Lamp", "lampa1_on", 810),
    ], children=[
        obj("light", [sprite("lampa1_light", (2.6, 2.6), layer="Effects")], (0, -0.55), active=False),
    ]),
}


def main(argv):
    global HERE
    HERE = os.path.join(cpp.content_dir(argv, 'Writes the mover and prop templates.'), "templates", 'movers')
    os.makedirs(HERE, exist_ok=True)
    for name, template in TEMPLATES.items():
        with open(os.path.join(HERE, name + ".json"), "w") as f:
            json.dump(template, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1:])
