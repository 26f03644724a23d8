#!/usr/bin/env python3
"""Writes the rewards a won level opens: the money pile, the weapon chest and
the gem chest at the finish (models, materials, effects, animator
controllers and clips), and the presentation of their reward panels and of
the chest screen. Run it from the repository root after changing a number
below; what it writes is ordinary content and is committed.

    python3 tools/content/make_treasure.py

Every unit stands on the floor at its root (y = 0) and faces +z, the way the
level's treasure place turns it toward the player. On opening it rises to
LIFT and comes FORWARD toward the player, so that it shows above the reward
panel at the bottom of a portrait screen.
"""
import math
import random
import sys

sys.dont_write_bytecode = True  # nothing written beside the tools
from contentlib import Folder, gradient, mesh, r, write  # noqa: E402

OUT = "content/treasure"
FOLDER = Folder("treasure")
mat, part, particles = FOLDER.mat, FOLDER.part, FOLDER.particles
UI = "content/ui"

LIFT = 1.7         # metres the opened reward rises to
FORWARD = -1.7     # metres it comes toward the player (back, away from the camera)
TILT = 30          # degrees an opened chest leans its open top toward the player, who looks up at it
OPEN_SECONDS = 1.3
# The gems' colours in the gem panel's order (tools/content/make_missions.py).
PANEL_GEM_COLORS = ["#FF3C6E", "#3CA0FF", "#4CE06A", "#FFB22E", "#B45CFF"]  # the opening, to the completed screen

MATERIALS = {
    # name: (colour, emission or None, shader)
    "wood": ("#8B4A22", None, "Standard"),
    "wood_dark": ("#5E2F14", None, "Standard"),
    "gold": ("#FFC23A", "#3A2200", "Standard"),
    "gold_dark": ("#C98A12", None, "Standard"),
    "iron": ("#3B3A44", None, "Standard"),
    "velvet": ("#7A1232", None, "Standard"),
    "coin": ("#FFCC33", "#4A3000", "Standard"),
    "coin_rim": ("#E0A418", "#2A1800", "Standard"),
    "gem": ("#3CE0FF", "#1A6A80", "Standard"),
    "glow": ("#FFE9A060", None, "Unlit/Transparent"),
    "plinth": ("#B9B2A6", None, "Standard"),
    "plinth_top": ("#D8D1C4", None, "Standard"),
}

PARTICLE_MATERIALS = {
    "fx_sparkle": ("#FFF6C8", "Particles/Additive"),
    "fx_coin": ("#FFD040", "Particles/Alpha"),
    "fx_ray": ("#FFE38A", "Particles/Additive"),
}

# The gem's colours; each opening draws one.
GEM_COLORS = ["#3CE0FF", "#FF3C6E", "#6CFF5A", "#B45CFF", "#FFB22E"]


def sparkles(name, position, radius, looping):
    main = {"duration": 1, "isLooping": looping, "startLifetime": 0.9, "startSpeed": 0.35, "startSize": 0.07,
            "gravityModifier": -0.05, "simulationSpace": 1, "maxParticles": 60, "isPlayOnAwake": True}
    emission = {"rateOverTime": 14} if looping else {"rateOverTime": 0, "bursts": [{"time": 0, "count": 40}]}
    if not looping:
        main.update({"startSpeed": 2.4, "startLifetime": 1.1, "startSize": 0.09})
    o = particles(name, "fx_sparkle", main, emission, {"shapeType": 0, "radius": radius},
                  gradient([("#FFFFFF", 0), ("#FFE07A", 0.5), ("#FFB020", 1)], ((0, 0), (1, 0.2), (0, 1))),
                  position=position)
    if not looping:
        o["active"] = False  # plays each time the opening shows it
    return o


def coin_burst(position):
    main = {"duration": 0.6, "isLooping": False, "startLifetime": 1.2, "startSpeed": 3.6, "startSize": 0.12,
            "gravityModifier": 1.2, "simulationSpace": 1, "maxParticles": 48, "isPlayOnAwake": True}
    o = particles("CoinBurst", "fx_coin", main, {"rateOverTime": 0, "bursts": [{"time": 0, "count": 36}]},
                  {"shapeType": 1, "angle": 28, "radius": 0.2, "rotation": [-90, 0, 0]},
                  gradient([("#FFE27A", 0), ("#E0A020", 1)], ((1, 0), (1, 0.8), (0, 1))), position=position)
    o["active"] = False
    return o


