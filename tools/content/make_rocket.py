#!/usr/bin/env python3
"""Writes the rocket whip's rocket: the model (shared by the rocket the whip
shows while ready and the one it fires), the flying rocket's template (a
mob of its own with one hit zone, tagged "DynamicObject"), its materials and
its exhaust and smoke. Run it from the repository root after changing a
number below; what it writes is ordinary content and is committed.

    python3 tools/content/make_rocket.py

The rocket points along +z; its body is LENGTH long and RADIUS thick.
"""
import sys

sys.dont_write_bytecode = True  # nothing written beside the tools
from contentlib import gradient, write  # noqa: E402

OUT = "content/weapons/rocket"
REF = "weapons/rocket"

LENGTH = 0.6
RADIUS = 0.065

# A flying rocket: units per second (doubled for a marked target), homing
# gain, and what it deals through the hit zone it bursts on: a plain
# enemy's 20 life falls to it through any zone, a limb's 0.4 share included.
SPEED_MOVE = 8
SPEED_ROTATION = 5
DAMAGE = 60


def material(name, shader, colour, glow=None):
    colours = {"_Color": colour}
    if glow:
        colours["_EmissionColor"] = glow
    write("%s/%s.material.json" % (OUT, name),
          {"name": "Rocket" + "".join(w.capitalize() for w in name.split("_")), "shader": shader, "colors": colours})
    return "%s/%s.material.json" % (REF, name)


def part(name, mesh, mat, position, rotation=(0, 0, 0), scale=None):
    node = {"name": name, "position": list(position), "rotation": list(rotation),
            "components": [{"type": "MeshRenderer", "mesh": mesh, "materials": [mat]}]}
    if scale:
        node["scale"] = list(scale)
    return node


def model():
    """The painted body: a white tube with a red nose and band, four red
    fins and a dark nozzle."""
    white = material("body", "Standard", "#F2F0EA")
    red = material("stripe", "Standard", "#D8281E", "#3A0804")
    metal = material("nozzle", "Standard", "#4A4F57")
    glass = material("window", "Standard", "#1E2A38", "#0A2A4A")
    body_len = LENGTH * 0.62
    nose_len = LENGTH * 0.3
    tube = "proc:cylinder?radius=%g&height=%g&segments=18" % (RADIUS, body_len)
    parts = [
        part("Tube", tube, white, (0, 0, 0), (90, 0, 0)),
        part("Band", "proc:cylinder?radius=%g&height=%g&segments=18" % (RADIUS * 1.04, LENGTH * 0.08), red,
             (0, 0, body_len * 0.22), (90, 0, 0)),
        part("Nose", "proc:cone?radius=%g&height=%g&segments=18" % (RADIUS, nose_len), red,
             (0, 0, body_len * 0.5 + nose_len * 0.5), (90, 0, 0)),
        part("Window", "proc:sphere?radius=%g&segments=12&rings=8" % (RADIUS * 0.32), glass,
             (0, RADIUS * 0.82, body_len * 0.3)),
        part("Nozzle", "proc:cone?radius=%g&height=%g&segments=14" % (RADIUS * 0.8, LENGTH * 0.1), metal,
             (0, 0, -body_len * 0.5 - LENGTH * 0.03), (-90, 0, 0)),
    ]
    fin = "proc:box?x=%g&y=%g&z=%g" % (RADIUS * 0.16, RADIUS * 1.5, LENGTH * 0.24)
    for k, angle in enumerate([0, 90, 180, 270]):
        parts.append({"name": "Fin%d" % k, "position": [0, 0, -body_len * 0.36], "rotation": [0, 0, angle],
                      "children": [part("Blade", fin, red, (0, RADIUS * 1.35, 0))]})
    write(OUT + "/rocket_model.json", {"name": "RocketModel", "children": parts})
    return REF + "/rocket_model.json"


