#!/usr/bin/env python3
"""Writes the base whip's content: its template, its animator controller and
its clips, from the few numbers below. Run it from the repository root after
changing them; the files it writes are ordinary content and are committed.

    python3 tools/content/make_whip.py

The lash is a chain of BONES bones under the whip's root (B0 at the handle's
end, each the next one's parent) and an end marker; every clip animates each
bone's local position (the segment's length) and its local Euler angles (the
bend at that joint). Lengths are measured from B0: at the shortest reach the
straight lash ends REACH_MIN from it, at the longest REACH_MIN + REACH_SPAN,
which is what the whip's "Length" parameter measures (0 and 1).
"""
import json
import math
import os

BONES = 20
REACH_MIN = 1.403825
REACH_SPAN = 8.51118
SEG_NEAR = REACH_MIN / BONES
SEG_FAR = (REACH_MIN + REACH_SPAN) / BONES
SEG_BIND = 0.25  # the pose the tube is built in

STRIKE_LENGTH = 0.32  # seconds
CONTACT_TIME = 0.17   # the lash arrives: SetTarget
RETURN_LENGTH = 0.3
HOLD_LENGTH = 1.2
IDLE_LENGTH = 2.4

OUT = "content/weapons/whip"
ANIM = OUT + "/anim"


def bone_path(i):
    return "/".join("B%d" % k for k in range(i + 1))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def r(x):
    return round(x, 4)


def clip(name, length, loop, keys_of_bone, events=()):
    """keys_of_bone(i) -> list of (time, segment, pitch, yaw)."""
    tracks = []
    for i in range(BONES + 1):
        keys = keys_of_bone(i)
        if i > 0:
            tracks.append({"path": bone_path(i) if i < BONES else bone_path(BONES - 1) + "/End",
                           "property": "localPosition",
                           "keys": [[r(t), 0, 0, r(seg)] for t, seg, _, _ in keys],
                           "interpolation": "smooth"})
        if i < BONES:
            tracks.append({"path": bone_path(i), "property": "localEulerAngles",
                           "keys": [[r(t), r(p), r(y), 0] for t, _, p, y in keys],
                           "interpolation": "smooth"})
    data = {"name": name, "length": length, "loop": loop, "tracks": tracks}
    if events:
        data["events"] = [{"time": r(t), "function": f} for t, f in events]
    write("%s/%s.json" % (ANIM, name), data)
    return "weapons/whip/anim/%s.json" % name


def u(i):
    """Where bone i lies along the lash, 0 at the handle, 1 at the tip."""
    return i / BONES


# The lash at rest hangs from the fist in a loose curl that sways a little.
def idle_keys(i):
    sway = 2.5 * math.sin(u(i) * math.pi)
    return [(0, SEG_NEAR, 6.5, sway), (IDLE_LENGTH / 2, SEG_NEAR, 7.5, -sway), (IDLE_LENGTH, SEG_NEAR, 6.5, sway)]


# The strike: coiled back over the shoulder, it unrolls from the handle out
# and arrives straight at full reach, then the tip snaps over (the crack).
def strike_keys(seg):
    def keys(i):
        t_unroll = CONTACT_TIME * (0.35 + 0.6 * u(i))  # the joint straightens as the wave passes it
        return [
            (0, seg * 0.45, -16, 0),
            (t_unroll * 0.6, seg * 0.7, -10 * (1 - u(i) * 0.3), 0),
            (t_unroll, seg * 0.95, 1.5 * u(i), 0),
            (CONTACT_TIME, seg, 0, 0),
            (CONTACT_TIME + 0.05, seg, 2.5 * u(i) ** 2, 0),
            (STRIKE_LENGTH, seg, 0.2, 0),
        ]
    return keys


# The hold: the lash reaches the gripped part, bending so that its tip trails
# the drag (toward -direction), with a slow ripple running down it.
def hold_keys(seg, dx, dy):
    bend = 90.0 / BONES  # degrees per joint when the part lags 45 degrees
    def keys(i):
        ripple = 0.25 * math.sin(u(i) * math.pi * 2)
        p = 0.05 + dy * bend
        y = -dx * bend
        return [(0, seg, p, y), (HOLD_LENGTH / 2, seg, p + ripple, y - ripple * 0.5), (HOLD_LENGTH, seg, p, y)]
    return keys