def glow(name, position, size):
    """A soft halo behind the opened reward: a transparent sphere that swells."""
    return {"name": name, "active": False, "position": [r(v) for v in position],
            "components": [{"type": "MeshRenderer", "mesh": mesh("sphere", radius=size, segments=20, rings=10),
                            "materials": [mat("glow")], "isCastShadows": False, "isReceiveShadows": False}]}


def light(position, intensity):
    return {"name": "Light", "active": False, "position": [r(v) for v in position],
            "components": [{"type": "Light", "typeLight": 1, "color": "#FFD878", "intensity": intensity,
                            "range": 4}]}


# ---- the chest ----------------------------------------------------------------------------

W, D, H = 0.86, 0.56, 0.42   # body
LID_H = 0.2                   # the lid's rounded top above the body


def lid_meshes():
    """The lid, hinged along its back edge: its parts hang forward from the hinge."""
    m = [part("Top", "cylinder", "wood", (0, 0.02, D / 2), (0, 0, 90), scale=(1, 1, 1),
              radius=D / 2, height=W, segments=20),
         part("Front", "box", "wood_dark", (0, -0.02, D), x=W, y=0.08, z=0.04)]
    # Gold bands over the lid and its rim.
    for i, x in enumerate((-W / 2 + 0.08, 0, W / 2 - 0.08)):
        m.append(part("Band%d" % i, "cylinder", "gold", (x, 0.02, D / 2), (0, 0, 90),
                      radius=D / 2 + 0.012, height=0.06, segments=20))
    m.append(part("Clasp", "box", "gold", (0, -0.06, D + 0.025), x=0.13, y=0.16, z=0.03))
    return m


def chest_meshes():
    m = [part("Body", "box", "wood", (0, H / 2, 0), x=W, y=H, z=D),
         part("Inside", "box", "velvet", (0, H - 0.02, 0), x=W - 0.08, y=0.02, z=D - 0.08, shadows=False),
         part("Base", "box", "wood_dark", (0, 0.03, 0), x=W + 0.04, y=0.06, z=D + 0.04)]
    for i, x in enumerate((-W / 2 + 0.08, 0, W / 2 - 0.08)):
        m.append(part("Band%d" % i, "box", "gold", (x, H / 2, 0), x=0.06, y=H + 0.01, z=D + 0.02))
    for i, (x, z) in enumerate(((1, 1), (1, -1), (-1, 1), (-1, -1))):
        m.append(part("Corner%d" % i, "box", "gold_dark", (x * (W / 2 - 0.02), H / 2, z * (D / 2 - 0.02)),
                      x=0.07, y=H + 0.02, z=0.07))
    m.append(part("Lock", "box", "gold", (0, H - 0.1, D / 2 + 0.02), x=0.15, y=0.16, z=0.04))
    m.append(part("Keyhole", "cylinder", "iron", (0, H - 0.1, D / 2 + 0.042), (90, 0, 0),
                  radius=0.025, height=0.01, segments=10))
    return m


def plinth():
    return {"name": "Plinth", "children": [
        part("Stone", "cylinder", "plinth", (0, 0.1, 0), radius=0.62, height=0.2, segments=28),
        part("Top", "cylinder", "plinth_top", (0, 0.205, 0), radius=0.58, height=0.015, segments=28)]}


def gem_meshes():
    """A cut stone in one piece, so that one colour paints it whole."""
    return [part("Cut", "sphere", "gem", scale=(1, 1.3, 1), radius=0.12, segments=8, rings=4)]


