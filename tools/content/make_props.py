#!/usr/bin/env python3
"""Writes the props a level places: the breakable crate, the explosive barrel,
the chicken, the fire trap, the thorn trap and the gun turret, with their materials, effects,
animator controllers and clips. Run it from the repository root after
changing a number below; what it writes is ordinary content and is committed.

    python3 tools/content/make_props.py

Every prop stands on the floor at its root (y = 0) and faces +z. Its parts
are built from the runtime's shapes; the colours are in MATERIALS.
"""
import math
import sys

sys.dont_write_bytecode = True  # nothing written beside the tools
from contentlib import Folder, gradient, mesh, r, write  # noqa: E402

OUT = "content/props"
FOLDER = Folder("props")
mat, part, particles = FOLDER.mat, FOLDER.part, FOLDER.particles
RING = "enemies/whip_circle.material.json"

MATERIALS = {
    # name: (colour, emission or None, shader)
    "crate_wood": ("#C8883F", None, "Standard"),
    "crate_batten": ("#8A5326", None, "Standard"),
    "crate_nail": ("#3A3A40", None, "Standard"),
    "barrel_red": ("#D02A22", None, "Standard"),
    "barrel_hoop": ("#2E2C33", None, "Standard"),
    "barrel_band": ("#F4C020", None, "Standard"),
    "barrel_lid": ("#9A1C18", None, "Standard"),
    "chicken_white": ("#F6F1E6", None, "Standard"),
    "chicken_red": ("#E0262A", None, "Standard"),
    "chicken_beak": ("#F5A623", None, "Standard"),
    "chicken_eye": ("#1A1A1E", None, "Standard"),
    "stone": ("#8C8A86", None, "Standard"),
    "button_fire": ("#FF5A1E", "#601400", "Standard"),
    "button_thorn": ("#8E3BD9", "#2A0A40", "Standard"),
    "iron": ("#3C3A40", None, "Standard"),
    "ember": ("#FF6A10", "#E04808", "Standard"),
    "steel": ("#C9CED6", None, "Standard"),
    "steel_dark": ("#55585F", None, "Standard"),
    "warning": ("#F4C020", None, "Standard"),
    "balloon": ("#F22F3F", "#3A0408", "Standard"),
    "balloon_shine": ("#FFFFFFD0", None, "Unlit/Transparent"),
    "balloon_string": ("#E8E2D6", None, "Standard"),
    "turret_plate": ("#4E5A3A", None, "Standard"),
    "turret_cell": ("#FF7A2A", "#FF5A10", "Standard"),
}

PARTICLE_MATERIALS = {
    "fx_chip": ("#FFFFFF", "Particles/Alpha"),
    "fx_smoke": ("#E6E0D8C0", "Particles/Alpha"),
    "fx_fire": ("#FF9A3C", "Particles/Additive"),
    "fx_feather": ("#FFFFFF", "Particles/Alpha"),
    "fx_muzzle": ("#FFD27A", "Particles/Additive"),
}


def ring(radius, y):
    return {"name": "WhipCircle", "active": False, "position": [0, r(y), 0], "scale": [radius, 1, radius],
            "components": [{"type": "MeshRenderer", "mesh": "proc:cylinder?radius=1&height=0.04&segments=32",
                            "materials": [RING], "isCastShadows": False}]}


def burst_main(duration, lifetime, speed, size, gravity, count, color=None):
    m = {"duration": duration, "isLooping": False, "startLifetime": lifetime, "startSpeed": speed,
         "startSize": size, "gravityModifier": gravity, "simulationSpace": 1, "maxParticles": count + 8,
         "isPlayOnAwake": False}
    if color:
        m["startColor"] = color
    return m


def burst(count):
    return {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]}


def mob(life, velocity_damage, damage_force, damage, main="#self:AimMarker", **extra):
    m = {"type": "MobParameter", "typeMob": 2, "typeDO": 0, "_live": life, "velocityDamage": velocity_damage,
         "damageForce": damage_force, "damage": damage, "bodyT": "#self", "aimMarkers": [main]}
    m.update(extra)
    return m


def zone(**extra):
    z = {"type": "AimMarker", "objectT": "#self", "objectRb": "#self:Rigidbody", "mobParameter": "#self:MobParameter",
         "damageKof": 1}
    z.update(extra)
    return z


def fx_children(scale):
    """The burning and crackling a loose piece or an intact prop shows."""
    return [{"template": "enemies/fx/flame.json", "scale": [scale] * 3},
            {"template": "enemies/fx/electric.json", "scale": [scale] * 3}]


def shock_fields(path):
    return {"effectElectricPrs": [path + "/Electric:ParticleSystem"], "frequencyElectricShock": 0.3,
            "effectFlamePrs": [path + "/Flame:ParticleSystem"], "frequencyFlameShock": 0.3}


