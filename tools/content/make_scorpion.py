#!/usr/bin/env python3
"""Writes the scorpion whip's content: its template, its chain and sting
materials and the venom drip, from the few numbers below. Run it from the
repository root after changing them and commit what it writes.

    python3 tools/content/make_scorpion.py

The whip has no lash and no animator. `Root` (whipT) is turned and moved as
the base whip's root; under it `Middle` (midleChainT) and `Sting` (endChainT)
are moved by the whip's routines, and `Links` draws the chain through Root,
Middle and Sting (CurvedChain). The sting's model points along the Sting's
forward from its origin, so at a target the barb goes into it.
"""
import sys

sys.dont_write_bytecode = True  # nothing written beside the tools
from contentlib import write  # noqa: E402

OUT = "content/weapons/scorpion"

# The chain: links this far apart along it, this wide and of wire this thick.
LINK_PITCH = 0.1
LINK_WIDTH = 0.05
LINK_WIRE = 0.009
MOST_LINKS = 105         # the longest reach (10.5 units) at that pitch

STING_SCALE = 0.6        # the sting model's size against the numbers below
# The sting sits this far back on the chain's end: at rest its collar closes
# over the handle's end, at a target its bulb stays outside the body.
STING_BACK = 0.08

# Seconds of reeling per unit of Length() (a tenth of the distance): a body
# six units out comes in in about a third of a second, and goes back in half that.
TIME_ANIM_KOF = 0.6
FORCE_KOF = 20           # the throw: about twice a strike's push


def mesh(name, shape, material, position, rotation=(0, 0, 0), scale=(1, 1, 1)):
    return {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "mesh": shape,
                            "materials": ["weapons/scorpion/%s.material.json" % material]}]}


