#!/usr/bin/env python3
"""Writes the whips' content: the base whip's template, its animator
controller and its clips, and the template of each elemental kind on the same
lash and clips, from the few numbers and the table below. Run it from the repository root after
changing them; the files it writes are ordinary content and are committed.

    python3 tools/content/make_whip.py

The lash is a chain of BONES bones under the whip's root (B0 at the handle's
end, each the next one's parent) and an end marker; every clip animates each
bone's local position (the segment's length) and its local Euler angles (the
bend at that joint). Lengths are measured from B0: at the shortest reach the
straight lash ends REACH_MIN from it, at the longest REACH_MIN + REACH_SPAN,
which is what the whip's "Length" parameter measures (0 and 1).
"""
import math
import sys

sys.dont_write_bytecode = True  # nothing written beside the tools
from contentlib import gradient, r, write  # noqa: E402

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

VOLUME_REST = 0.14     # the element's reach along the lash at rest

OUT = "content/weapons/whip"
ANIM = OUT + "/anim"


def bone_path(i):
    return "/".join("B%d" % k for k in range(i + 1))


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
        data["events"] = [event(e) for e in events]
    write("%s/%s.json" % (ANIM, name), data)
    return "weapons/whip/anim/%s.json" % name


def event(e):
    """(time, function) or (time, function, argument)."""
    data = {"time": r(e[0]), "function": e[1]}
    if len(e) > 2:
        data["arg"] = r(e[2])
    return data


# How far along each lash effect the element reaches: two segments of the lash
# at that reach (the effects sit on every second bone), never quite nothing.
def volume(seg):
    return max(2 * seg, VOLUME_REST)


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
    idle = clip("idle", IDLE_LENGTH, True, idle_keys, [(0, "Volume", VOLUME_REST)])
    def strike_events(seg):
        # The element runs out along the lash as it unrolls.
        return [(0, "Event1"), (0, "Volume", VOLUME_REST), (CONTACT_TIME * 0.5, "Volume", volume(seg) * 0.6),
                (CONTACT_TIME, "Event2"), (CONTACT_TIME, "Volume", volume(seg))]
    strike = reach_tree(clip("strike_near", STRIKE_LENGTH, False, strike_keys(SEG_NEAR), strike_events(SEG_NEAR)),
                        clip("strike_far", STRIKE_LENGTH, False, strike_keys(SEG_FAR), strike_events(SEG_FAR)))
    hold_children = []
    # Poses at two drag strengths: the parts usually lag only a few degrees, and
    # an inverse-distance blend only leaves the centre pose near a child.
    poses = [("centre", 0, 0)]
    for strength, tag in [(0.25, "_soft"), (1, "")]:
        poses += [("right" + tag, strength, 0), ("left" + tag, -strength, 0),
                  ("up" + tag, 0, strength), ("down" + tag, 0, -strength)]
    for name, dx, dy in poses:
        near = clip("hold_%s_near" % name, HOLD_LENGTH, True, hold_keys(SEG_NEAR, dx, dy),
                    [(0, "Event3"), (0, "Volume", volume(SEG_NEAR))])
        far = clip("hold_%s_far" % name, HOLD_LENGTH, True, hold_keys(SEG_FAR, dx, dy),
                   [(0, "Event3"), (0, "Volume", volume(SEG_FAR))])
        hold_children.append({"position": [dx, dy], "blendTree": reach_tree(near, far)})
    def return_events(seg):
        return [(0, "Event4"), (0, "Volume", volume(seg) * 0.6), (RETURN_LENGTH * 0.5, "Volume", VOLUME_REST),
                (RETURN_LENGTH, "Event5")]
    back = reach_tree(clip("return_near", RETURN_LENGTH, False, return_keys(SEG_NEAR), return_events(SEG_NEAR)),
                      clip("return_far", RETURN_LENGTH, False, return_keys(SEG_FAR), return_events(SEG_FAR)))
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


FX_BONES = range(0, BONES, 2)  # the bones that carry a kind's lash effect


def fx_path(i):
    return "#root/Root/" + bone_path(i) + "/Fx"