def chest_unit(kind):
    """The chest of a weapon chest ("Whip") or a gem chest ("Gem")."""
    is_gem = kind == "Gem"
    root_name = "GemChest" if is_gem else "WeaponChest"
    lid = {"name": "Lid", "position": [0, H, -D / 2], "children": lid_meshes()}
    gem = {"name": "Gem", "position": [0, H - 0.05, 0], "scale": [0.01, 0.01, 0.01],
           "children": [{"name": "Stone", "children": gem_meshes()}]}
    chest_children = chest_meshes() + [lid, gem,
                                       glow("Glow", (0, H + 0.2, -0.05), 0.34),
                                       light((0, H + 0.5, 0.4), 2.2),
                                       sparkles("Sparkles", (0, H + 0.2, 0), 0.35, True),
                                       sparkles("Burst", (0, H + 0.1, 0), 0.2, False)]
    if not is_gem:
        chest_children.append({"name": "WeaponSpot", "position": [0, H - 0.1, 0], "rotation": [0, 0, 0],
                               "scale": [0.01, 0.01, 0.01]})
    chest = {"name": "Chest", "position": [0, 0.22, 0],
             "components": [{"type": "Treasure", "anim": "#self:Animator",
                             "gemMr": "#self/Gem/Stone/Cut:MeshRenderer", "colors": GEM_COLORS,
                             "treasureAs": "#root:AudioSource", "openAc": "sounds/chest_open.wav"},
                            {"type": "Animator", "controller": "treasure/%s.controller.json" % chest_controller(is_gem)}],
             "children": chest_children}
    unit_type = "ChestGem" if is_gem else "ChestWeapon"
    unit = {"type": unit_type, "name": kind, "currencyUnitGo": "#root", "currencyUnitT": "#root",
            "currencyUnitAnim": "#root:Animator",
            "currencyUnitUI": "/Hud/Rewards/%s:%s" % (("GemPanel", "CurrencyUnitUI") if is_gem
                                                       else ("WeaponPanel", "ChestWeaponUI")),
            "soundEffectAs": "#root:AudioSource[1]", "actionAc": "sounds/whoosh.wav",
            "timeActiveActionTimer": OPEN_SECONDS + 0.2}
    if not is_gem:
        unit["weaponParent"] = "#root/Model/Chest/WeaponSpot"
    else:
        # The stone rising from the chest is the gem its piece goes to, and
        # the reward panel's level gem shows that gem as the panel comes in.
        unit["gemColors"] = PANEL_GEM_COLORS
        unit["onAction1"] = [{"target": "/Hud/Gems:GemManager", "op": "ShowLevelGem"}]
    # The chest's own gem is only drawn from when the chest opens: the
    # unit's opening asks the chest to open through its first relay.
    root = {"name": root_name,
            "components": [unit,
                           {"type": "Animator", "controller": "treasure/unit.controller.json"},
                           {"type": "AnimEvent", "event1": [{"target": "#root/Model/Chest:Treasure", "op": "Open",
                                                             "arg": True}]},
                           {"type": "AudioSource", "isPlayOnAwake": False},
                           {"type": "AudioSource", "isPlayOnAwake": False, "volume": 0.6}],
             "children": [plinth(), {"name": "Model", "children": [chest]}]}
    write("%s/%s.json" % (OUT, "chest_gem" if is_gem else "chest_weapon"), root)


def chest_controller(is_gem):
    return "chest_gem" if is_gem else "chest_weapon"