def loose_piece(name, root_path, position, rotation, size, meshes, mass=1.0):
    """A piece of a broken prop: a small mob of its own, kinematic until the break."""
    path = root_path + "/" + name
    o = {"name": name, "tag": "DynamicObject", "layer": "DynamicObject", "position": [r(v) for v in position],
         "rotation": [r(v) for v in rotation],
         "components": [{"type": "Rigidbody", "mass": mass, "isKinematic": True},
                        {"type": "BoxCollider", "size": [r(v) for v in size]},
                        mob(2, 6, 15, 2, **shock_fields(path), soundAs="#root:AudioSource[1]",
                            damageAc=["sounds/hit.wav"]),
                        zone()],
         "children": meshes + fx_children(0.5)}
    return o


# ---- crate ----------------------------------------------------------------------

CRATE = 0.8
PANEL = 0.08


def crate_panel_meshes(w, h):
    """A panel of planks with a batten frame and a diagonal brace."""
    m = [part("Boards", "box", "crate_wood", x=w, y=h, z=PANEL)]
    t = 0.1
    for side, (x, y, sx, sy) in enumerate([(0, (h - t) / 2, w, t), (0, -(h - t) / 2, w, t),
                                           ((w - t) / 2, 0, t, h), (-(w - t) / 2, 0, t, h)]):
        m.append(part("Batten%d" % side, "box", "crate_batten", (x, y, PANEL / 2 + 0.01), x=sx, y=sy, z=0.03))
    brace = math.hypot(w - 2 * t, h - 2 * t)
    angle = math.degrees(math.atan2(h - 2 * t, w - 2 * t))
    m.append(part("Brace", "box", "crate_batten", (0, 0, PANEL / 2 + 0.01), (0, 0, angle), x=brace, y=t * 0.9, z=0.03))
    for i, (x, y) in enumerate([(1, 1), (1, -1), (-1, 1), (-1, -1)]):
        m.append(part("Nail%d" % i, "sphere", "crate_nail", (x * (w / 2 - 0.05), y * (h / 2 - 0.05), PANEL / 2 + 0.03),
                      radius=0.018, segments=8, rings=4))
    return m


# The six faces: position, rotation that turns the panel's +z outward.
CRATE_FACES = [("Front", (0, 0, 1), (0, 0, 0)), ("Back", (0, 0, -1), (0, 180, 0)),
               ("Right", (1, 0, 0), (0, 90, 0)), ("Left", (-1, 0, 0), (0, -90, 0)),
               ("Top", (0, 1, 0), (-90, 0, 0)), ("Bottom", (0, -1, 0), (90, 0, 0))]


def crate():
    h = CRATE / 2
    live_meshes = [part("Core", "box", "crate_batten", x=CRATE - 0.04, y=CRATE - 0.04, z=CRATE - 0.04)]
    for name, (x, y, z), rot in CRATE_FACES:
        face = {"name": name, "position": [r(x * (h - PANEL / 2)), r(y * (h - PANEL / 2)), r(z * (h - PANEL / 2))],
                "rotation": list(rot), "children": crate_panel_meshes(CRATE, CRATE)}
        live_meshes.append(face)
    pieces = []
    for name, (x, y, z), rot in CRATE_FACES:
        pieces.append(loose_piece(name, "#root/Broken", (x * (h - PANEL / 2), h + y * (h - PANEL / 2), z * (h - PANEL / 2)),
                                  rot, (CRATE, CRATE, PANEL), crate_panel_meshes(CRATE, CRATE)))
    live = {"name": "Live", "tag": "DynamicObject", "layer": "DynamicObject", "position": [0, h, 0],
            "components": [{"type": "Rigidbody", "mass": 8},
                           {"type": "BoxCollider", "size": [CRATE, CRATE, CRATE]},
                           mob(3, 4, 30, 4, **shock_fields("#root/Live"), soundAs="#root:AudioSource[1]",
                               damageAc=["sounds/hit.wav"], camTargetT="#self",
                               onDead=[{"target": "#root:DOManager", "op": "Dead"}]),
                           zone(whipCircleGo="#self/WhipCircle", whipCircleT="#self/WhipCircle")],
            "children": live_meshes + fx_children(0.9) + [ring(0.62, 0)]}
    splinters = particles("Splinters", "fx_chip", burst_main(0.6, 0.9, 4.5, 0.12, 1.4, 28, "#B57A3A"), burst(28),
                          {"shapeType": 0, "radius": 0.35},
                          gradient([("#D9A060", 0), ("#7A4A20", 1)], ((1, 0), (1, 0.7), (0, 1))))
    dust = particles("Dust", "fx_smoke", burst_main(0.6, 1.1, 1.4, 0.45, -0.05, 16), burst(16),
                     {"shapeType": 0, "radius": 0.4}, gradient([("#E8DCC8", 0), ("#B8A890", 1)], ((0.8, 0), (0, 1))))
    splinters["children"] = [dust]
    root = {"name": "Crate",
            "components": [{"type": "DOManager", "objectLiveT": "#root/Live", "objectLiveGo": "#root/Live",
                            "objectDeadParentT": "#root/Broken", "objectDeadParentGo": "#root/Broken",
                            "effectParentT": "#root/Fx", "effect": "#root/Fx/Splinters:ParticleSystem",
                            "doSoundAs": "#root:AudioSource", "doSoundAc": "sounds/crate_break.wav",
                            "objectMobParameter": "#root/Live:MobParameter",
                            "objectDeadMobParameters": ["#root/Broken/%s:MobParameter" % f[0] for f in CRATE_FACES],
                            "directionForce": [0, 0.8, 0]},
                           {"type": "AudioSource"}, {"type": "AudioSource"}],
            "children": [live, {"name": "Broken", "active": False, "children": pieces},
                         {"name": "Fx", "position": [0, h, 0], "children": [splinters]}]}
    write(OUT + "/crate.json", root)


