#!/usr/bin/env python3
"""Writes the hand skins: one template per skin under content/arms/ and the
materials they are drawn with, from the table of looks below. Run it from
the repository root after changing them; the files it writes are ordinary
content and are committed.

    python3 tools/content/make_arms.py

Every skin is the same first-person arm: a shoulder, the upper arm and the
forearm in a sleeve, and a hand closed around the whip's handle whose wrist
the right-hand IK turns onto the weapon's grip. Beside each skin,
arms/icons/ holds its hand and the end of its sleeve alone, which
lashfall-icons draws for the shop (content/ui/icons/icons.json). In the wrist's frame the
handle runs along z, the back of the hand faces +x, the fingers curl round
the handle at -x and the thumb lies on top (+y). A look chooses the sleeve
and the hand: a bare hand of some skin colour, a glove (the fingers of one
colour, with a cuff), a boxing glove, or a gauntlet of plates.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the tools
from contentlib import write  # noqa: E402

OUT = "content/arms"

# Each look names its hand kind and the colours of its parts; "glow" lights
# the joints and rivets of a gauntlet from within.
SKINS = {
    "arms_default": {"hand": "bare", "skin": "#E9B48E", "sleeve": "#3D5C8F", "cuff": "#24365A"},
    "arms_hand_tan": {"hand": "bare", "skin": "#C98E5E", "sleeve": "#4F7A3A", "cuff": "#2F4C22"},
    "arms_hand_brown": {"hand": "bare", "skin": "#8D5A3B", "sleeve": "#A8423A", "cuff": "#6E2620"},
    "arms_hand_dark": {"hand": "bare", "skin": "#5A3A26", "sleeve": "#E0B43A", "cuff": "#8A6A18"},
    "arms_hand_green": {"hand": "bare", "skin": "#7FA352", "sleeve": "#5B3F7A", "cuff": "#3A2650", "claws": "#E8E2C8"},
    "arms_glove_work": {"hand": "glove", "skin": "#E9B48E", "glove": "#D2A24C", "gloveCuff": "#7E7E84",
                        "sleeve": "#3C5A80", "cuff": "#26384F", "palm": "#9A7434"},
    "arms_glove_leather": {"hand": "glove", "skin": "#E9B48E", "glove": "#6E4426", "gloveCuff": "#4A2C18",
                           "sleeve": "#2A2A30", "cuff": "#151518", "studs": "#C8CCD2"},
    "arms_glove_boxing": {"hand": "boxing", "skin": "#D9A07A", "glove": "#C8262A", "gloveCuff": "#F2F2F2",
                          "sleeve": "#D9A07A", "cuff": "#F2F2F2"},
    "arms_glove_biker": {"hand": "fingerless", "skin": "#E9B48E", "glove": "#232326", "gloveCuff": "#232326",
                         "sleeve": "#6B3A22", "cuff": "#3E2314", "studs": "#D0D4DA"},
    "arms_armor_iron": {"hand": "gauntlet", "plate": "#737880", "joint": "#3C3F45", "rivet": "#B9BDC3",
                        "sleeve": "#6E6A62", "cuff": "#4A3A2A"},
    "arms_armor_knight": {"hand": "gauntlet", "plate": "#8995A6", "joint": "#36404E", "rivet": "#E2B844",
                          "sleeve": "#2E4D8F", "cuff": "#1C3160"},
    "arms_armor_gold": {"hand": "gauntlet", "plate": "#D19A26", "joint": "#7A5410", "rivet": "#FFF0B0",
                        "sleeve": "#6A1E22", "cuff": "#3E1014"},
    "arms_armor_dark": {"hand": "gauntlet", "plate": "#2E2A34", "joint": "#17151B", "rivet": "#FF5A2A",
                        "sleeve": "#1E1B22", "cuff": "#100E12", "glow": "#8A2A0A"},
}


def material(skin, role, colour, glow=None):
    name = "%s_%s" % (skin[len("arms_"):], role)
    data = {"name": name, "shader": "Standard", "colors": {"_Color": colour}}
    if glow:
        data["colors"]["_EmissionColor"] = glow
    write("%s/materials/%s.material.json" % (OUT, name), data)
    return "arms/materials/%s.material.json" % name


def part(name, position, mesh, mat, rotation=None, scale=None):
    node = {"name": name, "position": [round(v, 4) for v in position]}
    if rotation:
        node["rotation"] = rotation
    if scale:
        node["scale"] = scale
    node["components"] = [{"type": "MeshRenderer", "mesh": mesh, "materials": [mat]}]
    return node


def capsule(r, h, seg=14, rings=6):
    return "proc:capsule?radius=%g&height=%g&segments=%d&rings=%d" % (r, h, seg, rings)


def cylinder(r, h, seg=20):
    return "proc:cylinder?radius=%g&height=%g&segments=%d" % (r, h, seg)


def sphere(r, seg=24, rings=16):
    return "proc:sphere?radius=%g&segments=%d&rings=%d" % (r, seg, rings)


def box(x, y, z):
    return "proc:box?x=%g&y=%g&z=%g" % (x, y, z)


def cone(r, h, seg=20):
    return "proc:cone?radius=%g&height=%g&segments=%d" % (r, h, seg)


ALONG_Z = [90, 0, 0]  # a capsule or cylinder (built along y) turned along the handle
FINGER_Z = [0.028, 0.009, -0.01, -0.028]
FINGER_R = [0.0165, 0.017, 0.0165, 0.015]
FINGER_H = [0.062, 0.066, 0.062, 0.054]


def fist(mat_back, mat_fingers, mat_thumb=None, finger_r=0.0, knuckle_mat=None):
    """The closed hand round the handle."""
    parts = [
        part("Back", [0.022, 0.002, -0.002], sphere(0.05), mat_back, scale=[0.7, 0.95, 1.12]),
        part("Knuckles", [0.006, 0.03, 0.004], capsule(0.019 + finger_r, 0.088), knuckle_mat or mat_back, ALONG_Z),
    ]
    for i in range(4):
        parts.append(part("Finger%d" % i, [-0.022, -0.004, FINGER_Z[i]], capsule(FINGER_R[i] + finger_r, FINGER_H[i]),
                          mat_fingers, [0, 0, 8]))
    parts.append(part("Thumb", [-0.016, 0.03, 0.018], capsule(0.0165 + finger_r, 0.068), mat_thumb or mat_fingers, [78, -14, 0]))
    return parts


def bare_hand(name, look):
    skin = material(name, "skin", look["skin"])
    parts = fist(skin, skin)
    if "claws" in look:
        claw = material(name, "claw", look["claws"])
        for i in range(4):
            parts.append(part("Claw%d" % i, [-0.041, -0.036, FINGER_Z[i]], cone(0.0065, 0.02, 10), claw, [0, 0, 125]))
    return parts


def glove_hand(name, look):
    glove = material(name, "glove", look["glove"])
    cuff = material(name, "glove_cuff", look["gloveCuff"])
    parts = fist(glove, glove, finger_r=0.001)
    parts.append(part("GloveCuff", [0.018, 0, -0.056], cylinder(0.044, 0.034), cuff, ALONG_Z))
    if "palm" in look:
        palm = material(name, "palm", look["palm"])
        for i in range(4):
            parts.append(part("Pad%d" % i, [-0.037, -0.012, FINGER_Z[i]], sphere(0.011, 12, 8), palm, scale=[0.8, 1, 1]))
    if "studs" in look:
        stud = material(name, "stud", look["studs"])
        for i, z in enumerate([-0.03, -0.004, 0.022]):
            parts.append(part("Stud%d" % i, [0.056, 0.0, z], sphere(0.006, 10, 6), stud))
    return parts


def fingerless_hand(name, look):
    glove = material(name, "glove", look["glove"])
    skin = material(name, "skin", look["skin"])
    stud = material(name, "stud", look["studs"])
    parts = fist(glove, skin, mat_thumb=skin, knuckle_mat=glove)
    for i in range(4):
        # The glove's cut-off finger ends as a band round each finger's root.
        parts.append(part("Band%d" % i, [-0.012, 0.012, FINGER_Z[i]], cylinder(FINGER_R[i] + 0.003, 0.014, 14), glove, [0, 0, 60]))
    parts.append(part("GloveCuff", [0.018, 0, -0.054], cylinder(0.043, 0.03), glove, ALONG_Z))
    parts.append(part("Snap", [0.06, 0.0, -0.052], sphere(0.007, 10, 6), stud))
    return parts


def boxing_hand(name, look):
    glove = material(name, "glove", look["glove"])
    band = material(name, "band", look["gloveCuff"])
    return [
        part("Glove", [0.004, 0.004, 0.004], sphere(0.06, 28, 18), glove, scale=[1.0, 0.92, 1.1]),
        part("Thumb", [-0.01, 0.045, 0.026], capsule(0.022, 0.07), glove, [70, -10, 0]),
        part("Band", [0.01, 0, -0.062], cylinder(0.046, 0.048, 24), band, ALONG_Z),
        part("Stripe", [0.01, 0, -0.062], cylinder(0.0475, 0.012, 24), glove, ALONG_Z),
    ]


def gauntlet_hand(name, look):
    plate = material(name, "plate", look["plate"])
    joint = material(name, "joint", look["joint"], look.get("glow"))
    rivet = material(name, "rivet", look["rivet"], look.get("glow"))
    parts = fist(joint, plate, mat_thumb=plate, finger_r=0.002, knuckle_mat=joint)
    parts += [
        part("BackPlate", [0.05, 0.004, -0.004], box(0.014, 0.085, 0.11), plate),
        part("KnuckleGuard", [0.018, 0.04, 0.004], capsule(0.024, 0.1, 16, 6), plate, ALONG_Z),
        part("Cuff", [0.014, 0, -0.07], cylinder(0.056, 0.07, 24), plate, ALONG_Z),
        part("CuffRim", [0.014, 0, -0.036], cylinder(0.06, 0.012, 24), joint, ALONG_Z),
        part("Flare", [0.014, 0, -0.112], cylinder(0.062, 0.016, 24), plate, ALONG_Z),
    ]
    for i, (y, z) in enumerate([(0.035, 0.045), (-0.035, 0.045), (0.035, -0.05), (-0.035, -0.05)]):
        parts.append(part("Rivet%d" % i, [0.058, y, z], sphere(0.006, 10, 6), rivet))
    return parts


HANDS = {"bare": bare_hand, "glove": glove_hand, "fingerless": fingerless_hand, "boxing": boxing_hand,
         "gauntlet": gauntlet_hand}


def forearm_parts(name, look):
    sleeve = material(name, "sleeve", look["sleeve"])
    cuff = material(name, "cuff", look["cuff"])
    parts = [part("Forearm", [0, 0, 0.12], capsule(0.042, 0.3, 20, 4), sleeve, [90, 0, 0]),
             part("Cuff", [0, 0, 0.235], cylinder(0.046, 0.05), cuff, [90, 0, 0])]
    if look["hand"] in ("bare", "fingerless", "glove"):
        skin = material(name, "skin", look["skin"])
        parts.append(part("WristSkin", [0, 0, 0.265], cylinder(0.033, 0.05, 16), skin, [90, 0, 0]))
    if look["hand"] == "gauntlet":
        plate = material(name, "plate", look["plate"])
        joint = material(name, "joint", look["joint"], look.get("glow"))
        parts.append(part("Vambrace", [0, 0, 0.16], cylinder(0.05, 0.16, 24), plate, [90, 0, 0]))
        parts.append(part("VambraceRim", [0, 0, 0.08], cylinder(0.053, 0.014, 24), joint, [90, 0, 0]))
        parts.append(part("VambraceRidge", [0, 0.05, 0.16], box(0.012, 0.012, 0.15), joint))
    return parts


def arms_template(name, look):
    sleeve = material(name, "sleeve", look["sleeve"])
    hand = HANDS[look["hand"]](name, look)
    elbow = {"name": "Elbow", "position": [0, 0, 0.3], "rotation": [-30, 0, 0],
             "children": forearm_parts(name, look) + [{"name": "Wrist", "position": [0, 0, 0.3], "children": hand}]}
    shoulder = {"name": "Shoulder", "position": [0.24, -0.36, 0.02], "rotation": [-20, -10, 0],
                "children": [part("UpperArm", [0, 0, 0.15], capsule(0.05, 0.34, 20, 4), sleeve, [90, 0, 0]), elbow]}
    return {
        "name": "".join(w.capitalize() for w in name.split("_")),
        "components": [
            {"type": "Parameter", "name": name, "icon": "ui/icons/%s.png" % name if os.path.exists(
                "content/ui/icons/%s.png" % name) else None, "progress": 0, "maxProgress": 1, "isSelect": False},
            {"type": "Arms", "parameter": "#root:Parameter", "armsGo": "#root", "armsT": "#root",
             "ikAnim": "#root:CharacterIkAnim"},
            {"type": "Animator", "controller": "arms/arms.controller.json",
             "rightHandIk": {"upperT": "#root/Shoulder", "lowerT": "#root/Shoulder/Elbow",
                             "endT": "#root/Shoulder/Elbow/Wrist"}},
            {"type": "CharacterIkAnim", "characterAnim": "#root:Animator", "_weightL": 0, "_weightR": 1},
        ],
        "children": [shoulder],
    }


def icon_template(name, look):
    """The hand and the end of the sleeve alone, which the shop's icon shows."""
    near = [p for p in forearm_parts(name, look) if p["name"] in ("Cuff", "WristSkin")]
    hand = HANDS[look["hand"]](name, look)
    return {"name": "".join(w.capitalize() for w in name.split("_")) + "Icon",
            "children": [{"name": "Forearm", "position": [0, 0, -0.27],
                          "children": near + [{"name": "Wrist", "position": [0, 0, 0.3], "children": hand}]}]}


def main():
    for name, look in SKINS.items():
        tpl = arms_template(name, look)
        if tpl["components"][0]["icon"] is None:
            del tpl["components"][0]["icon"]
        write("%s/%s.json" % (OUT, name), tpl)
        write("%s/icons/%s.json" % (OUT, name), icon_template(name, look))


if __name__ == "__main__":
    main()
