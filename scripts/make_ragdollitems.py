#!/usr/bin/env python3
"""Writes the syringe, food and wearable templates (content/templates/ragdollitems) and their
item sprites.

Every item is a pressable single piece: a rigid body, a collider, a sprite, stickPress (no
father), the item's own component and a ThingInfo for the things list (orders 700 to 799).
Syringes also carry a sound player for their injection sound; they are drawn standing, the
needle at the negative y end, because a held syringe turns its local negative y axis to the
nearest torso. Wearables are found by their copy names, so their template names are fixed; the
clothing they show lives hidden inside the ragdoll templates (make_ragdolls.py), and the item
sprites of all but the boots are that clothing drawn larger.

Run it from anywhere: python3 scripts/make_ragdollitems.py (add --content DIR to write into
another content folder). The syringe tag and the wearables' copy names come from the code
(src/vocab/Vocabulary.h).
"""
import json
import os
import sys

import cpp_constants as cpp

TEMPLATES = None  # content/templates/ragdollitems, set by main()
SPRITES = None  # content/sprites, set by main()
ITEM_LAYER, ITEM_ORDER = "Front", 5
SPRIC = cpp.string("vocab/Vocabulary.h", "kTagSpric")
CLONE = cpp.string("vocab/Vocabulary.h", "kCloneSuffix")


def wearable(constant):
    """A wearable's template name: its copy name from the code, without the suffix."""
    name = cpp.string("vocab/Vocabulary.h", constant)
    assert name.endswith(CLONE), name
    return name[:-len(CLONE)]


# name: (kind, title, liquid colour, mark). Kind 2 gives look 1 with zombie2Real's sprites, 3
# look 2 with zombie1Real's, 4 look 3 with zombie3Real's: each serum has the colour of its look.
SYRINGES = {
    "spric1": (1, "Lethal shot", "#2a2a2a", "cross"),
    "spric2": (2, "Pale serum", "#9cc3b5", "z"),
    "spric3": (3, "Green serum", "#7fb069", "z"),
    "spric4": (4, "Dark serum", "#4f7a3a", "z"),
    "spric5": (5, "Dismember", "#d9641e", "cut"),
    "spric6": (6, "Poison", "#8a3fb8", "drop"),
}
SYRINGE_SIZE = (0.18, 0.72)
SYRINGE_COLLIDER = (0.14, 0.7)

# name: (title, addHealth, sprite size, collider: ("circle", r) or ("box", (w, h)), mass)
FOODS = {
    "jabuka1": ("Apple", 2, (0.34, 0.36), ("circle", 0.16), 0.2),
    "burger1": ("Burger", 5, (0.46, 0.36), ("box", (0.44, 0.32)), 0.35),
    "torta1": ("Cake", 10, (0.48, 0.36), ("box", (0.46, 0.3)), 0.4),
}

# name: (title, sprite, sprite size, mass)
WEARABLES = {
    wearable("kNaocare1Clone"): ("Glasses", "ragdoll_glasses", (0.44, 0.15), 0.1),
    wearable("kGasMask1Clone"): ("Gas mask", "ragdoll_gasmask", (0.42, 0.34), 0.4),
    wearable("kHelmet1Clone"): ("Army helmet", "ragdoll_helmet1", (0.48, 0.34), 0.6),
    wearable("kHelmet3Clone"): ("Hard hat", "ragdoll_helmet3", (0.48, 0.36), 0.5),
    wearable("kHelmetSpartan1Clone"): ("Spartan", "ragdoll_helmet_spartan", (0.48, 0.43), 0.7),
    wearable("kMedal1Clone"): ("Medal", "ragdoll_medal", (0.22, 0.35), 0.1),
    wearable("kBootsClone"): ("Boots", "wear_boots", (0.5, 0.28), 0.6),
}

SVG_HEAD = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">\n'


def svg(w, h, comment, body):
    return SVG_HEAD.format(w=w, h=h) + "  <!-- " + comment + " -->\n" + body + "</svg>\n"


