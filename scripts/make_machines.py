#!/usr/bin/env python3
"""Writes the hazard and machine templates (content/templates/machines).

World units: a ragdoll stands about 1.8 tall (its torso 0.22 x 0.52), the inventory drops items
at height 1.5 and the ground's top is at -5.6. Machines are heavy so that a thrown ragdoll does
not knock them over; their moving parts (saw blades, crusher wheels, fan blades, the carousel's
wheel) are bodies of their own, pinned to the frame by a hinge at their centre, so the part's own
contacts are its own and dragging the frame carries it along.

Sprites are drawn at the sizes given here; every SVG's view box has the same proportions.

Run it from anywhere: python3 scripts/make_machines.py (add --content DIR to write into another content folder)
"""
import json
import os
import sys

import cpp_constants as cpp

# Where the templates go: set by main() from --content.
HERE = None
LAYER = "Props"
SCREAMS = ["scream1", "scream2"]


def body(mass, upright=False, **extra):
    # Frames that must stand on their feet to work (a beam pointing up, a belt lying flat)
    # keep their angle when dragged by a corner or knocked.
    fields = {"mass": mass, "angularDrag": 0.5}
    if upright:
        fields["freezeRotation"] = True
    fields.update(extra)
    return {"type": "RigidBody", "fields": fields}


def box(size, offset=(0, 0), trigger=False, friction=0.6):
    fields = {"shape": "box", "size": list(size), "friction": friction}
    if any(offset):
        fields["offset"] = list(offset)
    if trigger:
        fields["isTrigger"] = True
    return {"type": "Collider", "fields": fields}


def circle(radius, trigger=False, friction=0.6):
    fields = {"shape": "circle", "radius": radius, "friction": friction}
    if trigger:
        fields["isTrigger"] = True
    return {"type": "Collider", "fields": fields}


def polygon(points, friction=0.6):
    return {"type": "Collider", "fields": {"shape": "polygon", "points": [list(p) for p in points],
                                           "friction": friction}}


def sprite(name, size, order=0, layer=LAYER):
    return {"type": "SpriteRenderer", "fields": {"sprite": name, "size": list(size), "layer": layer, "order": order}}


def sound(clip="", volume=1.0):
    fields = {"volume": volume}
    if clip:
        fields["clip"] = clip
    return {"type": "SoundPlayer", "fields": fields}


def press(father=True):
    return {"type": "stickPress", "fields": {"father": "#" if father else None}}


def hinge(motor_speed=None, torque=0):
    fields = {"connectedBody": "#", "anchor": [0, 0]}
    if motor_speed is not None:
        fields.update({"useMotor": True, "motorSpeed": motor_speed, "maxMotorTorque": torque})
    return {"type": "HingeJoint", "fields": fields}


