#!/usr/bin/env python3
"""Writes the hand weapon, bullet and spark templates of this folder.

Every hand weapon is a pressable single-piece item: a rigid body, a collider, a sprite, a sound
player with its shot or hit sound, stickPress (no father) and puska. Sizes are world units: the
world is about 50 wide and a ragdoll about 1.8 tall (its torso 0.22 x 0.52).

Firearms: the bullet appears 0.55 in front of the gun's centre and is pushed once with 1500 for
one physics step, so it leaves at 30 / mass units per second and carries 30 N s whatever its
mass. A gun's collider stops short of the bullet's spawn point (a bullet must not start inside
its own gun); long barrels are drawn beyond it. A bullet travels 0.6 to 0.75 units in one physics
step, more than a forearm is wide, so bullets carry SweptFlight: it looks along each step's path
and puts a bullet back where it entered what it passed, and their colliders match their pictures.

Run it from anywhere: python3 scripts/make_weapons.py (add --content DIR to write into another
content folder). The muzzle point and the tags come from the code (src/weapons/puska.h,
src/vocab/Vocabulary.h).
"""
import json
import os
import sys

import cpp_constants as cpp

TEMPLATES = None  # content/templates/weapons, set by main()
MUZZLE = cpp.numbers("weapons/puska.h", "kMuzzle")[0]
GUN = cpp.string("vocab/Vocabulary.h", "kTagGun")
NOZ = cpp.string("vocab/Vocabulary.h", "kTagNoz")
SOKER = cpp.string("vocab/Vocabulary.h", "kTagSoker")
BUSILICA = cpp.string("vocab/Vocabulary.h", "kTagBusilica")

# name: (sprite, sprite and collider size, mass)
BULLETS = {
    "bullet_small": ("weapon_bullet_small", (0.2, 0.08), 1.0),
    "bullet_long": ("weapon_bullet_long", (0.3, 0.08), 0.8),
    "bullet_slug": ("weapon_bullet_slug", (0.16, 0.14), 1.3),
}

# name: (what it is, sprite size, mass, clip, volume, bullet)
GUNS = {
    "puska1": ("pistol", (0.7, 0.4), 0.8, "shot_pistol", 0.8, "bullet_small"),
    "puska2": ("revolver", (0.75, 0.4), 0.9, "shot_pistol", 1.0, "bullet_small"),
    "puska3": ("machine pistol", (0.8, 0.45), 1.0, "shot_machinegun", 0.7, "bullet_small"),
    "puska4": ("pump shotgun", (1.3, 0.3), 1.8, "shot_shotgun", 0.9, "bullet_slug"),
    "puska5": ("double-barrelled shotgun", (1.2, 0.3), 1.7, "shot_shotgun", 1.0, "bullet_slug"),
    "puska6": ("assault rifle", (1.3, 0.45), 1.8, "shot_rifle", 0.8, "bullet_long"),
    "puska7": ("sniper rifle", (1.5, 0.35), 2.0, "shot_rifle", 1.0, "bullet_long"),
    "puska8": ("sawn-off shotgun", (1.1, 0.35), 1.4, "shot_shotgun", 0.8, "bullet_slug"),
    "puska9": ("rotary machine gun", (1.3, 0.5), 3.0, "shot_machinegun", 1.0, "bullet_long"),
}

# name: (what it is, tag, sprite size, mass, clip, volume, circle collider)
MELEE = {
    "noz1": ("pocket knife", NOZ, (0.7, 0.16), 0.3, "hit", 0.8, False),
    "noz2": ("kitchen knife", NOZ, (0.75, 0.18), 0.35, "hit", 0.8, False),
    "noz3": ("machete", NOZ, (1.0, 0.2), 0.6, "hit", 0.9, False),
    "noz4": ("katana", NOZ, (1.5, 0.14), 0.9, "hit", 1.0, False),
    "noz5": ("chainsaw", NOZ, (1.1, 0.35), 3.0, "crunch", 1.0, False),
    "grabulja1": ("rake", NOZ, (1.6, 0.35), 1.0, "hit", 0.9, False),
    "mac1": ("sword", NOZ, (1.3, 0.2), 1.2, "hit", 1.0, False),
    "baklja1": ("torch", NOZ, (0.8, 0.2), 0.5, "hit", 0.8, False),
    "suriken1": ("throwing star", NOZ, (0.36, 0.36), 0.15, "hit", 0.6, True),
    "rukaIron1": ("iron gauntlet", NOZ, (0.4, 0.3), 1.2, "punch", 1.0, False),
    "boxer1": ("boxing glove", NOZ, (0.4, 0.32), 0.5, "punch", 0.9, False),
    "lenjir1": ("ruler", NOZ, (1.0, 0.1), 0.2, "punch", 0.7, False),
    "sekira1": ("axe", NOZ, (1.0, 0.4), 1.5, "hit", 1.0, False),
    "asov1": ("razor-edged ace of spades", NOZ, (0.25, 0.35), 0.05, "hit", 0.6, False),
    "soker1": ("stun gun", SOKER, (0.5, 0.3), 0.5, "zap", 1.0, False),
    "busilica1": ("power drill", BUSILICA, (0.8, 0.45), 1.5, "crunch", 1.0, False),
    # The two tools aim like weapons but never hit; "noz" keeps them from firing.
    "handlampa1": ("hand lamp", NOZ, (0.6, 0.2), 0.5, "", 1.0, False),
    "laser1": ("laser pointer", NOZ, (0.55, 0.14), 0.2, "", 1.0, False),
}