def syringe_svg(name, liquid, mark):
    # 36 x 144: thumb rest and plunger at the top, the barrel with its dose, the needle below.
    b = ('  <rect x="6" y="0" width="24" height="6" rx="2" fill="#5b6068"/>\n'
         '  <rect x="15" y="6" width="6" height="26" fill="#8d939b"/>\n'
         '  <rect x="2" y="30" width="32" height="6" rx="2" fill="#5b6068"/>\n'
         '  <rect x="7" y="36" width="22" height="76" rx="3" fill="#eef4f8" stroke="#7c8790" stroke-width="2"/>\n'
         f'  <rect x="9" y="56" width="18" height="54" rx="2" fill="{liquid}"/>\n'
         '  <rect x="8" y="50" width="20" height="6" fill="#3d4148"/>\n')
    for y in (66, 78, 90, 102):
        b += f'  <line x1="7" y1="{y}" x2="13" y2="{y}" stroke="#40464d" stroke-width="1.5"/>\n'
    if mark == "cross":
        b += ('  <line x1="14" y1="76" x2="24" y2="88" stroke="#e8e8e8" stroke-width="3"/>\n'
              '  <line x1="24" y1="76" x2="14" y2="88" stroke="#e8e8e8" stroke-width="3"/>\n')
    elif mark == "z":
        b += '  <polyline points="14,76 24,76 14,90 24,90" fill="none" stroke="#1e2a18" stroke-width="3"/>\n'
    elif mark == "cut":
        b += ('  <line x1="19" y1="72" x2="19" y2="96" stroke="#fff3e0" stroke-width="2.5" stroke-dasharray="4 3"/>\n')
    else:
        b += '  <path d="M19 74 Q26 86 19 92 Q12 86 19 74 Z" fill="#e9d8f5"/>\n'
    b += ('  <rect x="14" y="112" width="8" height="8" fill="#7c8790"/>\n'
          '  <polygon points="17,120 19,120 18.4,144 17.6,144" fill="#b9c0c7"/>\n')
    return svg(36, 144, f"Syringe {name}: plunger up, dose in the barrel, needle down.", b)


def food_sprites():
    return {
        "food_jabuka1": svg(68, 72, "Apple with a leaf.",
                            '  <path d="M34 18 C18 6 0 16 4 40 C8 62 24 72 34 64 C44 72 60 62 64 40 C68 16 50 6 34 18 Z" '
                            'fill="#d8322b" stroke="#7d1612" stroke-width="3"/>\n'
                            '  <path d="M34 18 L37 4" stroke="#5a3a1a" stroke-width="4" stroke-linecap="round"/>\n'
                            '  <path d="M38 10 Q50 0 58 8 Q48 16 38 10 Z" fill="#4f9a3a"/>\n'
                            '  <ellipse cx="20" cy="32" rx="5" ry="9" fill="#f07a70"/>\n'),
        "food_burger1": svg(92, 72, "Burger: bun, lettuce, cheese, patty, bun.",
                            '  <path d="M6 30 Q6 2 46 2 Q86 2 86 30 Z" fill="#d9923a" stroke="#7a4a14" stroke-width="3"/>\n'
                            '  <circle cx="30" cy="14" r="2" fill="#fff3c4"/><circle cx="50" cy="10" r="2" fill="#fff3c4"/>'
                            '<circle cx="64" cy="18" r="2" fill="#fff3c4"/>\n'
                            '  <path d="M2 34 Q12 28 22 34 Q32 28 46 34 Q60 28 70 34 Q80 28 90 34 L90 38 L2 38 Z" fill="#5fb040"/>\n'
                            '  <polygon points="4,38 88,38 80,46 60,40 12,44" fill="#f2c230"/>\n'
                            '  <rect x="4" y="42" width="84" height="12" rx="5" fill="#6b3a1e"/>\n'
                            '  <path d="M6 56 L86 56 Q86 70 46 70 Q6 70 6 56 Z" fill="#d9923a" stroke="#7a4a14" stroke-width="3"/>\n'),
        "food_torta1": svg(96, 72, "A slice of cake with cream and a cherry.",
                           '  <polygon points="4,30 92,18 92,68 4,68" fill="#f6e2b8" stroke="#8a5a2a" stroke-width="3"/>\n'
                           '  <rect x="4" y="44" width="88" height="7" fill="#b0413e"/>\n'
                           '  <polygon points="4,30 92,18 92,26 4,38" fill="#fff8f0"/>\n'
                           '  <circle cx="74" cy="14" r="9" fill="#c8102e" stroke="#6a0818" stroke-width="2"/>\n'
                           '  <path d="M74 6 Q78 -2 86 2" fill="none" stroke="#3d6b22" stroke-width="2"/>\n'),
    }