def particles(main, rate, shape, colour=None, trails=None):
    system = {"type": "ParticleSystem",
              "main": dict({"duration": 1, "isLooping": True, "isPlayOnAwake": True}, **main),
              "emission": {"rateOverTime": rate}, "shape": shape}
    if colour:
        system["colorOverLifetime"] = {"isEnabled": True, "color": colour}
    if trails:
        system["trails"] = dict({"isEnabled": True}, **trails)
    return system


def edge(length):
    """Born along the bone toward the next one, flying off the lash."""
    return {"shapeType": 2, "length": length, "randomDirectionAmount": 0.6}


# What each kind adds to the lash: the effect on every second bone, the
# effect at the tip, the lash's colour and its sounds.
FIRE = gradient([("#FFF3A0", 0), ("#FF8A1F", 0.4), ("#B3200A", 1)], ((1, 0), (0.8, 0.5), (0, 1)))
BLAST = gradient([("#FFFFFF", 0), ("#FFB020", 0.5), ("#FF2A10", 1)])
KINDS = [
    {"name": "electric", "type": "WhipElectric", "typeWeapon": 1, "leather": "#2E4A7A", "glow": "#1B4FA8",
     "whoosh": "zap_swing", "kick": "zap", "volumeOp": "SetElectricVolume",
     "fx": lambda: [particles({"startLifetime": 0.15, "startSpeed": 0.6, "startSize": 0.05, "maxParticles": 60},
                              70, edge(VOLUME_REST),
                              gradient([("#FFFFFF", 0), ("#7FD4FF", 0.5), ("#3A6BFF", 1)]),
                              {"lifetime": 0.12, "minVertexDistance": 0.01, "widthMultiplier": 0.25}),
                    {"type": "ParticleSystemRenderer", "materials": ["weapons/whip/fx/spark.material.json"],
                     "trailMaterial": "weapons/whip/fx/electric_trail.material.json"}]},
    {"name": "flame", "type": "WhipFlame", "typeWeapon": 3, "leather": "#3A1C10", "glow": "#8A2A08",
     "whoosh": "fire_swing", "kick": "fire_hit", "volumeOp": "SetFlameVolume",
     "fx": lambda: [particles({"startLifetime": 0.3, "startSpeed": 0.5, "startSize": 0.12, "gravityModifier": -0.3,
                               "simulationSpace": 1, "maxParticles": 90}, VOLUME_REST * 200, edge(VOLUME_REST), FIRE),
                    {"type": "ParticleSystemRenderer", "materials": ["weapons/whip/fx/flame.material.json"]}]},
    {"name": "gravity", "type": "WhipGravity", "typeWeapon": 5, "leather": "#3B2260", "glow": "#5A2AB0",
     "whoosh": "warp_swing", "kick": "warp_hit", "volumeOp": "SetGravityVolume",
     "fx": lambda: [particles({"startLifetime": 0.6, "startSpeed": 0.25, "startSize": 0.09, "gravityModifier": -0.08,
                               "simulationSpace": 1, "maxParticles": 60}, VOLUME_REST * 50, edge(VOLUME_REST),
                              gradient([("#F0E0FF", 0), ("#B57CFF", 0.5), ("#5B2BD6", 1)], ((0, 0), (1, 0.2), (0, 1)))),
                    {"type": "ParticleSystemRenderer", "materials": ["weapons/whip/fx/lift.material.json"]}]},
    {"name": "bubble", "type": "WhipBubble", "typeWeapon": 5, "leather": "#1F6F8A", "glow": "#0E5A73",
     "whoosh": "bubble_swing", "kick": "bubble_pop",
     "fx": lambda: [particles({"startLifetime": 0.9, "startSpeed": 0.2, "startSize": 0.07, "gravityModifier": -0.12,
                               "simulationSpace": 1, "maxParticles": 24}, 9, edge(0.3),
                              gradient([("#FFFFFF", 0), ("#BFF1FF", 1)], ((0, 0), (1, 0.15), (0.8, 0.85), (0, 1)))),
                    {"type": "ParticleSystemRenderer", "materials": ["weapons/whip/fx/bubble.material.json"]}]},
    {"name": "blade", "type": "WhipBlade", "typeWeapon": 2, "leather": "#8C96A3", "glow": "#2A3240",
     "whoosh": "blade_swing", "kick": "crack",
     "fx": lambda: [particles({"startLifetime": 0.25, "startSpeed": 0.05, "startSize": 0.09, "maxParticles": 8},
                              2.5, edge(0.3), gradient([("#FFFFFF", 0), ("#CFE8FF", 1)], ((0, 0), (1, 0.3), (0, 1)))),
                    {"type": "ParticleSystemRenderer", "materials": ["weapons/whip/fx/gleam.material.json"]}]},
    {"name": "explosion", "type": "WhipExplosion", "typeWeapon": 6, "leather": "#1A1A20", "glow": "#2A0600",
     "whoosh": "whoosh", "kick": "blast_crack",
     "fx": lambda: [particles({"startLifetime": 0.35, "startSpeed": 0.8, "startSize": 0.05, "gravityModifier": 0.4,
                               "simulationSpace": 1, "maxParticles": 20}, 12, edge(0.3),
                              gradient([("#FFF6C0", 0), ("#FF7A10", 0.6), ("#601000", 1)])),
                    {"type": "ParticleSystemRenderer", "materials": ["weapons/whip/fx/ember.material.json"],
                     "renderMode": 1, "lengthScale": 2.5}]},
    # The lash's wisps are left in the air as the player runs on: pale, since
    # the rocket whip is the bonus levels' and dark wisps read as dirt on snow.
    {"name": "rocket", "type": "WhipRocket", "typeWeapon": 7, "leather": "#4E5A2C", "glow": "#1E2608",
     "whoosh": "whoosh", "kick": "rocket_launch",
     "fx": lambda: [particles({"startLifetime": 0.5, "startSpeed": 0.15, "startSize": 0.06, "gravityModifier": -0.1,
                               "simulationSpace": 1, "maxParticles": 16}, 5, edge(0.3),
                              gradient([("#FFE8B8", 0), ("#EEEBE5", 0.4), ("#D8D5CF", 1)], ((0, 0), (0.6, 0.2), (0, 1)))),
                    {"type": "ParticleSystemRenderer", "materials": ["weapons/rocket/smoke.material.json"]}]},
]