def chest_clips():
    """The chest's own opening: the lid swings back, the glow swells, the
    gem (or the weapon) rises; its events sound, shake and end in the
    completed screen."""
    for is_gem in (True, False):
        name = chest_controller(is_gem)
        tracks = [
            {"path": "Lid", "property": "localEulerAngles",
             "keys": [[0, 0, 0, 0], [0.15, 8, 0, 0], [0.3, -6, 0, 0], [0.55, -112, 0, 0], [0.7, -100, 0, 0],
                      [0.8, -105, 0, 0]], "interpolation": "smooth"},
            {"path": "Glow", "property": "active", "keys": [[0, 0], [0.45, 1]], "interpolation": "step"},
            {"path": "Glow", "property": "localScale",
             "keys": [[0.45, 0.2, 0.2, 0.2], [0.8, 1.1, 1.1, 1.1], [1.2, 0.95, 0.95, 0.95]], "interpolation": "smooth"},
            {"path": "Light", "property": "active", "keys": [[0, 0], [0.45, 1]], "interpolation": "step"},
            {"path": "Burst", "property": "active", "keys": [[0, 0], [0.5, 1]], "interpolation": "step"},
        ]
        spot = "Gem" if is_gem else "WeaponSpot"
        top = H + (0.5 if is_gem else 0.42)
        size = 1.7 if is_gem else 1.4
        tracks.append({"path": spot, "property": "localPosition",
                       "keys": [[0, 0, H - 0.1, 0], [0.5, 0, H - 0.05, 0], [1.0, 0, top + 0.05, 0],
                                [1.2, 0, top, 0]], "interpolation": "smooth"})
        tracks.append({"path": spot, "property": "localScale",
                       "keys": [[0, 0.01, 0.01, 0.01], [0.5, 0.3 * size, 0.3 * size, 0.3 * size],
                                [1.0, size * 1.1, size * 1.1, size * 1.1], [1.2, size, size, size]],
                       "interpolation": "smooth"})
        write("%s/anim/%s_open.json" % (OUT, name),
              {"name": name + " open", "length": OPEN_SECONDS,
               "tracks": tracks,
               "events": [{"time": 0.3, "function": "OpenSound"}, {"time": 0.45, "function": "Haptic"},
                          {"time": OPEN_SECONDS, "function": "EndAnimAction"}]})
        closed = [{"path": "Lid", "property": "localEulerAngles", "keys": [[0, 0, 0, 0]]},
                  {"path": spot, "property": "localScale", "keys": [[0, 0.01, 0.01, 0.01]]},
                  {"path": "Glow", "property": "active", "keys": [[0, 0]]},
                  {"path": "Light", "property": "active", "keys": [[0, 0]]},
                  {"path": "Burst", "property": "active", "keys": [[0, 0]]}]
        write("%s/anim/%s_closed.json" % (OUT, name), {"name": name + " closed", "length": 0, "tracks": closed})
        # Open and glowing: the reward turns slowly above the chest.
        spin = [{"path": "Lid", "property": "localEulerAngles", "keys": [[0, -105, 0, 0]]},
                {"path": spot, "property": "localPosition", "keys": [[0, 0, top, 0], [1.5, 0, top + 0.04, 0],
                                                                     [3, 0, top, 0]], "interpolation": "smooth"},
                {"path": spot, "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [3, 0, 360, 0]]},
                {"path": spot, "property": "localScale", "keys": [[0, size, size, size]]},
                {"path": "Glow", "property": "active", "keys": [[0, 1]]},
                {"path": "Glow", "property": "localScale", "keys": [[0, 0.95, 0.95, 0.95], [1.5, 1.05, 1.05, 1.05],
                                                                    [3, 0.95, 0.95, 0.95]], "interpolation": "smooth"},
                {"path": "Light", "property": "active", "keys": [[0, 1]]},
                {"path": "Burst", "property": "active", "keys": [[0, 1]]}]
        write("%s/anim/%s_shown.json" % (OUT, name), {"name": name + " shown", "length": 3, "loop": True,
                                                      "tracks": spin})
        write("%s/%s.controller.json" % (OUT, name),
              {"name": name,
               "parameters": [{"name": "isOpen", "type": "bool", "default": False}],
               "layers": [{"name": "Base", "defaultState": "Closed",
                           "states": [{"name": "Closed", "clip": "treasure/anim/%s_closed.json" % name,
                                       "transitions": [{"to": "Open", "conditions": [{"parameter": "isOpen"}]}]},
                                      {"name": "Open", "clip": "treasure/anim/%s_open.json" % name,
                                       "transitions": [{"to": "Shown", "exitTime": 1},
                                                       {"to": "Closed", "conditions": [{"parameter": "isOpen",
                                                                                         "mode": "ifNot"}]}]},
                                      {"name": "Shown", "clip": "treasure/anim/%s_shown.json" % name,
                                       "transitions": [{"to": "Closed", "conditions": [{"parameter": "isOpen",
                                                                                         "mode": "ifNot"}]}]}]}]})


# ---- the money pile ------------------------------------------------------------------------

COIN_R = 0.075
COIN_H = 0.018


def coin(name, position, tilt, turn):
    return {"name": name, "position": [r(v) for v in position], "rotation": [r(tilt), r(turn), 0],
            "children": [part("Face", "cylinder", "coin", radius=COIN_R, height=COIN_H, segments=16),
                         part("Rim", "cylinder", "coin_rim", radius=COIN_R + 0.004, height=COIN_H * 0.6,
                              segments=16, shadows=False)]}


def heap_meshes():
    """A mound of gold under a few hundred coins lying every way, and two
    stacks beside it."""
    rng = random.Random(4711)
    m = [part("Mound", "sphere", "coin_rim", (0, 0.0, 0), scale=(1, 0.55, 1), radius=0.42, segments=24, rings=12)]
    count = 0
    for ring_i, (radius, y, n) in enumerate(((0.0, 0.24, 1), (0.12, 0.215, 7), (0.24, 0.175, 12),
                                              (0.33, 0.12, 16), (0.40, 0.06, 20), (0.46, 0.015, 22))):
        for k in range(n):
            a = 2 * math.pi * (k + rng.random() * 0.6) / n
            rr = radius + rng.uniform(-0.02, 0.02)
            pos = (math.sin(a) * rr, y + rng.uniform(-0.01, 0.015), math.cos(a) * rr)
            slope = math.degrees(math.atan2(0.42 * 0.55 * 2 * rr, 0.42 * 0.42)) if rr > 0 else 0
            m.append(coin("Coin%d" % count, pos, rng.uniform(-12, 12) + min(slope, 40) * 0.6,
                          math.degrees(a) + rng.uniform(-30, 30)))
            count += 1
    for s, (x, z, n) in enumerate(((0.5, 0.22, 6), (-0.46, 0.3, 4), (0.36, -0.38, 5))):
        for k in range(n):
            m.append(coin("Stack%d_%d" % (s, k), (x + rng.uniform(-0.006, 0.006), COIN_H / 2 + k * COIN_H * 1.05, z),
                          0, rng.uniform(0, 360)))
    return m


def money_pile():
    root = {"name": "MoneyPile",
            "components": [{"type": "MoneyMountain", "name": "Money", "currencyUnitGo": "#root",
                            "currencyUnitT": "#root", "currencyUnitAnim": "#root:Animator",
                            "currencyUnitUI": "/Hud/Rewards/MoneyPanel:MoneyMountainUI",
                            "soundEffectAs": "#root:AudioSource", "actionAc": "sounds/coins_pour.wav",
                            "timeActiveActionTimer": OPEN_SECONDS + 0.2},
                           {"type": "Animator", "controller": "treasure/money_pile.controller.json"},
                           {"type": "AudioSource", "isPlayOnAwake": False}],
            "children": [plinth(),
                         {"name": "Model", "children": [
                             {"name": "Heap", "position": [0, 0.21, 0], "children": heap_meshes()},
                             glow("Glow", (0, 0.45, -0.1), 0.42),
                             light((0, 0.9, 0.5), 2.0),
                             sparkles("Sparkles", (0, 0.45, 0), 0.4, True),
                             coin_burst((0, 0.45, 0))]}]}
    write(OUT + "/money_pile.json", root)
    up = [[0, 0, 0, 0], [0.35, 0, LIFT * 0.2, FORWARD * 0.2], [0.9, 0, LIFT, FORWARD], [OPEN_SECONDS, 0, LIFT, FORWARD]]
    lean = [[0, 0, 0, 0], [0.35, TILT * 0.2, 0, 0], [0.9, TILT, 0, 0]]
    tracks = [{"path": "Model", "property": "localPosition", "keys": up, "interpolation": "smooth"},
              {"path": "Model", "property": "localEulerAngles", "keys": lean, "interpolation": "smooth"},
              {"path": "Model/Heap", "property": "localScale",
               "keys": [[0, 1, 1, 1], [0.15, 1.12, 0.85, 1.12], [0.35, 0.95, 1.1, 0.95], [0.55, 1, 1, 1]],
               "interpolation": "smooth"},
              {"path": "Model/Heap", "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [OPEN_SECONDS, 0, 200, 0]],
               "interpolation": "smooth"},
              {"path": "Model/Glow", "property": "active", "keys": [[0, 0], [0.3, 1]], "interpolation": "step"},
              {"path": "Model/Glow", "property": "localScale",
               "keys": [[0.3, 0.2, 0.2, 0.2], [0.8, 1.1, 1.1, 1.1], [1.2, 1, 1, 1]], "interpolation": "smooth"},
              {"path": "Model/Light", "property": "active", "keys": [[0, 0], [0.3, 1]], "interpolation": "step"},
              {"path": "Model/CoinBurst", "property": "active", "keys": [[0, 0], [0.2, 1]], "interpolation": "step"}]
    write(OUT + "/anim/money_pile_open.json",
          {"name": "money pile open", "length": OPEN_SECONDS, "tracks": tracks,
           "events": [{"time": 0.2, "function": "PlaySound"}, {"time": 0.25, "function": "Haptic"},
                      {"time": OPEN_SECONDS, "function": "EndAnimAction"}]})
    write(OUT + "/anim/money_pile_closed.json",
          {"name": "money pile closed", "length": 0,
           "tracks": [{"path": "Model", "property": "localPosition", "keys": [[0, 0, 0, 0]]},
                      {"path": "Model", "property": "localEulerAngles", "keys": [[0, 0, 0, 0]]},
                      {"path": "Model/Glow", "property": "active", "keys": [[0, 0]]},
                      {"path": "Model/Light", "property": "active", "keys": [[0, 0]]},
                      {"path": "Model/CoinBurst", "property": "active", "keys": [[0, 0]]}]})
    write(OUT + "/anim/money_pile_shown.json",
          {"name": "money pile shown", "length": 4, "loop": True,
           "tracks": [{"path": "Model", "property": "localPosition",
                       "keys": [[0, 0, LIFT, FORWARD], [2, 0, LIFT + 0.04, FORWARD], [4, 0, LIFT, FORWARD]],
                       "interpolation": "smooth"},
                      {"path": "Model", "property": "localEulerAngles", "keys": [[0, TILT, 0, 0]]},
                      {"path": "Model/Heap", "property": "localEulerAngles", "keys": [[0, 0, 200, 0], [4, 0, 380, 0]]},
                      {"path": "Model/Glow", "property": "active", "keys": [[0, 1]]},
                      {"path": "Model/Light", "property": "active", "keys": [[0, 1]]},
                      {"path": "Model/CoinBurst", "property": "active", "keys": [[0, 1]]}]})
    write(OUT + "/money_pile.controller.json", unit_controller("money pile", "treasure/anim/money_pile"))


def unit_controller(name, clips):
    return {"name": name,
            "parameters": [{"name": "Active", "type": "trigger"}],
            "layers": [{"name": "Base", "defaultState": "Closed",
                        "states": [{"name": "Closed", "clip": clips + "_closed.json",
                                    "transitions": [{"to": "Open", "conditions": [{"parameter": "Active"}]}]},
                                   {"name": "Open", "clip": clips + "_open.json",
                                    "transitions": [{"to": "Shown", "exitTime": 1}]},
                                   {"name": "Shown", "clip": clips + "_shown.json"}]}]}


def unit_clips():
    """A chest unit's own part of the opening: the chest rises toward the
    player, shaking, and asks the chest to open (Event1); then it floats."""
    up = [[0, 0, 0, 0], [0.3, 0, LIFT * 0.25, FORWARD * 0.25], [0.75, 0, LIFT, FORWARD],
          [OPEN_SECONDS, 0, LIFT, FORWARD]]
    lean = [[0, 0, 0, 0], [0.3, TILT * 0.25, 0, 0], [0.75, TILT, 0, 0]]
    shake = [[0, 0, 0, 0], [0.08, 0, 0, 6], [0.16, 0, 0, -6], [0.24, 0, 0, 4], [0.32, 0, 0, 0]]
    write(OUT + "/anim/unit_open.json",
          {"name": "treasure unit open", "length": OPEN_SECONDS,
           "tracks": [{"path": "Model", "property": "localPosition", "keys": up, "interpolation": "smooth"},
                      {"path": "Model", "property": "localEulerAngles", "keys": lean, "interpolation": "smooth"},
                      {"path": "Model/Chest", "property": "localEulerAngles", "keys": shake}],
           "events": [{"time": 0.05, "function": "PlaySound"}, {"time": 0.3, "function": "Event1"}]})
    write(OUT + "/anim/unit_closed.json",
          {"name": "treasure unit closed", "length": 0,
           "tracks": [{"path": "Model", "property": "localPosition", "keys": [[0, 0, 0, 0]]},
                      {"path": "Model", "property": "localEulerAngles", "keys": [[0, 0, 0, 0]]}]})
    write(OUT + "/anim/unit_shown.json",
          {"name": "treasure unit shown", "length": 4, "loop": True,
           "tracks": [{"path": "Model", "property": "localPosition",
                       "keys": [[0, 0, LIFT, FORWARD], [2, 0, LIFT + 0.04, FORWARD], [4, 0, LIFT, FORWARD]],
                       "interpolation": "smooth"},
                      {"path": "Model", "property": "localEulerAngles", "keys": [[0, TILT, 0, 0]]}]})
    write(OUT + "/unit.controller.json", unit_controller("treasure unit", "treasure/anim/unit"))


# ---- the panels ----------------------------------------------------------------------------

def reward_panel():
    """A reward panel: it fades in with its card popping, offers its buttons
    at once (ActiveButton), and lets the no-thanks link under the video
    button fade in a moment later; hiding fades it out and reports the end
    (DeactiveAction)."""
    show = {"name": "reward panel show", "length": 2.0,
            "tracks": [{"property": "CanvasGroup.alpha", "keys": [[0, 0], [0.25, 1]]},
                       {"property": "CanvasGroup.blocksRaycasts", "keys": [[0, 1]]},
                       {"property": "CanvasGroup.interactable", "keys": [[0, 0], [0.3, 1]], "interpolation": "step"},
                       {"path": "Card", "property": "localScale",
                        "keys": [[0, 0.6, 0.6, 1], [0.22, 1.06, 1.06, 1], [0.34, 1, 1, 1]], "interpolation": "smooth"},
                       {"path": "Card/Double/NoThanks", "property": "CanvasGroup.alpha",
                        "keys": [[0, 0], [1.5, 0], [2.0, 1]]},
                       {"path": "Card/Double/NoThanks", "property": "CanvasGroup.blocksRaycasts",
                        "keys": [[0, 0], [1.5, 1]], "interpolation": "step"},
                       {"path": "Card/Double/NoThanks", "property": "CanvasGroup.interactable",
                        "keys": [[0, 0], [1.5, 1]], "interpolation": "step"}],
            "events": [{"time": 0.3, "function": "ActiveButton"}]}
    hide = {"name": "reward panel hide", "length": 0.2,
            "tracks": [{"property": "CanvasGroup.alpha", "keys": [[0, 1], [0.2, 0]]},
                       {"property": "CanvasGroup.interactable", "keys": [[0, 0]]},
                       {"property": "CanvasGroup.blocksRaycasts", "keys": [[0, 0]]}],
            "events": [{"time": 0.2, "function": "DeactiveAction"}]}
    hidden = {"name": "reward panel hidden", "length": 0,
              "tracks": [{"property": "CanvasGroup.alpha", "keys": [[0, 0]]},
                         {"property": "CanvasGroup.interactable", "keys": [[0, 0]]},
                         {"property": "CanvasGroup.blocksRaycasts", "keys": [[0, 0]]}]}
    pulse = {"name": "reward button pulse", "length": 0.9, "loop": True,
             "tracks": [{"path": "Card/Double", "property": "localScale",
                         "keys": [[0, 1, 1, 1], [0.45, 1.06, 1.06, 1], [0.9, 1, 1, 1]], "interpolation": "smooth"}]}
    write(UI + "/reward_panel_show.json", show)
    write(UI + "/reward_panel_hide.json", hide)
    write(UI + "/reward_panel_hidden.json", hidden)
    write(UI + "/reward_button_pulse.json", pulse)
    write(UI + "/reward_panel.controller.json",
          {"name": "reward panel",
           "parameters": [{"name": "isActive", "type": "bool", "default": False}],
           "layers": [{"name": "Base", "defaultState": "Hidden",
                       "states": [{"name": "Hidden", "clip": "ui/reward_panel_hidden.json",
                                   "transitions": [{"to": "Show", "conditions": [{"parameter": "isActive"}]}]},
                                  {"name": "Show", "clip": "ui/reward_panel_show.json",
                                   "transitions": [{"to": "Hide", "conditions": [{"parameter": "isActive",
                                                                                  "mode": "ifNot"}]}]},
                                  {"name": "Hide", "clip": "ui/reward_panel_hide.json",
                                   "transitions": [{"to": "Show", "conditions": [{"parameter": "isActive"}]}]}]},
                      {"name": "Pulse", "weight": 1, "defaultState": "Beat",
                       "states": [{"name": "Beat", "clip": "ui/reward_button_pulse.json"}]}]})


def chest_screen():
    """The chest screen: the chest drops in and shakes, bursts open on the
    reward (OpenChest), and offers the take button (ActiveButton). The
    "Deactive" trigger fades it out."""
    show = {"name": "chest screen show", "length": 1.3,
            "tracks": [{"property": "CanvasGroup.alpha", "keys": [[0, 0], [0.2, 1]]},
                       {"property": "CanvasGroup.blocksRaycasts", "keys": [[0, 1]]},
                       {"property": "CanvasGroup.interactable", "keys": [[0, 0], [1.0, 1]], "interpolation": "step"},
                       {"path": "Chest", "property": "localScale",
                        "keys": [[0, 0.2, 0.2, 1], [0.3, 1.15, 1.15, 1], [0.42, 1, 1, 1], [0.75, 1, 1, 1],
                                 [0.85, 0.01, 0.01, 1]], "interpolation": "smooth"},
                       {"path": "Chest", "property": "localEulerAngles",
                        "keys": [[0.42, 0, 0, 0], [0.5, 0, 0, 9], [0.58, 0, 0, -9], [0.66, 0, 0, 7],
                                 [0.74, 0, 0, 0]]},
                       {"path": "Rays", "property": "localScale",
                        "keys": [[0, 0.01, 0.01, 1], [0.75, 0.01, 0.01, 1], [1.0, 1.1, 1.1, 1], [1.3, 1, 1, 1]],
                        "interpolation": "smooth"},
                       {"path": "Item", "property": "localScale",
                        "keys": [[0, 0.01, 0.01, 1], [0.78, 0.01, 0.01, 1], [1.0, 1.2, 1.2, 1], [1.15, 1, 1, 1]],
                        "interpolation": "smooth"},
                       {"path": "Value", "property": "localScale",
                        "keys": [[0, 0.01, 0.01, 1], [0.9, 0.01, 0.01, 1], [1.1, 1.1, 1.1, 1], [1.25, 1, 1, 1]],
                        "interpolation": "smooth"}],
            "events": [{"time": 0.8, "function": "OpenChest"}, {"time": 1.2, "function": "ActiveButton"}]}
    spin = {"name": "chest screen rays", "length": 6, "loop": True,
            "tracks": [{"path": "Rays", "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [6, 0, 0, -360]]}]}
    close = {"name": "chest screen close", "length": 0.3,
             "tracks": [{"property": "CanvasGroup.alpha", "keys": [[0, 1], [0.3, 0]]},
                        {"property": "CanvasGroup.interactable", "keys": [[0, 0]]},
                        {"property": "CanvasGroup.blocksRaycasts", "keys": [[0, 0]]}]}
    hidden = {"name": "chest screen hidden", "length": 0,
              "tracks": [{"property": "CanvasGroup.alpha", "keys": [[0, 0]]},
                         {"property": "CanvasGroup.interactable", "keys": [[0, 0]]},
                         {"property": "CanvasGroup.blocksRaycasts", "keys": [[0, 0]]}]}
    write(UI + "/chest_screen_show.json", show)
    write(UI + "/chest_screen_rays.json", spin)
    write(UI + "/chest_screen_close.json", close)
    write(UI + "/chest_screen_hidden.json", hidden)
    write(UI + "/chest_screen.controller.json",
          {"name": "chest screen",
           "parameters": [{"name": "isActive", "type": "bool", "default": False},
                          {"name": "Deactive", "type": "trigger"}],
           "layers": [{"name": "Base", "defaultState": "Hidden",
                       "states": [{"name": "Hidden", "clip": "ui/chest_screen_hidden.json",
                                   "transitions": [{"to": "Show", "conditions": [{"parameter": "isActive"}]}]},
                                  {"name": "Show", "clip": "ui/chest_screen_show.json",
                                   "transitions": [{"to": "Close", "conditions": [{"parameter": "Deactive"}]},
                                                   {"to": "Hidden", "conditions": [{"parameter": "isActive",
                                                                                    "mode": "ifNot"}]}]},
                                  {"name": "Close", "clip": "ui/chest_screen_close.json",
                                   "transitions": [{"to": "Hidden", "conditions": [{"parameter": "isActive",
                                                                                    "mode": "ifNot"}]}]}]},
                      {"name": "Rays", "weight": 1, "defaultState": "Turn",
                       "states": [{"name": "Turn", "clip": "ui/chest_screen_rays.json"}]}]})


def materials():
    for name, (color, emission, shader) in MATERIALS.items():
        colors = {"_Color": color}
        if emission:
            colors["_EmissionColor"] = emission
        write("%s/%s.material.json" % (OUT, name), {"name": "Treasure_" + name, "shader": shader, "colors": colors})
    for name, (color, shader) in PARTICLE_MATERIALS.items():
        write("%s/fx/%s.material.json" % (OUT, name), {"name": "Treasure_" + name, "shader": shader,
                                                       "colors": {"_Color": color}})


if __name__ == "__main__":
    materials()
    chest_clips()
    chest_unit("Whip")
    chest_unit("Gem")
    unit_clips()
    money_pile()
    reward_panel()
    chest_screen()
