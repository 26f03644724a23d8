#!/usr/bin/env python3
"""Writes the coins that lie on the path of a level, one look per world: a
spinning gold coin with a glint over its face, a soft shadow under it and a
sparkle for when a whip strike takes it. Run it from the repository root
after changing a number below; what it writes is ordinary content and is
committed.

    python3 tools/content/make_coins.py

The level tool places them (the looks' `place coin` lines). A coin's root
stands on the floor; the coin hangs HANG above it and faces +z.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import gradient, mesh, r, write  # noqa: E402
from make_props import burst, burst_main  # noqa: E402

OUT = "content/props/coin"
HANG = 0.5      # the coin's centre above the floor
RADIUS = 0.26   # the rim's
VALUE = 10      # money a coin brings in: two for each of the HUD burst's five coins

# name: (colour, emission or None, shader)
MATERIALS = {
    "shadow": ("#00000060", None, "Unlit/Transparent"),
    "glint": ("#FFF8E0", None, "Particles/Additive"),
    "sparkle": ("#FFE27A", None, "Particles/Additive"),
    # meadow: bright new gold with a raised four-leaf clover
    "meadow_face": ("#F6C22E", "#3A2600", "Standard"),
    "meadow_rim": ("#B87A12", "#1A1000", "Standard"),
    "meadow_mark": ("#FFE27A", "#5A4000", "Standard"),
    # desert: old red gold with a square hole and a ring of studs
    "desert_face": ("#E2A848", "#2E1C00", "Standard"),
    "desert_rim": ("#9A6422", "#140C00", "Standard"),
    "desert_mark": ("#5A3A18", None, "Standard"),
    # volcano: deep gold round a glowing ember in a bright setting
    "volcano_face": ("#F4BC3A", "#5A3600", "Standard"),
    "volcano_rim": ("#7A3C16", "#1A0800", "Standard"),
    "volcano_mark": ("#FF6A1A", "#FF4A08", "Standard"),
    "volcano_ring": ("#FFD866", "#6A4800", "Standard"),
}

# What each world's coin carries on both faces: (shape, material, x, y, parameters).
EMBLEMS = {
    "meadow": [("cylinder", "meadow_mark", dx * 0.055, dy * 0.055, {"radius": 0.058, "height": 0.02, "segments": 16})
               for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))] +
              [("box", "meadow_mark", 0, -0.11, {"x": 0.025, "y": 0.1, "z": 0.02})],
    "desert": [("box", "desert_mark", 0, 0, {"x": 0.09, "y": 0.09, "z": 0.082})] +
              [("cylinder", "desert_face", 0.17 * c, 0.17 * s, {"radius": 0.018, "height": 0.02, "segments": 8})
               for c, s in ((1, 0), (0.707, 0.707), (0, 1), (-0.707, 0.707), (-1, 0), (-0.707, -0.707), (0, -1),
                            (0.707, -0.707))],
    "volcano": [("cylinder", "volcano_mark", 0, 0, {"radius": 0.065, "height": 0.09, "segments": 20}),
                ("cylinder", "volcano_ring", 0, 0, {"radius": 0.095, "height": 0.082, "segments": 20})],
}


def mat(name):
    return "props/coin/%s.material.json" % name


def disc(name, material, radius, height, position=(0, 0, 0), segments=32):
    """A cylinder standing on its edge, facing +z."""
    return {"name": name, "position": [r(v) for v in position], "rotation": [90, 0, 0],
            "components": [{"type": "MeshRenderer", "mesh": mesh("cylinder", radius=radius, height=height,
                                                                  segments=segments),
                            "materials": [mat(material)]}]}


def emblem(world):
    parts = []
    for side, z in (("Front", 1), ("Back", -1)):
        for i, (shape, material, x, y, p) in enumerate(EMBLEMS[world]):
            depth = p.get("height", p.get("z", 0.02))
            position = (x, y, z * (0.035 + depth * 0.25))
            if shape == "cylinder":
                parts.append(disc("%s%d" % (side, i), material, p["radius"], depth, position, p["segments"]))
            else:
                parts.append({"name": "%s%d" % (side, i), "position": [r(v) for v in position],
                              "components": [{"type": "MeshRenderer", "mesh": mesh("box", **p),
                                              "materials": [mat(material)]}]})
    return parts


def glint():
    """A star of light that flashes on the upper rim now and then; it draws
    nothing from the random stream (a point, no spread)."""
    ps = {"type": "ParticleSystem",
          "main": {"duration": 1.3, "isLooping": True, "startLifetime": 0.35, "startSpeed": 0, "startSize": 0.42,
                   "gravityModifier": 0, "simulationSpace": 0, "maxParticles": 4, "isPlayOnAwake": True},
          "emission": {"rateOverTime": 0, "bursts": [{"time": 0.4, "count": 1}]},
          "shape": {"isEnabled": False},
          "colorOverLifetime": {"isEnabled": True,
                                "color": gradient([("#FFFFFF", 0), ("#FFE9A0", 1)], ((0, 0), (1, 0.35), (0, 1)))}}
    return {"name": "Glint", "position": [r(-0.12), r(0.16), r(0.06)],
            "components": [ps, {"type": "ParticleSystemRenderer", "materials": [mat("glint")]}]}


def sparkle():
    """The burst as the coin is taken: gold flecks flying out and falling."""
    main = burst_main(0.6, 0.55, 2.2, 0.09, 0.4, 26, "#FFE27A")
    return {"name": "Sparkle", "position": [0, HANG, 0],
            "components": [{"type": "ParticleSystem", "main": main, "emission": burst(26),
                            "shape": {"shapeType": 0, "radius": 0.18},
                            "colorOverLifetime": {"isEnabled": True,
                                                  "color": gradient([("#FFFFFF", 0), ("#FFC23A", 0.5),
                                                                     ("#E08A10", 1)], ((1, 0), (1, 0.6), (0, 1)))}},
                           {"type": "ParticleSystemRenderer", "materials": [mat("sparkle")]}]}


def coin(world):
    name = "Coin" + world.capitalize()
    spin = {"name": "Spin",
            "children": [disc("Rim", world + "_rim", RADIUS, 0.06),
                         disc("Face", world + "_face", RADIUS - 0.035, 0.074)] + emblem(world)}
    shadow = {"name": "Shadow", "position": [0, r(0.012 - HANG), 0],
              "components": [{"type": "MeshRenderer", "mesh": mesh("cylinder", radius=0.24, height=0.004, segments=24),
                              "materials": [mat("shadow")], "isCastShadows": False}]}
    model = {"name": "Coin", "position": [0, HANG, 0], "children": [spin, glint(), shadow]}
    zone = {"name": "Zone", "layer": "AimMarker", "position": [0, HANG, 0],
            "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.36},
                           {"type": "MobParameter", "typeMob": 1, "_live": 0, "bodyT": "#self",
                            "camTargetT": "#self", "aimMarkers": ["#self:AimMarker"]},
                           {"type": "AimMarker", "objectT": "#self", "mobParameter": "#self:MobParameter",
                            "damageKof": 1, "onAction": [{"target": "#root:PathCoin", "op": "PickUp"}]}]}
    root = {"name": name,
            "components": [{"type": "PathCoin", "value": VALUE, "coinGo": "#root/Coin", "spinT": "#root/Coin/Spin",
                            "coinCol": "#root/Zone:SphereCollider", "glintPs": "#root/Coin/Glint:ParticleSystem",
                            "sparklePs": "#root/Sparkle:ParticleSystem", "coinAs": "#root:AudioSource",
                            "pickupAc": "sounds/coin_pickup.wav"},
                           {"type": "AudioSource"}],
            "children": [model, zone, sparkle()]}
    write("%s/%s.json" % (OUT, world), root)


def materials():
    for name, (color, emission, shader) in MATERIALS.items():
        colors = {"_Color": color}
        if emission:
            colors["_EmissionColor"] = emission
        write("%s/%s.material.json" % (OUT, name), {"name": "Coin_" + name, "shader": shader, "colors": colors})


if __name__ == "__main__":
    materials()
    for w in EMBLEMS:
        coin(w)