# ---- barrel ----------------------------------------------------------------------

BARREL_R = 0.34
BARREL_H = 1.0
STAVES = 6


def barrel_meshes():
    m = [part("Body", "cylinder", "barrel_red", radius=BARREL_R, height=BARREL_H, segments=20),
         part("Band", "cylinder", "barrel_band", radius=BARREL_R + 0.006, height=0.18, segments=20),
         part("Lid", "cylinder", "barrel_lid", (0, BARREL_H / 2, 0), radius=BARREL_R - 0.04, height=0.02, segments=20),
         part("Cap", "cylinder", "barrel_hoop", (0.12, BARREL_H / 2 + 0.02, 0.08), radius=0.05, height=0.05, segments=10)]
    for i, y in enumerate([-0.42, -0.26, 0.26, 0.42]):
        m.append(part("Hoop%d" % i, "cylinder", "barrel_hoop", (0, y, 0), radius=BARREL_R + 0.012, height=0.045,
                      segments=20))
    # A flame sign on the band, front and back.
    for i, z in enumerate([1, -1]):
        m.append(part("Sign%d" % i, "cone", "barrel_hoop", (0, -0.04, z * (BARREL_R + 0.005)), (z * 90, 0, 0),
                      radius=0.055, height=0.012, segments=3))
    return m


def stave_meshes(width):
    return [part("Wood", "box", "barrel_red", x=width, y=BARREL_H, z=0.05),
            part("HoopA", "box", "barrel_hoop", (0, 0.34, 0.03), x=width, y=0.045, z=0.02),
            part("HoopB", "box", "barrel_hoop", (0, -0.34, 0.03), x=width, y=0.045, z=0.02)]


def barrel():
    width = 2 * math.pi * BARREL_R / STAVES
    pieces = []
    for i in range(STAVES):
        a = 2 * math.pi * i / STAVES
        pos = (math.sin(a) * (BARREL_R - 0.025), BARREL_H / 2, math.cos(a) * (BARREL_R - 0.025))
        pieces.append(loose_piece("Stave%d" % i, "#root/Broken", pos, (0, math.degrees(a), 0), (width, BARREL_H, 0.05),
                                  stave_meshes(width), mass=1.5))
    pieces.append(loose_piece("LidPiece", "#root/Broken", (0, BARREL_H, 0), (0, 0, 0), (0.5, 0.04, 0.5),
                              [part("Lid", "cylinder", "barrel_lid", radius=BARREL_R - 0.04, height=0.04, segments=20)]))
    live = {"name": "Live", "tag": "DynamicObject", "layer": "DynamicObject", "position": [0, BARREL_H / 2, 0],
            "components": [{"type": "Rigidbody", "mass": 6},
                           {"type": "BoxCollider", "size": [BARREL_R * 1.8, BARREL_H, BARREL_R * 1.8]},
                           mob(1, 3, 30, 6, **shock_fields("#root/Live"), camTargetT="#self",
                               onDead=[{"target": "#root:DOManager", "op": "Dead"},
                                       {"target": "#root:Barrel", "op": "Explosion"}]),
                           zone(whipCircleGo="#self/WhipCircle", whipCircleT="#self/WhipCircle")],
            "children": barrel_meshes() + fx_children(0.9) + [ring(0.55, 0),
                                                                {"name": "BlastPoint", "position": [0, -0.35, 0]}]}
    fireball = particles("Fireball", "fx_fire", burst_main(0.5, 0.55, 5.5, 0.7, -0.3, 40), burst(40),
                         {"shapeType": 0, "radius": 0.4},
                         gradient([("#FFF3A0", 0), ("#FF8A20", 0.35), ("#C02808", 1)], ((1, 0), (0, 1))))
    smoke = particles("Smoke", "fx_smoke", burst_main(0.8, 1.8, 2.2, 1.1, -0.15, 24), burst(24),
                      {"shapeType": 0, "radius": 0.6}, gradient([("#5A5450", 0), ("#2A2624", 1)], ((0.85, 0), (0, 1))))
    sparks = particles("Sparks", "fx_fire", burst_main(0.6, 0.8, 9, 0.07, 1.2, 36), burst(36),
                       {"shapeType": 0, "radius": 0.2}, gradient([("#FFF2B3", 0), ("#FF7A1A", 1)]),
                       {"renderMode": 1, "lengthScale": 4})
    fireball["children"] = [smoke, sparks]
    # The barrel breaks as any dynamic object does (its staves flung apart) and then blasts.
    breaker = {"type": "DOManager", "objectLiveT": "#root/Live", "objectLiveGo": "#root/Live",
               "objectDeadParentT": "#root/Broken", "objectDeadParentGo": "#root/Broken",
               "objectMobParameter": "#root/Live:MobParameter",
               "objectDeadMobParameters": ["#root/Broken/%s:MobParameter" % p["name"] for p in pieces],
               "directionForce": [0, 1.2, 0]}
    root = {"name": "Barrel",
            "components": [{"type": "Barrel", "barelLiveT": "#root/Live", "barelLiveGo": "#root/Live",
                            "barelDeadParentT": "#root/Broken", "barelDeadParentGo": "#root/Broken",
                            "barelExplosionT": "#root/Live/BlastPoint", "radius": 3.2, "power": 14, "powerKof": 4,
                            "damage": 30, "effectParentT": "#root/Fx", "effect": "#root/Fx/Fireball:ParticleSystem",
                            "barrelAs": "#root:AudioSource", "explosionAc": "sounds/barrel_blast.wav",
                            "barrelMobParameter": "#root/Live:MobParameter",
                            "barrelDeadMobParameters": [p["name"] for p in pieces]},
                           breaker, {"type": "AudioSource"}, {"type": "AudioSource"}],
            "children": [live, {"name": "Broken", "active": False, "children": pieces},
                         {"name": "Fx", "position": [0, BARREL_H / 2, 0], "children": [fireball]}]}
    comp = root["components"][0]
    comp["barrelDeadMobParameters"] = ["#root/Broken/%s:MobParameter" % n for n in comp["barrelDeadMobParameters"]]
    write(OUT + "/barrel.json", root)