# Light the two tools cast ahead of them: (sprite, size, local x).
BEAMS = {
    "handlampa1": ("weapon_lamp_beam", (2.0, 0.8), 0.3 + 1.0),
    "laser1": ("weapon_laser_beam", (6.0, 0.04), 0.275 + 3.0),
}

ITEM_LAYER, ITEM_ORDER = "Front", 5

# The caption each item's slot in the things list shows; firearms sort from 300, the rest from 400.
TITLES = {
    "puska1": "Pistol", "puska2": "Revolver", "puska3": "SMG", "puska4": "Shotgun", "puska5": "Double gun",
    "puska6": "Rifle", "puska7": "Sniper", "puska8": "Sawn-off", "puska9": "Minigun",
    "noz1": "Pocketknife", "noz2": "Knife", "noz3": "Machete", "noz4": "Katana", "noz5": "Chainsaw",
    "grabulja1": "Rake", "mac1": "Sword", "baklja1": "Torch", "suriken1": "Shuriken", "rukaIron1": "Gauntlet",
    "boxer1": "Glove", "lenjir1": "Ruler", "sekira1": "Axe", "asov1": "Ace", "soker1": "Stun gun",
    "busilica1": "Drill", "handlampa1": "Lamp", "laser1": "Laser pen",
}


def body(mass):
    return {"type": "RigidBody", "fields": {"mass": mass, "angularDrag": 0.5}}


def sprite(name, size, layer=ITEM_LAYER, order=ITEM_ORDER):
    return {"type": "SpriteRenderer", "fields": {"sprite": name, "size": list(size), "layer": layer, "order": order}}


def sound(clip, volume):
    fields = {"volume": volume}
    if clip:
        fields["clip"] = clip
    return {"type": "SoundPlayer", "fields": fields}


# A gun's collider ends this far in front of its centre: short of the back of the longest
# bullet where it appears at the muzzle, with a little room.
GUN_FRONT = round(MUZZLE - max(size[0] for (_, size, _) in BULLETS.values()) / 2 - 0.03, 3)


def gun_collider(size):
    # From the stock's end to GUN_FRONT, short of the bullet's spawn point.
    length, height = size
    left, right = -length / 2, min(length / 2, GUN_FRONT)
    return {"type": "Collider", "fields": {
        "shape": "box", "size": [round(right - left, 3), round(height * 0.8, 3)],
        "offset": [round((left + right) / 2, 3), 0], "friction": 0.5}}


def thing(name, order):
    return {"type": "ThingInfo", "fields": {"title": TITLES[name], "icon": "weapon_" + name, "order": order}}


def write(name, template):
    with open(os.path.join(TEMPLATES, name + ".json"), "w") as f:
        json.dump(template, f, indent=1)
        f.write("\n")


def main(argv):
    global TEMPLATES
    TEMPLATES = os.path.join(cpp.content_dir(argv, "Writes the hand weapon, bullet and spark templates."),
                             "templates", "weapons")
    os.makedirs(TEMPLATES, exist_ok=True)
    for name, (art, size, mass) in BULLETS.items():
        write(name, {"name": name, "layer": "Default", "components": [
            {"type": "RigidBody", "fields": {"mass": mass, "gravityScale": 0.2, "angularDrag": 0.05}},
            {"type": "Collider", "fields": {"shape": "box", "size": list(size), "friction": 0.2,
                                            "bounciness": 0.2}},
            sprite(art, size, ITEM_LAYER, ITEM_ORDER + 1),
            {"type": "metak1"},
            {"type": "SweptFlight"},
        ]})

    write("struja_soker", {"name": "struja_soker", "components": [
        sprite("weapon_spark", (0.6, 0.6), "Effects", 10),
        {"type": "StunSpark", "fields": {"life": 0.3}},
    ]})

    for i, (name, (_, size, mass, clip, volume, bullet)) in enumerate(GUNS.items()):
        write(name, {"name": name, "tag": GUN, "components": [
            body(mass), gun_collider(size), sprite("weapon_" + name, size), sound(clip, volume),
            {"type": "stickPress"},
            {"type": "puska", "fields": {"metak": "@" + bullet}},
            thing(name, 300 + i),
        ]})

    for i, (name, (_, tag, size, mass, clip, volume, round_)) in enumerate(MELEE.items()):
        if round_:
            collider = {"type": "Collider", "fields": {"shape": "circle", "radius": size[0] * 0.45, "friction": 0.5}}
        else:
            collider = {"type": "Collider", "fields": {"shape": "box", "size": [size[0], round(size[1] * 0.85, 3)],
                                                       "friction": 0.5}}
        weapon = {"type": "puska"}
        if name == "soker1":
            weapon["fields"] = {"strujaEffect": "@struja_soker"}
        template = {"name": name, "tag": tag, "components": [
            body(mass), collider, sprite("weapon_" + name, size), sound(clip, volume), {"type": "stickPress"}, weapon,
            thing(name, 400 + i)]}
        if name in BEAMS:
            art, beam_size, x = BEAMS[name]
            template["children"] = [{"name": "beam", "transform": {"position": [x, 0, 0]},
                                     "components": [sprite(art, beam_size, "Effects", 0)]}]
        write(name, template)
    projectile_items()