# The return: the lash folds back from the tip and settles into the curl.
def return_keys(seg):
    def keys(i):
        return [
            (0, seg, 0.2, 0),
            (RETURN_LENGTH * 0.35, seg * 0.55, 4 + 8 * u(i), 0),
            (RETURN_LENGTH * 0.7, SEG_NEAR * 1.1, 9, 0),
            (RETURN_LENGTH, SEG_NEAR, 6.5, 0),
        ]
    return keys


def reach_tree(near, far):
    return {"parameter": "Length", "children": [{"clip": near, "threshold": 0}, {"clip": far, "threshold": 1}]}


def controller():
    idle = clip("idle", IDLE_LENGTH, True, idle_keys)
    strike_events = [(0, "Event1"), (CONTACT_TIME, "Event2")]
    strike = reach_tree(clip("strike_near", STRIKE_LENGTH, False, strike_keys(SEG_NEAR), strike_events),
                        clip("strike_far", STRIKE_LENGTH, False, strike_keys(SEG_FAR), strike_events))
    hold_children = []
    # Poses at two drag strengths: the parts usually lag only a few degrees, and
    # an inverse-distance blend only leaves the centre pose near a child.
    poses = [("centre", 0, 0)]
    for strength, tag in [(0.25, "_soft"), (1, "")]:
        poses += [("right" + tag, strength, 0), ("left" + tag, -strength, 0),
                  ("up" + tag, 0, strength), ("down" + tag, 0, -strength)]
    for name, dx, dy in poses:
        events = [(0, "Event3")]
        near = clip("hold_%s_near" % name, HOLD_LENGTH, True, hold_keys(SEG_NEAR, dx, dy), events)
        far = clip("hold_%s_far" % name, HOLD_LENGTH, True, hold_keys(SEG_FAR, dx, dy), events)
        hold_children.append({"position": [dx, dy], "blendTree": reach_tree(near, far)})
    return_events = [(0, "Event4"), (RETURN_LENGTH, "Event5")]
    back = reach_tree(clip("return_near", RETURN_LENGTH, False, return_keys(SEG_NEAR), return_events),
                      clip("return_far", RETURN_LENGTH, False, return_keys(SEG_FAR), return_events))
    is_on = [{"parameter": "isAtack1"}]
    is_off = [{"parameter": "isAtack1", "mode": "ifNot"}]
    after_contact = round((CONTACT_TIME + 0.03) / STRIKE_LENGTH, 3)
    write(OUT + "/whip.controller.json", {
        "parameters": [
            {"name": "isAtack1", "type": "bool"},
            {"name": "Length", "type": "float"},
            {"name": "DirectionX", "type": "float"},
            {"name": "DirectionY", "type": "float"},
        ],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": idle,
             "transitions": [{"to": "Strike", "conditions": is_on, "duration": 0}]},
            {"name": "Strike", "blendTree": strike,
             "transitions": [
                 {"to": "Hold", "conditions": is_on, "exitTime": 1, "duration": 0.08},
                 {"to": "Return", "conditions": is_off, "exitTime": after_contact, "duration": 0.05}]},
            {"name": "Hold", "blendTree": {"parameter": "DirectionX", "parameterY": "DirectionY",
                                            "children": hold_children},
             "transitions": [{"to": "Return", "conditions": is_off, "duration": 0.06}]},
            {"name": "Return", "blendTree": back,
             "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0}]},
        ]}],
    })


def lash_tree(i):
    """B_i with the rest of the chain below it, straight along the root's forward."""
    node = {"name": "B%d" % i, "position": [0, 0, 0.03 if i == 0 else SEG_BIND]}
    if i + 1 < BONES:
        node["children"] = [lash_tree(i + 1)]
    else:
        node["children"] = [{"name": "End", "position": [0, 0, SEG_BIND]}]
    return node


def bone_refs():
    return ["#root/Root/" + bone_path(i) for i in range(BONES)] + ["#root/Root/" + bone_path(BONES - 1) + "/End"]