# ---- chicken ----------------------------------------------------------------------

def chicken():
    body = [part("Body", "sphere", "chicken_white", (0, 0.28, 0), scale=(0.9, 0.8, 1.15), radius=0.2),
            part("Neck", "sphere", "chicken_white", (0, 0.44, 0.12), scale=(0.7, 1.0, 0.7), radius=0.1),
            part("Head", "sphere", "chicken_white", (0, 0.55, 0.15), radius=0.1),
            part("Comb0", "sphere", "chicken_red", (0, 0.66, 0.17), radius=0.035, segments=10, rings=6),
            part("Comb1", "sphere", "chicken_red", (0, 0.665, 0.125), radius=0.03, segments=10, rings=6),
            part("Comb2", "sphere", "chicken_red", (0, 0.65, 0.21), radius=0.028, segments=10, rings=6),
            part("Wattle", "sphere", "chicken_red", (0, 0.48, 0.24), scale=(0.7, 1.3, 0.7), radius=0.03,
                 segments=10, rings=6),
            part("Beak", "cone", "chicken_beak", (0, 0.54, 0.26), (90, 0, 0), radius=0.04, height=0.09, segments=10),
            part("EyeL", "sphere", "chicken_eye", (0.075, 0.575, 0.215), radius=0.018, segments=8, rings=4),
            part("EyeR", "sphere", "chicken_eye", (-0.075, 0.575, 0.215), radius=0.018, segments=8, rings=4),
            part("Tail", "sphere", "chicken_white", (0, 0.38, -0.22), (-35, 0, 0), scale=(0.5, 1.0, 0.5), radius=0.12)]
    for side, x in (("L", 1), ("R", -1)):
        wing = {"name": "Wing" + side, "position": [r(x * 0.16), 0.34, 0],
                "children": [part("Feathers", "sphere", "chicken_white", (x * 0.05, -0.04, -0.02),
                                  scale=(0.35, 0.75, 1.1), radius=0.14)]}
        body.append(wing)
        body.append(part("Leg" + side, "cylinder", "chicken_beak", (x * 0.07, 0.06, 0), radius=0.018, height=0.14,
                         segments=8))
        body.append(part("Foot" + side, "box", "chicken_beak", (x * 0.07, 0.008, 0.04), x=0.07, y=0.016, z=0.11))
    live = {"name": "Live", "tag": "DynamicObject", "layer": "DynamicObject",
            "components": [{"type": "Rigidbody", "mass": 2, "constraints": 112},
                           {"type": "CapsuleCollider", "radius": 0.2, "height": 0.66, "direction": 1,
                            "center": [0, 0.33, 0]},
                           mob(2, 5, 20, 2, **shock_fields("#root/Live"), soundAs="#root:AudioSource[1]",
                               damageAc=["sounds/chicken_cluck.wav"], deadAc="sounds/chicken_squawk.wav",
                               camTargetT="#self/Head", onDead=[{"target": "#root:DOManager", "op": "Dead"}]),
                           zone(whipCircleGo="#self/WhipCircle", whipCircleT="#self/WhipCircle"),
                           {"type": "ChickenDO", "chickenT": "#self", "mobParameter": "#self:MobParameter",
                            "chickenAnim": "#self:Animator", "layerMask": 1 << 10},
                           {"type": "Animator", "controller": "props/chicken.controller.json"}],
            "children": body + [{"template": "enemies/fx/flame.json", "position": [0, 0.3, 0], "scale": [0.6] * 3},
                                {"template": "enemies/fx/electric.json", "position": [0, 0.3, 0], "scale": [0.6] * 3},
                                ring(0.4, 0.3)]}
    feathers = particles("Feathers", "fx_feather", burst_main(1.2, 1.6, 2.6, 0.1, 0.15, 30, "#FFFFFF"), burst(30),
                         {"shapeType": 0, "radius": 0.2}, gradient([("#FFFFFF", 0), ("#F0E8D8", 1)], ((1, 0), (0, 1))))
    root = {"name": "Chicken",
            "components": [{"type": "DOManager", "objectLiveT": "#root/Live", "objectLiveGo": "#root/Live",
                            "effectParentT": "#root/Fx", "effect": "#root/Fx/Feathers:ParticleSystem",
                            "doSoundAs": "#root:AudioSource", "doSoundAc": "sounds/chicken_squawk.wav",
                            "objectMobParameter": "#root/Live:MobParameter"},
                           {"type": "AudioSource"}, {"type": "AudioSource"}],
            "children": [live, {"name": "Fx", "position": [0, 0.3, 0], "children": [feathers]}]}
    write(OUT + "/chicken.json", root)
    wing_l, wing_r = "WingL", "WingR"

    def flap(length, beats, up, down):
        keys_l, keys_r = [], []
        for i in range(beats * 2 + 1):
            t = length * i / (beats * 2)
            a = up if i % 2 else down
            keys_l.append([r(t), 0, 0, r(a)])
            keys_r.append([r(t), 0, 0, r(-a)])
        return keys_l, keys_r

    fl, fr = flap(0.3, 2, 70, -10)
    write(OUT + "/anim/chicken_fly.json",
          {"name": "chicken fly", "length": 0.3, "loop": True,
           "tracks": [{"path": wing_l, "property": "localEulerAngles", "keys": fl},
                      {"path": wing_r, "property": "localEulerAngles", "keys": fr}]})
    peck = [[0, 0, 0.55, 0.15], [0.6, 0, 0.55, 0.15], [0.75, 0, 0.47, 0.22], [0.9, 0, 0.55, 0.15], [1.6, 0, 0.55, 0.15]]
    write(OUT + "/anim/chicken_idle.json",
          {"name": "chicken idle", "length": 1.6, "loop": True,
           "tracks": [{"path": "Head", "property": "localPosition", "keys": peck},
                      {"path": wing_l, "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [1.6, 0, 0, 0]]},
                      {"path": wing_r, "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [1.6, 0, 0, 0]]}]})
    write(OUT + "/chicken.controller.json",
          {"name": "chicken",
           "parameters": [{"name": "to_landing", "type": "bool", "default": True}],
           "layers": [{"name": "Base", "defaultState": "Idle",
                       "states": [{"name": "Idle", "clip": "props/anim/chicken_idle.json",
                                   "transitions": [{"to": "Fly", "conditions": [{"parameter": "to_landing",
                                                                                  "mode": "ifNot"}],
                                                    "duration": 0.1}]},
                                  {"name": "Fly", "clip": "props/anim/chicken_fly.json",
                                   "transitions": [{"to": "Idle", "conditions": [{"parameter": "to_landing",
                                                                                   "mode": "if"}],
                                                    "duration": 0.2}]}]}]})


# ---- switches -----------------------------------------------------------------------

def button(target, button_material, x):
    """The post with a big push button that a whip strike sets off."""
    return {"name": "Button", "layer": "AimMarker", "position": [x, 0, 0],
            "components": [{"type": "BoxCollider", "size": [0.46, 0.9, 0.46], "center": [0, 0.45, 0]},
                           {"type": "MobParameter", "typeMob": 1, "_live": 1, "bodyT": "#self",
                            "camTargetT": "#self/Cap", "aimMarkers": ["#self:AimMarker"]},
                           {"type": "AimMarker", "objectT": "#self/Cap", "mobParameter": "#self:MobParameter",
                            "damageKof": 1, "onAction": [{"target": target, "op": "Active"}]},
                           {"type": "Animator", "controller": "props/button.controller.json"}],
            "children": [part("Post", "box", "stone", (0, 0.35, 0), x=0.4, y=0.7, z=0.4),
                         part("Rim", "cylinder", "iron", (0, 0.72, 0), radius=0.2, height=0.05, segments=20),
                         part("Stripe", "box", "warning", (0, 0.6, 0.202), x=0.4, y=0.06, z=0.01),
                         {"name": "Cap", "position": [0, 0.78, 0],
                          "children": [part("Knob", "sphere", button_material, scale=(1, 0.55, 1), radius=0.16)]}]}


def grate():
    m = [part("Pit", "box", "ember", (0, 0.004, 0), x=2.1, y=0.008, z=2.1),
         part("Frame", "box", "iron", (0, 0.02, 1.07), x=2.3, y=0.06, z=0.16),
         part("FrameB", "box", "iron", (0, 0.02, -1.07), x=2.3, y=0.06, z=0.16),
         part("FrameL", "box", "iron", (1.07, 0.02, 0), x=0.16, y=0.06, z=2.3),
         part("FrameR", "box", "iron", (-1.07, 0.02, 0), x=0.16, y=0.06, z=2.3)]
    for i in range(7):
        z = -0.9 + 0.3 * i
        m.append(part("Bar%d" % i, "box", "iron", (0, 0.02, z), x=2.0, y=0.04, z=0.07))
    return {"name": "Grate", "children": m}


FIRE_SPOTS = [(-0.6, -0.6), (0.6, -0.6), (0, 0), (-0.6, 0.6), (0.6, 0.6)]


def fire_switch():
    flames = []
    for i, (x, z) in enumerate(FIRE_SPOTS):
        main = {"duration": 1, "isLooping": True, "startLifetime": 0.7, "startSpeed": 2.4, "startSize": 0.55,
                "gravityModifier": -0.4, "simulationSpace": 1, "maxParticles": 90, "isPlayOnAwake": False}
        flames.append(particles("Flame%d" % i, "fx_fire", main, {"rateOverTime": 45},
                                {"shapeType": 1, "angle": 12, "radius": 0.35, "rotation": [-90, 0, 0]},
                                gradient([("#FFF0A0", 0), ("#FF8A20", 0.4), ("#B82008", 1)], ((1, 0), (0, 1))),
                                position=(x, 0.05, z)))
    root = {"name": "FireTrap", "layer": "Trap",
            "components": [{"type": "SwitchFire", "witchFireGo": "#root", "timeActive": 6,
                            "buttonAnim": "#root/Button:Animator", "fireCol": "#root:BoxCollider",
                            "fires": ["#root/Flames/Flame%d:ParticleSystem" % i for i in range(len(FIRE_SPOTS))],
                            "flameGradient": gradient([("#FF9A3C", 0), ("#000000", 1)], ((1, 0), (1, 1))),
                            "effectAs": "#root:AudioSource", "effectAc": "sounds/fire_loop.wav"},
                           {"type": "BoxCollider", "isTrigger": True, "enabled": False, "size": [2.2, 1.8, 2.2],
                            "center": [0, 0.9, 0]},
                           {"type": "AudioSource", "isLoop": True}, {"type": "AudioSource"}],
            "children": [grate(), {"name": "Flames", "children": flames}, button("#root:SwitchFire", "button_fire", 1.75)]}
    # The button's own clunk plays from the trap's second source.
    root["children"][2]["components"][1]["soundAs"] = "#root:AudioSource[1]"
    root["children"][2]["components"][1]["damageAc"] = ["sounds/switch_clunk.wav"]
    write(OUT + "/fire_trap.json", root)


def thorn_switch():
    spikes = []
    for i in range(5):
        for j in range(5):
            x, z = -0.8 + 0.4 * i, -0.8 + 0.4 * j
            h = 0.5 + 0.08 * ((i * 7 + j * 3) % 3)
            spikes.append(part("Spike%d" % (i * 5 + j), "cone", "steel", (x, 0, z), radius=0.09, height=h,
                               segments=8))
            spikes.append(part("Base%d" % (i * 5 + j), "cylinder", "steel_dark", (x, 0.02, z), radius=0.1,
                               height=0.04, segments=8))
    plate = [part("Plate", "box", "iron", (0, -0.02, 0), x=2.2, y=0.05, z=2.2),
             part("EdgeF", "box", "warning", (0, 0.01, 1.08), x=2.2, y=0.03, z=0.08),
             part("EdgeB", "box", "warning", (0, 0.01, -1.08), x=2.2, y=0.03, z=0.08),
             part("EdgeL", "box", "warning", (1.08, 0.01, 0), x=0.08, y=0.03, z=2.2),
             part("EdgeR", "box", "warning", (-1.08, 0.01, 0), x=0.08, y=0.03, z=2.2)]
    thorns = {"name": "Thorns", "components": [{"type": "Animator", "controller": "props/thorns.controller.json"}],
              "children": [{"name": "Spikes", "tag": "EnemyDead", "layer": "Trap", "position": [0, THORN_DOWN, 0],
                            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.0, 0.6, 2.0],
                                            "center": [0, 0.3, 0]}],
                            "children": spikes}]}
    root = {"name": "ThornTrap",
            "components": [{"type": "SwitchThorn", "switchThornGo": "#root", "timeActive": 4,
                            "buttonAnim": "#root/Button:Animator", "thornAnim": ["#root/Thorns:Animator"],
                            "effectAs": "#root:AudioSource", "effectAc": "sounds/thorns.wav"},
                           {"type": "AudioSource"}, {"type": "AudioSource"}],
            "children": [{"name": "Plate", "children": plate}, thorns, button("#root:SwitchThorn", "button_thorn", 1.75)]}
    root["children"][2]["components"][1]["soundAs"] = "#root:AudioSource[1]"
    root["children"][2]["components"][1]["damageAc"] = ["sounds/switch_clunk.wav"]
    write(OUT + "/thorn_trap.json", root)


THORN_DOWN = -0.8


def switch_animation():
    def press(name, y0, y1, length):
        return {"name": name, "length": length,
                "tracks": [{"path": "Cap", "property": "localPosition",
                            "keys": [[0, 0, y0, 0], [length, 0, y1, 0]], "interpolation": "smooth"}]}

    down = press("button down", 0.78, 0.72, 0.12)
    down["events"] = [{"time": 0, "function": "SoundDamage"}]  # the clunk, from the button's own mob
    write(OUT + "/anim/button_down.json", down)
    write(OUT + "/anim/button_up.json", press("button up", 0.72, 0.78, 0.3))
    write(OUT + "/button.controller.json", on_off_controller("button", "props/anim/button_up.json",
                                                             "props/anim/button_down.json"))

    def thorns(name, y0, y1, length):
        return {"name": name, "length": length,
                "tracks": [{"path": "Spikes", "property": "localPosition",
                            "keys": [[0, 0, y0, 0], [length, 0, y1, 0]]}]}

    write(OUT + "/anim/thorns_out.json", thorns("thorns out", THORN_DOWN, 0, 0.12))
    write(OUT + "/anim/thorns_in.json", thorns("thorns in", 0, THORN_DOWN, 0.5))
    write(OUT + "/thorns.controller.json", on_off_controller("thorns", "props/anim/thorns_in.json",
                                                             "props/anim/thorns_out.json"))


def on_off_controller(name, off_clip, on_clip):
    return {"name": name,
            "parameters": [{"name": "On", "type": "trigger"}, {"name": "Off", "type": "trigger"}],
            "layers": [{"name": "Base", "defaultState": "Off",
                        "states": [{"name": "Off",
                                    "transitions": [{"to": "Active", "conditions": [{"parameter": "On"}]}]},
                                   {"name": "Active", "clip": on_clip,
                                    "transitions": [{"to": "Inactive", "conditions": [{"parameter": "Off"}]}]},
                                   {"name": "Inactive", "clip": off_clip,
                                    "transitions": [{"to": "Active", "conditions": [{"parameter": "On"}]}]}]}]}


# ---- gun turret -------------------------------------------------------------------
# A blaster on a tripod that a section arms while the player fights there. Its
# head turns to the player (GunMount) and fires the gunners' bolt; three
# strikes break it, and a drag tears the head off its post.

TURRET_HEAD_Y = 0.95


def turret_body():
    along_z = (90, 0, 0)  # a cylinder's axis turned from y to z
    return [part("Housing", "box", "turret_plate", (0, 0, -0.02), x=0.36, y=0.26, z=0.44),
            part("Top", "box", "steel_dark", (0, 0.15, -0.04), x=0.26, y=0.05, z=0.3),
            part("Cell", "box", "turret_cell", (0, 0.02, 0.2), x=0.2, y=0.08, z=0.05),
            part("Barrel", "cylinder", "iron", (0, 0.02, 0.38), along_z, radius=0.05, height=0.36, segments=16),
            part("Shroud", "cylinder", "steel_dark", (0, 0.02, 0.3), along_z, radius=0.075, height=0.14, segments=16),
            part("Tip", "cylinder", "warning", (0, 0.02, 0.57), along_z, radius=0.062, height=0.04, segments=16),
            part("Sight", "box", "iron", (0, 0.2, 0.1), x=0.03, y=0.06, z=0.03),
            part("StripeL", "box", "warning", (0.182, 0, -0.02), x=0.01, y=0.06, z=0.36),
            part("StripeR", "box", "warning", (-0.182, 0, -0.02), x=0.01, y=0.06, z=0.36)]


def turret_stand():
    legs = []
    for i in range(3):
        a = 2 * math.pi * i / 3 + math.pi / 3
        # Splayed: each foot stands out from the post.
        legs.append(part("Leg%d" % i, "box", "iron", (math.sin(a) * 0.2, 0.3, math.cos(a) * 0.2),
                         (22 * math.cos(a), 0, -22 * math.sin(a)), x=0.05, y=0.64, z=0.05))
    return {"name": "Stand", "children": legs + [
        part("Post", "cylinder", "steel_dark", (0, 0.6, 0), radius=0.05, height=0.6, segments=12),
        part("Collar", "cylinder", "iron", (0, TURRET_HEAD_Y - 0.16, 0), radius=0.1, height=0.06, segments=16),
        part("Foot", "cylinder", "iron", (0, 0.02, 0), radius=0.32, height=0.04, segments=20)]}


def turret():
    head = "#root/Head"
    pieces = [loose_piece("HousingPiece", head + "/Broken", (0, 0, -0.02), (0, 0, 0), (0.36, 0.26, 0.44),
                          [part("Housing", "box", "turret_plate", x=0.36, y=0.26, z=0.44)], mass=2),
              loose_piece("BarrelPiece", head + "/Broken", (0, 0.02, 0.38), (90, 0, 0), (0.1, 0.36, 0.1),
                          [part("Barrel", "cylinder", "iron", radius=0.05, height=0.36, segments=16)])]
    flash = particles("Flash", "fx_muzzle",
                      {"duration": 0.12, "isLooping": False, "startLifetime": 0.1, "startSpeed": 1.8, "startSize": 0.28,
                       "simulationSpace": 0, "maxParticles": 14, "isPlayOnAwake": False},
                      burst(10), {"shapeType": 0, "radius": 0.03},
                      gradient([("#FFF6C0", 0), ("#FF6A1A", 1)]))
    body = {"name": "Body", "children": turret_body() + [
        {"name": "Muzzle", "position": [0, 0.02, 0.6], "children": [flash]}]}
    smoke = particles("Smoke", "fx_smoke", burst_main(0.8, 1.5, 1.6, 0.6, -0.1, 18), burst(18),
                      {"shapeType": 0, "radius": 0.25}, gradient([("#5A5450", 0), ("#2A2624", 1)], ((0.85, 0), (0, 1))))
    sparks = particles("Sparks", "fx_fire", burst_main(0.5, 0.6, 6, 0.06, 1.2, 24), burst(24),
                       {"shapeType": 0, "radius": 0.15}, gradient([("#FFF2B3", 0), ("#FF7A1A", 1)]),
                       {"renderMode": 1, "lengthScale": 4})
    smoke["children"] = [sparks]
    breaker = {"type": "DOManager", "objectLiveT": head + "/Body", "objectLiveGo": head + "/Body",
               "objectDeadParentT": head + "/Broken", "objectDeadParentGo": head + "/Broken",
               "effectParentT": head + "/Fx", "effect": head + "/Fx/Smoke:ParticleSystem",
               "doSoundAs": "#root:AudioSource[1]", "doSoundAc": "sounds/blast_crack.wav",
               "objectMobParameter": head + ":MobParameter",
               "objectDeadMobParameters": ["%s/Broken/%s:MobParameter" % (head, p["name"]) for p in pieces],
               "directionForce": [0, 1, 0]}
    live = {"name": "Head", "tag": "DynamicObject", "layer": "DynamicObject", "position": [0, TURRET_HEAD_Y, 0],
            "components": [{"type": "Rigidbody", "mass": 4, "isKinematic": True},
                           {"type": "BoxCollider", "size": [0.4, 0.32, 0.7], "center": [0, 0.02, 0.1]},
                           mob(30, 4, 20, 4, **shock_fields(head), typeDO=3, soundAs="#root:AudioSource[1]",
                               damageAc=["sounds/hit.wav"], camTargetT="#self",
                               onDead=[{"target": head + ":DOManager", "op": "Dead"}]),
                           zone(whipCircleGo="#self/WhipCircle", whipCircleT="#self/WhipCircle", isDOObject=True,
                                doDOObject=head + ":DOManager", takeOffDOObjectActiveAngle=35,
                                effectKickPs="#self/Kick:ParticleSystem"),
                           breaker],
            "children": [body, {"name": "Broken", "active": False, "children": pieces},
                         {"name": "Fx", "children": [smoke]}, {"template": "enemies/fx/kick.json"}]
                        + fx_children(0.6) + [ring(0.45, 0)]}
    # Built at a hand's scale, shown half as big again to read across a yard.
    root = {"name": "Turret", "scale": [1.5, 1.5, 1.5],
            "components": [{"type": "RocketGun", "rocketGunGo": head, "rocketGunT": head + "/Body/Muzzle",
                            "mobParameter": head + ":MobParameter",
                            "shootEffect": head + "/Body/Muzzle/Flash:ParticleSystem", "bulet": "enemies/bullet.json",
                            "rocketGunAs": "#root:AudioSource", "shootAc": "sounds/gun_shot.wav", "timeReolad": 4},
                           {"type": "GunMount", "rocketGun": "#root:RocketGun", "headT": head, "speedRotate": 120},
                           {"type": "AudioSource"}, {"type": "AudioSource"}],
            "children": [turret_stand(), live]}
    write(OUT + "/turret.json", root)


def materials():
    for name, (color, emission, shader) in MATERIALS.items():
        colors = {"_Color": color}
        if emission:
            colors["_EmissionColor"] = emission
        write("%s/%s.material.json" % (OUT, name), {"name": "Prop_" + name, "shader": shader, "colors": colors})
    for name, (color, shader) in PARTICLE_MATERIALS.items():
        write("%s/fx/%s.material.json" % (OUT, name), {"name": "Prop_" + name, "shader": shader,
                                                       "colors": {"_Color": color}})


if __name__ == "__main__":
    materials()
    crate()
    barrel()
    chicken()
    switch_animation()
    fire_switch()
    thorn_switch()
    turret()