def sting_model():
    """A scorpion's tail end: a collar, a ringed segment, the venom bulb and
    the barb curling down to its dark point."""
    parts = [
        mesh("Collar", "proc:cylinder?radius=0.034&height=0.04&segments=12", "chitin", (0, 0, 0.02), (90, 0, 0)),
        mesh("Segment", "proc:sphere?radius=0.05&segments=14&rings=8", "chitin", (0, 0.004, 0.075), scale=(1, 0.9, 1.15)),
        mesh("Band", "proc:cylinder?radius=0.047&height=0.014&segments=14", "venom", (0, 0.004, 0.118), (90, 0, 0)),
        mesh("Bulb", "proc:sphere?radius=0.06&segments=16&rings=10", "bulb", (0, 0.006, 0.17), scale=(1, 0.92, 1.3)),
        mesh("Barb", "proc:cone?radius=0.03&height=0.09&segments=12", "barb", (0, -0.004, 0.255), (97, 0, 0)),
        mesh("Point", "proc:cone?radius=0.015&height=0.07&segments=10", "tip", (0, -0.016, 0.318), (118, 0, 0)),
    ]
    drip = {"name": "Venom", "position": [0, -0.03, 0.33], "components": [
        {"type": "ParticleSystem",
         "main": {"duration": 1, "isLooping": True, "isPlayOnAwake": True, "startLifetime": 0.5, "startSpeed": 0.05,
                  "startSize": 0.018, "gravityModifier": 0.5, "simulationSpace": 1, "maxParticles": 12},
         "emission": {"rateOverTime": 5},
         "shape": {"shapeType": 0, "radius": 0.004},
         "colorOverLifetime": {"isEnabled": True, "color": {
             "colorKeys": [{"color": "#D8FF8A", "time": 0}, {"color": "#62D62A", "time": 1}],
             "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}},
        {"type": "ParticleSystemRenderer", "materials": ["weapons/scorpion/drop.material.json"]}]}
    return {"name": "Model", "position": [0, 0, -STING_BACK], "scale": [STING_SCALE] * 3, "children": parts + [drip]}


def template():
    root = "#root/Root"
    whip = {"type": "WhipScorpion", "parameter": "#root:Parameter", "weaponGo": "#root", "weaponT": "#root",
            "weaponHandT": root + "/Grip", "typeWeapon": 4, "typeAttack": 0,
            "whipAs": "#root:AudioSource", "whoostAc": "sounds/chain_swing.wav", "kickAc": "sounds/sting.wav",
            "dragAc": "sounds/chain_swing.wav",
            "whipT": root, "endChainT": root + "/Sting", "midleChainT": root + "/Middle",
            "whipStartDirT": "#root/Rest", "rotationSpeed": 18, "targetVelocity": 6, "targetSpeed": 9,
            "targetKofMin": 3, "targetKofMax": 9, "whipMoveSpeed": 14,
            "forearmT": "#root/Forearm", "whipPositionT": "#root/Rest",
            "damage": 10, "damageDirection": [0, 1.5, 0],
            "effectHit0Go": "weapons/scorpion/effects/sting.json", "effectHit1Go": "weapons/whip/effects/kill.json",
            "chain": root + "/Links:CurvedChain", "kickAs": root + ":AudioSource",
            "endKickAc": "sounds/sting_throw.wav",
            "timeAnimKof": TIME_ANIM_KOF, "forceKof": FORCE_KOF, "pointT": "#root/Point"}
    chain = {"type": "CurvedChain", "startT": root, "middleT": root + "/Middle", "endT": root + "/Sting",
             "linksR": root + "/Links:MeshRenderer", "maxLinks": MOST_LINKS, "linkLength": LINK_PITCH,
             "linkWidth": LINK_WIDTH, "linkThickness": LINK_WIRE, "linkSegments": 8, "linkSides": 4}
    write(OUT + "/whip_scorpion.json", {
        "name": "WhipScorpion",
        "components": [
            {"type": "Parameter", "name": "whip_scorpion", "icon": "ui/icons/whip_scorpion.png", "progress": 1,
             "maxProgress": 1, "isSelect": False},
            {"type": "AudioSource", "volume": 0.9},
            whip,
        ],
        "children": [
            {"name": "Rest", "position": [0, 0, 0], "rotation": [-12, -16, 0]},
            {"name": "Forearm", "position": [0.04, -0.06, -0.22]},
            {"name": "Point"},
            {"name": "Root", "position": [0, 0, 0], "rotation": [-12, -16, 0], "components": [
                {"type": "AudioSource", "volume": 1},
            ], "children": [
                {"name": "Grip", "position": [0, 0, -0.1]},
                mesh("Handle", "proc:cylinder?radius=0.021&height=0.24&segments=16", "grip", (0, 0, -0.09), (90, 0, 0)),
                mesh("Pommel", "proc:sphere?radius=0.03&segments=16&rings=10", "chitin", (0, 0, -0.215)),
                mesh("Ferrule", "proc:cylinder?radius=0.025&height=0.04&segments=16", "chain", (0, 0, 0.01), (90, 0, 0)),
                {"name": "Links", "components": [{"type": "MeshRenderer", "materials": ["weapons/scorpion/chain.material.json"]},
                                                 chain]},
                {"name": "Middle"},
                {"name": "Sting", "children": [sting_model()]},
            ]},
        ],
    })


def materials():
    for name, colour, glow in [("chain", "#7F8996", "#0E1216"), ("chitin", "#4A1810", "#140402"),
                               ("grip", "#2A1A12", None), ("barb", "#E6D2A2", "#201808"),
                               ("tip", "#1A0E0A", None), ("venom", "#7CE03A", "#2E7A10"),
                               ("bulb", "#C2531C", "#4A1406")]:
        colours = {"_Color": colour}
        if glow:
            colours["_EmissionColor"] = glow
        write("%s/%s.material.json" % (OUT, name), {"name": "Scorpion" + name.capitalize(), "shader": "Standard",
                                                    "colors": colours})
    write(OUT + "/drop.material.json", {"name": "ScorpionDrop", "shader": "Particles/Alpha",
                                        "colors": {"_Color": "#9CFF5AE6"}})


def sting_effect():
    """The sting's hit: a splash of venom and a dark spurt, with sparks off the barb."""
    def burst(count, speed, size, lifetime, gravity, colours, material, stretch=None):
        renderer = {"type": "ParticleSystemRenderer", "materials": [material]}
        if stretch:
            renderer.update({"renderMode": 1, "lengthScale": stretch})
        return [{"type": "ParticleSystem",
                 "main": {"duration": 0.5, "isLooping": False, "startLifetime": lifetime, "startSpeed": speed,
                          "startSize": size, "gravityModifier": gravity, "simulationSpace": 1, "maxParticles": count * 2},
                 "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]},
                 "shape": {"shapeType": 0, "radius": 0.05},
                 "colorOverLifetime": {"isEnabled": True, "color": {
                     "colorKeys": [{"color": c, "time": t} for c, t in colours],
                     "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}},
                renderer]
    write(OUT + "/effects/sting.json", {
        "name": "StingHit",
        "components": [{"type": "HitEffect", "lifeTime": 1.2}] +
                      burst(26, 3.5, 0.06, 0.45, 1.2, [("#E8FF9A", 0), ("#4FC21E", 1)], "weapons/scorpion/drop.material.json"),
        "children": [
            {"name": "Sparks", "components": burst(14, 5, 0.05, 0.25, 0.6, [("#FFFBE0", 0), ("#FF8A1F", 1)],
                                                   "materials/spark.json", 3)},
        ],
    })


if __name__ == "__main__":
    template()
    materials()
    sting_effect()
