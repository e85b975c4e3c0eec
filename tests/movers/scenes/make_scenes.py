#!/usr/bin/env python3
"""Writes the three small scenes the movers' headless scripts play (content/scripts/movers_*.txt):
0 a trampoline with a ragdoll to drop on it, 1 a conveyor running into a lava bucket, 2 a plane
in the middle of the walled world. Items are the shipped templates placed as spawned copies
("skakaonica1(Clone)"), so they behave exactly as spawned ones; the world (ground, the walls
"Zid2" and "Zid3", the pointer anchor) is copied from the sandbox scene.

Run it from anywhere: python3 tests/movers/scenes/make_scenes.py
"""
import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "..", "content"))


def sandbox_object(name):
    with open(os.path.join(CONTENT, "scenes", "SampleScene.json")) as f:
        for o in json.load(f)["objects"]:
            if o["name"] == name:
                return o
    raise KeyError(name)


def placed(template, folder, at):
    with open(os.path.join(CONTENT, "templates", folder, template + ".json")) as f:
        o = json.load(f)
    o["name"] = template + "(Clone)"
    o["transform"] = {"position": list(at)}
    return o


def camera(at, half_height):
    d = copy.deepcopy(next(c for c in sandbox_object("Main Camera")["components"] if c["type"] == "display"))
    # Only what these scenes have: no control bar, no things list, no backgrounds.
    keep = {"mouseHinge", "orthSize", "stickDead", "sounds", "krvObject", "explosion", "zombie1Real",
            "zombie2Real", "zombie3Real", "lampaLight", "skakaonica", "zvucnik", "musicZvucnik", "audioSource"}
    d["fields"] = {k: v for k, v in d["fields"].items() if k in keep}
    d["fields"]["orthSize"] = half_height
    return {"name": "Main Camera", "transform": {"position": [at[0], at[1], -10]}, "components": [
        {"type": "Camera", "fields": {"halfHeight": half_height, "background": [0.09, 0.1, 0.12, 1]}},
        d,
        {"type": "SoundPlayer", "fields": {"volume": 0.8}},
    ]}


def backdrop(at, size):
    return {"name": "Backdrop", "transform": {"position": [at[0], at[1], 50]}, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "bg_lab_props", "size": list(size), "layer": "Background"}}]}


def world():
    return [sandbox_object(n) for n in ("MouseHinge", "HingeCheckerCollider", "Ground", "Zid2", "Zid3")]


# The ground's top is at y = -5.6.
SCENES = {
    "movers_trampoline.json": [camera((0, -2.5), 4.5), backdrop((0, -2), (18, 10))] + world() + [
        placed("skakaonica1", "movers", (1.5, -5.2)),
        placed("Stick", "ragdoll", (-3.5, -4.6)),
    ],
    "movers_conveyor.json": [camera((1.5, -3), 4), backdrop((1.5, -2.5), (16, 9))] + world() + [
        placed("traka1", "movers", (-1.0, -5.3)),
        placed("lavaBucket1", "movers", (2.35, -4.86)),
        placed("Stick", "ragdoll", (-4.5, -4.6)),
    ],
    "movers_plane.json": [camera((0, 1.5), 15), backdrop((0, 2), (56, 30))] + world() + [
        placed("plane1", "movers", (0, 2)),
    ],
}


def main():
    for name, objects in SCENES.items():
        with open(os.path.join(HERE, name), "w") as f:
            json.dump({"objects": objects}, f, indent=1)
            f.write("\n")
    with open(os.path.join(HERE, "scenes.json"), "w") as f:
        json.dump({"scenes": list(SCENES)}, f)
        f.write("\n")


if __name__ == "__main__":
    main()