# Missiles, the launcher and the bow: (template, things-list title, order) for the pickable ones.
# A missile blasts on its first touch of a composite body; its sound player plays the explosion.
def projectile_items():
    def item(name, title, order, components, **extra):
        t = {"name": name}
        t.update({k: v for k, v in extra.items() if k != "children"})
        t["components"] = components + ([{"type": "ThingInfo", "fields": {"title": title, "icon": extra.get("icon", "weapon_" + name),
                                                                          "order": order}}] if title else [])
        if "children" in extra:
            t["children"] = extra["children"]
        t.pop("icon", None)
        write(name, t)

    def rigid(mass, **fields):
        return {"type": "RigidBody", "fields": dict({"mass": mass}, **fields)}

    def collider(**fields):
        return {"type": "Collider", "fields": fields}

    def voice(clip=None, volume=1.0):
        return {"type": "SoundPlayer", "fields": dict({"volume": volume}, **({"clip": clip} if clip else {}))}

    item("bomb1", "Bomb", 900, [
        rigid(3, angularDrag=0.3),
        collider(shape="circle", radius=0.24, offset=[-0.02, -0.05], friction=0.5, bounciness=0.1),
        sprite("weapon_bomb1", (0.64, 0.64), "Front", 5), voice(), {"type": "stickPress"}, {"type": "Missile"}], tag="bomb")
    item("bomb2", "Big bomb", 901, [
        rigid(8, angularDrag=0.3),
        collider(shape="box", size=[0.5, 1.2], offset=[0, -0.1], friction=0.5),
        sprite("weapon_bomb2", (0.6, 1.35), "Front", 5), voice(), {"type": "stickPress"}, {"type": "Missile"}], tag="bomb")
    item("kasikara1", "Mine", 902, [
        rigid(5, angularDrag=0.3),
        collider(shape="circle", radius=0.38, friction=0.5),
        sprite("weapon_kasikara1", (0.8, 0.8), "Front", 5), voice(), {"type": "stickPress"}, {"type": "Missile"}])
    # Heavy enough that the salvo's pushes of 50000 down to 20000 for one step send it off at 25
    # down to 10 units a second, so a salvo spreads from far to near.
    item("raketa", None, 0, [
        rigid(40, angularDrag=0.5),
        collider(shape="box", size=[0.6, 0.14], friction=0.3),
        sprite("weapon_raketa", (0.8, 0.2), "Front", 6), voice(), {"type": "Missile"}, {"type": "SweptFlight"}])
    # Rockets appear at (-1.78, 1.5) from its centre, beyond its tubes and outside its colliders.
    item("raketniSistem1", "Rockets", 903, [
        rigid(60, angularDrag=0.5),
        collider(shape="box", size=[2.6, 0.8], offset=[0.2, -0.85], friction=0.7),
        collider(shape="box", size=[1.9, 0.55], offset=[-0.35, 0.1], friction=0.7),
        sprite("weapon_raketniSistem1", (3.2, 2.6), "Front", 5), voice(), {"type": "stickPress"}])
    item("strela", None, 0, [
        rigid(1, gravityScale=0.6, angularDrag=0.05),
        collider(shape="box", size=[0.6, 0.05], friction=0.2, bounciness=0.1),
        sprite("weapon_strela", (0.6, 0.06), "Front", 6), {"type": "Strela"}, {"type": "SweptFlight"}], layer="Default")
    item("luk1", "Bow", 904, [
        rigid(0.6, angularDrag=0.5),
        collider(shape="box", size=[0.22, 0.9], offset=[0.06, 0], friction=0.5),
        sprite("weapon_luk_idle", (0.4, 1.0), "Front", 5), voice("bow_shot", 0.9), {"type": "stickPress"},
        {"type": "Luk", "fields": {"strela": "@strela"}}], icon="weapon_luk_idle",
        children=[{"name": "nockedArrow", "active": False, "transform": {"position": [0.03, 0, 0]},
                   "components": [sprite("weapon_luk_nocked", (0.7, 0.06), "Front", 6)]}])
    # Drawn small at a large scale: a missile's blast shows it at its own scale (3 units across),
    # the launcher's flash at scale 4 (1.8 units).
    item("missileExplosion", None, 0, [
        sprite("weapon_missile_explosion", (0.45, 0.45), "Effects", 10),
        {"type": "ExplosionFlash", "fields": {"lifetime": 1.4, "growth": 1.5}}], transform={"scale": [7, 7]})


if __name__ == "__main__":
    main(sys.argv[1:])