# Where the rocket whip holds its rocket: at the lash's end, pointing on along it.
ROCKET_AT_END = "Launcher"


def fx_of_kind(kind):
    """The kind's own fields, naming its lash effects."""
    systems = [fx_path(i) + ":ParticleSystem" for i in FX_BONES]
    renderers = [fx_path(i) + ":ParticleSystemRenderer" for i in FX_BONES]
    name = kind["name"]
    if name == "electric":
        return {"electricPs": systems, "whipEffectR": renderers[0]}
    if name == "flame":
        return {"flamesPs": systems, "whipEffectR": systems[0], "flameShockGradient": FIRE}
    if name == "gravity":
        return {"electricPs": systems, "whipEffects": renderers[:1]}
    if name == "bubble":
        return {"whipEffects": renderers[:1]}
    if name == "blade":
        return {"bladeAc": "sounds/blade_cut.wav", "bladeActiveKof": 12}
    if name == "explosion":
        return {"explosionGradient": BLAST}
    if name == "rocket":
        end = "#root/Root/" + bone_path(BONES - 1) + "/End/" + ROCKET_AT_END
        # The whip only carries rockets: three marks a hold, the lash a half
        # faster while it marks and fires, the marking ray on the enemies' zones.
        return {"rocketGo": end + "/RocketModel", "rocketParentT": end, "speedMultiAtack": 1.5,
                "layerMask": ["AimMarker"], "countTargets": 3, "damage": 0}
    return {}


def lash_tree_with(i, fx):
    """The lash with the kind's effect on every second bone."""
    node = lash_tree(i)
    def dress(n, k):
        if k in FX_BONES and fx:
            n.setdefault("children", []).insert(0, {"name": "Fx", "components": fx()})
        for c in n.get("children", []):
            if c["name"].startswith("B"):
                dress(c, k + 1)
    dress(node, i)
    return node