def obj(name, position=None, components=(), children=(), tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if position is not None:
        o["transform"] = {"position": list(position)}
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def speakers(*names):
    """Child objects that each hold one sound player, for components with two of them."""
    return [obj(n, (0, 0), [sound()]) for n in names]


def blade(name, position, radius, art, motor_speed=None):
    """A saw blade or crusher wheel: its own body on a hinge to the frame, carrying cirkular."""
    components = [body(3 if motor_speed is not None else 4), circle(radius, friction=0.3),
                  sprite(art, (radius * 2.1, radius * 2.1), -1), hinge(motor_speed, 5000), press(),
                  {"type": "cirkular", "fields": {
                      "aSource": "#" + name + "/voice", "aSource2": "#" + name + "/splash",
                      "clip": SCREAMS, "clipBlood": "blood_splash", "blood": "@blood"}}]
    return obj(name, position, components, speakers("voice", "splash"))


# The things list: caption (at most 11 characters), icon and order, in this subsystem's range.
THINGS = {
    "laserBeam1": ("Laser", "machine_laser"), "skener1": ("Scanner", "machine_skener"),
    "tesla1": ("Tesla coil", "machine_tesla"), "zica1": ("Live wire", "machine_zica"),
    "cirkular1": ("Bench saw", "machine_saw_blade"), "cirkular2": ("Big saw", "machine_saw_arm"),
    "drobilica": ("Crusher", "machine_crusher"), "ventilator1": ("Fan", "machine_fan_blades"),
    "vrteska1": ("Carousel", "machine_carousel_deck"), "wash1": ("Washer", "machine_wash"),
    "nuncake1": ("Nunchaku", "machine_nunchaku_stick"),
}
FIRST_ORDER = 600


def write(template):
    name = template["name"]
    if name in THINGS:
        title, icon = THINGS[name]
        order = FIRST_ORDER + list(THINGS).index(name)
        template["components"].append({"type": "ThingInfo", "fields": {"title": title, "icon": icon, "order": order}})
    with open(os.path.join(HERE, template["name"] + ".json"), "w") as f:
        json.dump(template, f, indent=1)
        f.write("\n")


def main(argv):
    global HERE
    HERE = os.path.join(cpp.content_dir(argv, 'Writes the machine templates.'), "templates", 'machines')
    os.makedirs(HERE, exist_ok=True)
    # A floor emitter whose beam stands 3 units tall above it.
    write(obj("laserBeam1", None, [
        body(6, True), box((0.66, 0.34), (0, -0.08)), sprite("machine_laser", (0.7, 0.5)), press(False),
        {"type": "Laser", "fields": {"aSource": "#voice", "aSource2": "#cutter"}},
    ], [obj("beam", (0, 1.75), [box((0.1, 3.0), trigger=True), sprite("machine_laser_beam", (0.12, 3.0), 2,
                                                                       "Effects")]),
        *speakers("voice", "cutter")]))

    # A belt 2.9 long under an arch; the curtain of light between the posts is the trigger. The
    # arch posts are drawn only: parts on the belt pass through them into the curtain.
    write(obj("skener1", None, [
        body(40, True), box((2.92, 0.4), (0, -0.9)), sprite("machine_skener", (3.0, 2.2)),
        sound(), sound("scan_beep", 0.8), press(False), {"type": "Skener"},
    ], [obj("curtain", (0, 0.05), [box((0.5, 1.5), trigger=True), sprite("machine_skener_beam", (0.64, 1.5), 1,
                                                                           "Effects")])]))

    # The coil's field is a circle round its torus; sparks play about 1 unit above its origin.
    write(obj("tesla1", None, [
        body(30, True), box((0.8, 2.2)), sprite("machine_tesla", (1.0, 2.2)), sound("zap", 0.9), press(False),
        {"type": "tesla", "fields": {"aSource": "#", "clip": "zap", "stickClip": SCREAMS,
                                     "struja": "@teslaSpark"}},
    ], [obj("field", (0, 0.8), [circle(1.3, trigger=True)])]))
    write(obj("teslaSpark", None, [sprite("machine_spark1", (0.7, 0.7), 10, "Effects"), {"type": "teslaEffect"}]))

    write(obj("zica1", None, [body(1.5), box((2.0, 0.1)), sprite("machine_zica", (2.0, 0.16)), press(False),
                              {"type": "Zica"}]))

    # A bench saw: the blade comes up through the table top and is turned by its hinge motor.
    write(obj("cirkular1", None, [body(30, True), box((1.6, 0.7)), sprite("machine_saw_table", (1.6, 0.7)),
                                  press(False)],
              [blade("blade", (0, 0.45), 0.45, "machine_saw_blade", -720)]))
    # A big blade on a post.
    write(obj("cirkular2", None, [body(40, True), box((1.04, 0.22), (0, -0.99)), box((0.24, 1.6), (0, -0.1)),
                                  sprite("machine_saw_arm", (1.2, 2.2)), press(False)],
              [blade("blade", (0, 0.7), 0.55, "machine_saw_blade", -900)]))

    # The crusher: a hopper whose two toothed wheels turn towards each other (by name).
    wall_l = [(-1.2, 1.0), (-0.9, 1.0), (-0.7, -0.1), (-0.9, -0.1)]
    wall_r = [(-x, y) for (x, y) in wall_l]
    write(obj("drobilica", None, [
        body(60, True), polygon(wall_l), polygon(wall_r), box((1.8, 0.3), (0, -0.25)),
        box((0.14, 0.58), (-0.73, -0.69)), box((0.14, 0.58), (0.73, -0.69)),
        sprite("machine_crusher", (2.4, 2.0)), press(False),
    ], [blade("drobilica1", (-0.32, 0.22), 0.3, "machine_crusher_wheel"),
        blade("drobilica2", (0.32, 0.22), 0.3, "machine_crusher_wheel")]))

    # The fan: its blades are the first child, a cross on a hinge at the motor housing.
    arm, width = 0.75, 0.16
    cross = [(-width, width), (-width, arm), (width, arm), (width, width), (arm, width), (arm, -width),
             (width, -width), (width, -arm), (-width, -arm), (-width, -width), (-arm, -width), (-arm, width)]
    write(obj("ventilator1", None, [
        body(8, True), box((0.3, 1.4), (0, -0.3)), box((1.0, 0.2), (0, -0.9)), sprite("machine_fan", (1.2, 2.0)),
        press(False),
    ], [obj("blades", (0, 0.5), [
        body(1), polygon(cross, 0.3), sprite("machine_fan_blades", (1.6, 1.6), 1), hinge(), press(),
        {"type": "Ventilator", "fields": {"aSource": "#blades/voice", "aSource2": "#blades/splash",
                                          "clipBlood": "blood_splash", "blood": "@blood", "go": True}},
    ], speakers("voice", "splash"))]))

    # The carousel: a wheel of four seats turned by its hinge motor above a heavy plinth.
    seats = [((0, 1.1), (0.44, 0.28)), ((1.1, 0), (0.28, 0.44)), ((0, -1.1), (0.44, 0.28)), ((-1.1, 0), (0.28, 0.44))]
    write(obj("vrteska1", None, [
        body(120, True), box((2.8, 0.4), (0, -0.68)), box((0.2, 1.4), (0, 0.2)), sprite("machine_carousel_base", (3.0, 1.8)),
        press(False),
    ], [obj("wheel", (0, 0.9), [
        body(20), sprite("machine_carousel_deck", (2.4, 2.4), 1), hinge(120, 20000), sound("carousel_hit"),
        {"type": "vrteska", "fields": {"aSource": "#wheel", "clip": "carousel_hit"}},
    ], [obj("seat%d" % i, p, [box(s, friction=0.8)]) for i, (p, s) in enumerate(seats)])]))

    # The washing machine's origin is the middle of its lid: a ragdoll thrown out 1.5 above it
    # starts clear of the cabinet.
    write(obj("wash1", None, [
        body(40, True), box((1.36, 1.46), (0, -0.75)), sound("wash_spin"), press(False),
        {"type": "wash", "fields": {"aSource": "#", "clip": "wash_spin", "clipDeath": SCREAMS}},
    ], [obj("cabinet", (0, -0.75), [sprite("machine_wash", (1.4, 1.5))])]))

    # Two sticks on a short chain; either stick deletes the whole nunchaku.
    def nun_stick(name, y):
        return obj(name, (0, y), [body(0.5), box((0.12, 0.7), friction=0.4),
                                  sprite("machine_nunchaku_stick", (0.16, 0.8), 2, "Front"), press(),
                                  {"type": "nuncake"}])
    chain = obj("chain", (0, 0), [body(0.1), sprite("machine_nunchaku_chain", (0.1, 0.4), 1, "Front"),
                                  {"type": "HingeJoint", "fields": {"connectedBody": "#stick1", "anchor": [0, 0.2]}}])
    lower = nun_stick("stick2", -0.55)
    lower["components"].append({"type": "HingeJoint", "fields": {"connectedBody": "#chain", "anchor": [0, 0.35]}})
    write(obj("nuncake1", None, [], [nun_stick("stick1", 0.55), chain, lower]))


if __name__ == "__main__":
    main(sys.argv[1:])