def exhaust():
    """The flame out of the nozzle and the smoke it leaves in the air."""
    flame = material("flame", "Particles/Additive", "#FFB040")
    smoke = material("smoke", "Particles/Alpha", "#D9D6D0")
    back = -LENGTH * 0.42
    return [
        {"name": "Flame", "position": [0, 0, back], "rotation": [0, 180, 0], "components": [
            {"type": "ParticleSystem",
             "main": {"duration": 1, "isLooping": True, "isPlayOnAwake": True, "startLifetime": 0.16,
                      "startSpeed": 2.2, "startSize": 0.15, "simulationSpace": 0, "maxParticles": 40},
             "emission": {"rateOverTime": 110},
             "shape": {"shapeType": 1, "angle": 8, "radius": RADIUS * 0.5},
             "colorOverLifetime": {"isEnabled": True, "color": gradient(
                 [("#FFFFFF", 0), ("#FFD060", 0.3), ("#FF5A10", 1)], [(1, 0), (0.8, 0.5), (0, 1)])}},
            {"type": "ParticleSystemRenderer", "materials": [flame]}]},
        {"name": "Smoke", "position": [0, 0, back - 0.05], "rotation": [0, 180, 0], "components": [
            {"type": "ParticleSystem",
             "main": {"duration": 1, "isLooping": True, "isPlayOnAwake": True, "startLifetime": 1.1,
                      "startSpeed": 0.35, "startSize": 0.18, "gravityModifier": -0.05, "simulationSpace": 1,
                      "maxParticles": 60},
             "emission": {"rateOverTime": 45},
             "shape": {"shapeType": 1, "angle": 20, "radius": RADIUS * 0.6},
             "colorOverLifetime": {"isEnabled": True, "color": gradient(
                 [("#FFD890", 0), ("#8E8A84", 0.2), ("#5E5A56", 1)], [(0.8, 0), (0.45, 0.4), (0, 1)])}},
            {"type": "ParticleSystemRenderer", "materials": [smoke]}]},
    ]


def template(model_ref):
    rocket = "#root:Rocket"
    write(OUT + "/rocket.json", {
        "name": "Rocket", "tag": "DynamicObject", "layer": "DynamicObject",
        "components": [
            # Flying, every position and turn is frozen: the rocket moves by its
            # own step alone; held by the whip it is a free body the lash pulls.
            {"type": "Rigidbody", "mass": 0.6, "isUsingGravity": False, "constraints": 126, "drag": 1,
             "angularDrag": 2},
            {"type": "CapsuleCollider", "radius": RADIUS * 1.3, "height": LENGTH, "direction": 2},
            {"type": "AudioSource", "clip": "sounds/rocket_flight.wav", "isLoop": True, "isPlayOnAwake": True,
             "volume": 0.45},
            {"type": "MobParameter", "typeMob": 2, "typeDO": 5, "_live": 1, "bufLive": 1,
             "velocityDamage": 1000, "damageForce": 4, "damage": DAMAGE,
             "camTargetT": "#root/Ring", "bodyT": "#root", "aimMarkers": ["#root:AimMarker"],
             "soundAs": "#root:AudioSource",
             "onRagdoll": [{"target": rocket, "op": "RefreshRagdol"}],
             "onDead": [{"target": rocket, "op": "Dead"}]},
            {"type": "AimMarker", "objectT": "#root", "objectRb": "#root:Rigidbody",
             "whipCircleGo": "#root/Ring", "whipCircleT": "#root/Ring", "mobParameter": "#root:MobParameter",
             "damageKof": 1},
            {"type": "Rocket", "rocketGo": "#root", "mobParameter": "#root:MobParameter",
             "aimMarker": "#root:AimMarker", "speedMove": SPEED_MOVE, "speedRotation": SPEED_ROTATION,
             "speedSize": 1, "damage": DAMAGE},
        ],
        "children": [
            {"name": "Model", "template": model_ref},
            {"name": "Ring", "active": False, "rotation": [90, 0, 0], "scale": [0.11, 1, 0.11], "components": [
                {"type": "MeshRenderer", "mesh": "proc:cylinder?radius=1&height=0.04&segments=32",
                 "materials": ["weapons/whip/grip_ring.material.json"], "isCastShadows": False}]},
        ] + exhaust(),
    })


if __name__ == "__main__":
    template(model())