def tip(kind):
    """What the lash's end carries: the blade's edge, the blast's fuse."""
    if kind["name"] == "blade":
        return [{"name": "Edge", "position": [0, 0, 0.05], "rotation": [90, 0, 0], "scale": [1, 1, 0.25],
                 "components": [{"type": "MeshRenderer", "mesh": "proc:cone?radius=0.05&height=0.16&segments=4",
                                 "materials": ["weapons/whip/steel.material.json"]}]}]
    if kind["name"] == "explosion":
        return [{"name": "Fuse", "components": [
            particles({"startLifetime": 0.3, "startSpeed": 1.4, "startSize": 0.04, "gravityModifier": 0.5,
                       "simulationSpace": 1, "maxParticles": 40}, 45, {"shapeType": 0, "radius": 0.02},
                      gradient([("#FFFFFF", 0), ("#FFB020", 0.5), ("#FF3010", 1)])),
            {"type": "ParticleSystemRenderer", "materials": ["weapons/whip/fx/ember.material.json"],
             "renderMode": 1, "lengthScale": 3}]}]
    if kind["name"] == "rocket":
        return [{"name": ROCKET_AT_END, "position": [0, 0, 0.1], "scale": [0.45, 0.45, 0.45], "children": [
            {"name": "RocketModel", "template": "weapons/rocket/rocket_model.json"}]}]
    return []


def attach_tip(node, extra):
    if not extra:
        return
    for c in node.get("children", []):
        if c["name"] == "End":
            c["children"] = extra
            return
        attach_tip(c, extra)


def template(kind=None):
    root = "#root/Root"
    cls = kind["type"] if kind else "Whip"
    name = kind["name"] if kind else "base"
    whip = "#root:" + cls
    lash = lash_tree_with(0, kind["fx"] if kind else None)
    if kind:
        attach_tip(lash, tip(kind))
    relay_volume = {"type": "AnimVolume", "onVolume": []}
    if kind and kind.get("volumeOp"):
        relay_volume["onVolume"] = [{"target": whip, "op": kind["volumeOp"]}]
    leather = "weapons/whip/leather_%s.material.json" % name if kind else "weapons/whip/leather.material.json"
    component = {"type": cls, "parameter": "#root:Parameter", "weaponGo": "#root", "weaponT": "#root",
                 "weaponHandT": root + "/Grip", "typeWeapon": kind["typeWeapon"] if kind else 0, "typeAttack": 0,
                 "whipAs": "#root:AudioSource",
                 "whoostAc": "sounds/%s.wav" % (kind["whoosh"] if kind else "whoosh"),
                 "kickAc": "sounds/%s.wav" % (kind["kick"] if kind else "crack"),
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
                 "pointT": "#root/Point"}
    if kind:
        component.update(fx_of_kind(kind))
    write(OUT + "/whip_%s.json" % name, {
        "name": "Whip" + name.capitalize(),
        "components": [
            {"type": "Parameter", "name": "whip_" + name, "icon": "ui/icons/whip_%s.png" % name, "progress": 1,
             "maxProgress": 1, "isSelect": not kind},
            {"type": "AudioSource", "volume": 0.9},
            component,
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
                relay_volume,
                {"type": "SkinnedMeshRenderer", "bones": bone_refs(), "tubeRadius": 0.013, "tubeTaper": 0.2,
                 "tubeSides": 10, "materials": [leather]},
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
                lash,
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
    write(OUT + "/steel.material.json", {"name": "WhipSteel", "shader": "Standard",
                                         "colors": {"_Color": "#D8DEE6", "_EmissionColor": "#3A4450"}})
    for kind in KINDS:
        write(OUT + "/leather_%s.material.json" % kind["name"],
              {"name": "WhipLeather" + kind["name"].capitalize(), "shader": "Standard",
               "colors": {"_Color": kind["leather"], "_EmissionColor": kind["glow"]}})
    fx = OUT + "/fx"
    for name, shader, colour in [("spark", "Particles/Additive", "#E8F6FF"),
                                 ("electric_trail", "Particles/Additive", "#6FC8FF"),
                                 ("flame", "Particles/Additive", "#FF9A3C"),
                                 ("lift", "Particles/Additive", "#B57CFF"),
                                 ("bubble", "Particles/Alpha", "#8FE6FFE6"),
                                 ("gleam", "Particles/Additive", "#FFFFFF"),
                                 ("ember", "Particles/Additive", "#FFB347")]:
        write("%s/%s.material.json" % (fx, name),
              {"name": "WhipFx" + "".join(w.capitalize() for w in name.split("_")), "shader": shader,
               "colors": {"_Color": colour}})


if __name__ == "__main__":
    controller()
    template()
    for kind in KINDS:
        template(kind)
    materials()