def template():
    root = "#root/Root"
    relay = root + ":AnimEvent"
    whip = "#root:Whip"
    write(OUT + "/whip_base.json", {
        "name": "WhipBase",
        "components": [
            {"type": "Parameter", "name": "whip_base", "progress": 1, "maxProgress": 1, "isSelect": True},
            {"type": "AudioSource", "volume": 0.9},
            {"type": "Whip", "parameter": "#root:Parameter", "weaponGo": "#root", "weaponT": "#root",
             "weaponHandT": root + "/Grip", "typeWeapon": 0, "typeAttack": 0,
             "whipAs": "#root:AudioSource", "whoostAc": "sounds/whoosh.wav", "kickAc": "sounds/crack.wav",
             "dragAc": "sounds/whoosh.wav",
             "whipT": root, "whipAnim": root + ":Animator", "whipStartDirT": "#root/Rest",
             "rotationSpeed": 18, "targetVelocity": 6, "targetSpeed": 9,
             "targetKofMin": 3, "targetKofMax": 9, "whipMoveSpeed": 14,
             "forearmT": "#root/Forearm", "whipPositionT": "#root/Rest",
             # Half a plain enemy's life: two taps on the head, chest or hips
             # fell one, a limb takes a share by its mass.
             "damage": 10, "damageDirection": [0, 1.5, 0],
             "effectHit0Go": "weapons/whip/effects/hit.json", "effectHit1Go": "weapons/whip/effects/kill.json",
             "whipBone0T": root + "/B0", "endWhipT": root + "/" + bone_path(BONES - 1) + "/End",
             "pointT": "#root/Point"},
        ],
        "children": [
            {"name": "Rest", "position": [0, 0, 0], "rotation": [-12, -16, 0]},
            {"name": "Forearm", "position": [0.04, -0.06, -0.22]},
            {"name": "Point"},
            {"name": "Root", "position": [0, 0, 0], "rotation": [-12, -16, 0], "components": [
                {"type": "Animator", "controller": "weapons/whip/whip.controller.json"},
                {"type": "AnimEvent",
                 "event1": [{"target": whip, "op": "IsAim", "arg": True}],
                 "event2": [{"target": whip, "op": "SetTarget"}],
                 "event3": [{"target": whip, "op": "IsDrag", "arg": True}],
                 "event4": [{"target": whip, "op": "IsDrag", "arg": False}],
                 "event5": [{"target": whip, "op": "IsAim", "arg": False}]},
                {"type": "SkinnedMeshRenderer", "bones": bone_refs(), "tubeRadius": 0.013, "tubeTaper": 0.2,
                 "tubeSides": 10, "materials": ["weapons/whip/leather.material.json"]},
            ], "children": [
                {"name": "Grip", "position": [0, 0, -0.1]},
                {"name": "Handle", "position": [0, 0, -0.09], "rotation": [90, 0, 0], "components": [
                    {"type": "MeshRenderer", "mesh": "proc:cylinder?radius=0.021&height=0.24&segments=16",
                     "materials": ["weapons/whip/handle.material.json"]}]},
                {"name": "Pommel", "position": [0, 0, -0.215], "components": [
                    {"type": "MeshRenderer", "mesh": "proc:sphere?radius=0.03&segments=16&rings=10",
                     "materials": ["weapons/whip/brass.material.json"]}]},
                {"name": "Ferrule", "position": [0, 0, 0.03], "rotation": [90, 0, 0], "components": [
                    {"type": "MeshRenderer", "mesh": "proc:cylinder?radius=0.025&height=0.04&segments=16",
                     "materials": ["weapons/whip/brass.material.json"]}]},
                lash_tree(0),
            ]},
        ],
    })


def materials():
    write(OUT + "/leather.material.json", {"name": "WhipLeather", "shader": "Standard",
                                           "colors": {"_Color": "#6B3B1F"}})
    write(OUT + "/handle.material.json", {"name": "WhipHandle", "shader": "Standard",
                                          "colors": {"_Color": "#2A1A12"}})
    write(OUT + "/brass.material.json", {"name": "WhipBrass", "shader": "Standard",
                                         "colors": {"_Color": "#C9A046", "_EmissionColor": "#2A1F08"}})


if __name__ == "__main__":
    controller()
    template()
    materials()