def boots_svg():
    boot = ('<path d="M{x0} 4 L{x1} 4 L{x1} 30 L{x2} 38 L{x2} 54 L{xs} 54 L{xs} 4 Z" fill="#5a3a1a" '
            'stroke="#2a1a0a" stroke-width="4"/>')
    left = boot.format(x0=10, x1=40, x2=58, xs=6)
    right = boot.format(x0=56, x1=86, x2=104, xs=52)
    return svg(108, 60, "A pair of boots.", f"  {left}\n  {right}\n"
               '  <rect x="6" y="48" width="52" height="6" fill="#2a1a0a"/><rect x="52" y="48" width="52" height="6" fill="#2a1a0a"/>\n')


def body(mass):
    return {"type": "RigidBody", "fields": {"mass": mass, "angularDrag": 0.5}}


def sprite(name, size):
    return {"type": "SpriteRenderer", "fields": {"sprite": name, "size": list(size), "layer": ITEM_LAYER,
                                                 "order": ITEM_ORDER}}


def box(size):
    return {"type": "Collider", "fields": {"shape": "box", "size": [round(v, 3) for v in size], "friction": 0.6}}


def thing(title, icon, order):
    assert len(title) <= 11, title
    return {"type": "ThingInfo", "fields": {"title": title, "icon": icon, "order": order}}


def write(name, template):
    with open(os.path.join(TEMPLATES, name + ".json"), "w") as f:
        json.dump(template, f, indent=1)
        f.write("\n")


def write_sprite(name, text):
    with open(os.path.join(SPRITES, name + ".svg"), "w") as f:
        f.write(text)


def main(argv):
    global TEMPLATES, SPRITES
    content = cpp.content_dir(argv, "Writes the syringe, food and wearable templates and their sprites.")
    TEMPLATES = os.path.join(content, "templates", "ragdollitems")
    SPRITES = os.path.join(content, "sprites")
    os.makedirs(TEMPLATES, exist_ok=True)
    os.makedirs(SPRITES, exist_ok=True)
    for i, (name, (kind, title, liquid, mark)) in enumerate(SYRINGES.items()):
        art = "syringe_" + name
        write_sprite(art, syringe_svg(name, liquid, mark))
        write(name, {"name": name, "tag": SPRIC, "components": [
            body(0.15), box(SYRINGE_COLLIDER), sprite(art, SYRINGE_SIZE),
            {"type": "SoundPlayer", "fields": {"volume": 0.9}},
            {"type": "stickPress"},
            {"type": "spric", "fields": {"spricNumber": kind, "spricSound": "inject"}},
            thing(title, art, 700 + i),
        ]})

    for name, text in food_sprites().items():
        write_sprite(name, text)
    for i, (name, (title, heals, size, (shape, dims), mass)) in enumerate(FOODS.items()):
        if shape == "circle":
            collider = {"type": "Collider", "fields": {"shape": "circle", "radius": dims, "friction": 0.6}}
        else:
            collider = box(dims)
        write(name, {"name": name, "components": [
            body(mass), collider, sprite("food_" + name, size), {"type": "stickPress"},
            {"type": "Hrana", "fields": {"addHealth": heals}},
            thing(title, "food_" + name, 720 + i),
        ]})

    write_sprite("wear_boots", boots_svg())
    for i, (name, (title, art, size, mass)) in enumerate(WEARABLES.items()):
        write(name, {"name": name, "components": [
            body(mass), box((size[0] * 0.95, size[1] * 0.9)), sprite(art, size), {"type": "stickPress"},
            {"type": "Naocare"},
            thing(title, art, 740 + i),
        ]})


if __name__ == "__main__":
    main(sys.argv[1:])
