#!/usr/bin/env python3
"""Writes a random play script for the headless runner: taps on controls, inventory slots and
anywhere, drags of spawned items and of whatever lies under the pointer, several fingers at
once, keys, wheel steps and scene changes. The same seed always gives the same script.

    scripts/monkey.py SEED FRAMES > monkey.txt
"""
import random
import sys

W, H = 1280, 720
# The bands along the top and bottom edges where the controls, the inventory and its slots sit.
# Controls are tapped by place, not by name: which are on screen depends on what was tapped
# before, and a tap on a missing name would stop the script.
BANDS = [(0, 90), (H - 220, H)]
TEMPLATES = ["crate", "ball", "oilBure", "petarda1", "Stick", "Stick2", "sandboxCrate", "sandboxPlank",
             "sandboxWeight", "puska1", "noz1", "sekira1", "magnet1", "traka1", "plane1", "cirkular1", "money",
             "laser1", "lampa1", "zombie1Real"]
KEYS = ["Space", "Escape", "Left", "Right", "Up", "Down", "A", "Num3", "F11"]


def main():
    seed, frames = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    out = ["# monkey seed %d" % seed, "load 1", "wait 30"]
    used, spawned, scene = 32, 0, 1
    fingers = {}

    def pt():
        return "%d %d" % (rng.randrange(-20, W + 20), rng.randrange(-20, H + 20))

    while used < frames:
        r = rng.random()
        if r < 0.2:
            out.append("tap " + pt())
            used += 2
        elif r < 0.3:
            top, bottom = rng.choice(BANDS)
            out.append("tap %d %d" % (rng.randrange(0, W), rng.randrange(top, bottom)))
            used += 2
        elif r < 0.45 and scene == 1:
            spawned += 1
            name = "m%d" % spawned
            out.append("spawn %s %s as %s" % (rng.choice(TEMPLATES), pt(), name))
            # Dragged at once, while it is sure to exist.
            steps = rng.randrange(1, 20)
            out.append("drag %s %s %d" % (name, pt(), steps))
            used += steps + 2
        elif r < 0.55:
            out.append("down " + pt())
            for _ in range(rng.randrange(1, 6)):
                out.append("move " + pt())
                out.append("wait 1")
            out.append("up " + pt())
            used += 6
        elif r < 0.7:
            fid = rng.randrange(0, 4)
            if fid in fingers:
                phase = rng.choice(["move", "move", "end", "cancel"])
                if phase != "move":
                    del fingers[fid]
            else:
                phase = "begin"
                fingers[fid] = True
            out.append("touch %s %d %s" % (phase, fid, pt()))
            out.append("wait 1")
            used += 1
        elif r < 0.78:
            out.append("key " + rng.choice(KEYS))
            used += 2
        elif r < 0.82:
            out.append("wheel %d" % rng.randrange(-3, 4))
        elif r < 0.84:
            scene = rng.choice([0, 1, 1, 2])
            out.append("load %d" % scene)
            out.append("wait 5")
            used += 5
        else:
            n = rng.randrange(1, 40)
            out.append("wait %d" % n)
            used += n
    for fid in fingers:
        out.append("touch end %d 10 10" % fid)
    print("\n".join(out))


if __name__ == "__main__":
    main()
