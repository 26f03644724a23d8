#!/usr/bin/env python3
"""Writes the screens that show the player's way through the levels: the
world map panel (ten level icons on a winding road, the dotted paths that
grow between them, the current and next world, the bonus icon with its own
path and the bonus offer), the menu's progress bar of ten units, the boss
life bar, and their sprites, animator controllers and
clips. Run it from the repository root after changing a number below; what
it writes is ordinary content and is committed.

    python3 tools/content/make_map_ui.py

Positions are canvas units of the 1080 x 1920 layout, from the screen's
centre. Every path has DOTS dots: all but the last two are spaced along the
road between the two icons' edges, the last two lie under the icon the path
leads to (a path shows them only when it runs on past the tenth icon).
"""
import math
import random
import sys

sys.dont_write_bytecode = True  # nothing written beside the tools
from contentlib import node as obj, write  # noqa: E402

UI = "content/ui"

LEVEL_ICONS = 10
DOTS = 8              # per path between two icons
BONUS_DOTS = 6
ICON = 140            # level badge size
WORLD = 170           # world medallion size
BONUS = 150
MARKER_Y = ICON * 0.8  # the arrow over the icon to play
ICON_X = 180          # the road swings this far either side
ICON_Y0, ICON_DY = -530, 108
CURRENT_WORLD = (220, -650)
NEXT_WORLD = (-220, 590)
BONUS_AT = (-392, 20)
BOARD = (1010, 1500)
BOARD_Y = 110         # the board's centre; the bottom of the screen is left to the banner

COLOURS = {
    "frame": "#5A3A1E", "grass": "#7CC35A", "grass_dark": "#5DA844", "grass_light": "#9AD873",
    "road": "#E9D59A", "road_edge": "#C8AE6A", "dot": "#FFFFFF",
    "passed": "#43C35A", "current": "#FFB21E", "coming": "#8C9DB5",
    "next_button": "#3FBF4F", "offer_header": "#FF8A3D", "offer_card": "#FFF4DC",
    "tag": "#000000A0",
}

SPRITES = {
    # file: (shape, tint or None, pixel size)
    "map_level_passed": ("level_passed", None, 256),
    "map_level_current": ("badge", COLOURS["current"], 256),
    "map_level_coming": ("badge", COLOURS["coming"], 256),
    "map_bead": ("bead", None, 64),
    "map_done": ("done", None, 128),
    "map_gift": ("gift", None, 256),
    "map_button": ("map", None, 128),
    "event_whip": ("medal_whip", None, 128),
    "event_whip_big": ("medal_whip", None, 256),
    "event_gem": ("medal_gem", None, 128),
    "event_gem_big": ("medal_gem", None, 256),
    "event_boss": ("medal_boss", None, 128),
    "event_boss_big": ("medal_boss", None, 256),
    "world_meadow": ("world_meadow", None, 256),
    "world_desert": ("world_desert", None, 256),
    "world_volcano": ("world_volcano", None, 256),
    "world_frost": ("world_frost", None, 256),
    "progress_done": ("done", None, 128),
}


def r(x):
    return round(x, 1)


def sprite(name):
    return "ui/%s.sprite.json" % name


def rect(at=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None):
    c = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "anchoredPosition": [r(at[0]), r(at[1])], "sizeDelta": [r(size[0]), r(size[1])]}
    if pivot:
        c["pivot"] = list(pivot)
    return c


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-inset, -inset]}


def image(sprite_name=None, color=None, hit=False, **extra):
    c = {"type": "Image"}
    if sprite_name:
        c["sprite"] = sprite(sprite_name) if not sprite_name.startswith("ui/") else sprite_name
    if color:
        c["color"] = color
    if not hit:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size, color=None, alignment=4):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "raycastTarget": False}
    if color:
        c["color"] = color
    return c


def label(value, size, color="#FFFFFF", shadow="#00000080", offset=(0, -4)):
    """A caption with a soft drop shadow under it, filling its parent."""
    return [obj("Shadow", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                            "anchoredPosition": list(offset), "sizeDelta": [0, 0]}, text(value, size, shadow)]),
            obj("Label", [stretch(), text(value, size, color)])]


# ---- the road -------------------------------------------------------------

def icon_at(i):
    return (-ICON_X if i % 2 == 0 else ICON_X, ICON_Y0 + ICON_DY * i)


def bezier(a, c, b, t):
    u = 1 - t
    return (u * u * a[0] + 2 * u * t * c[0] + t * t * b[0], u * u * a[1] + 2 * u * t * c[1] + t * t * b[1])


def control(a, b, bend):
    mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy) or 1
    return (mx - dy / length * bend, my + dx / length * bend)


def arc_points(a, c, b, samples=200):
    pts = [bezier(a, c, b, k / samples) for k in range(samples + 1)]
    lengths = [0.0]
    for k in range(1, len(pts)):
        lengths.append(lengths[-1] + math.hypot(pts[k][0] - pts[k - 1][0], pts[k][1] - pts[k - 1][1]))
    return pts, lengths


def at_length(pts, lengths, s):
    for k in range(1, len(pts)):
        if lengths[k] >= s:
            f = (s - lengths[k - 1]) / max(lengths[k] - lengths[k - 1], 1e-6)
            return (pts[k - 1][0] + (pts[k][0] - pts[k - 1][0]) * f, pts[k - 1][1] + (pts[k][1] - pts[k - 1][1]) * f)
    return pts[-1]


def path_dots(a, b, from_radius, to_radius, count, bend):
    """`count` dots from a's edge to b: all but two evenly along the road, the
    last two under b."""
    c = control(a, b, bend)
    pts, lengths = arc_points(a, c, b)
    total = lengths[-1]
    start, end = from_radius + 26, total - to_radius - 26
    shown = count - 2
    dots = [at_length(pts, lengths, start + (end - start) * k / max(shown - 1, 1)) for k in range(shown)]
    dots += [at_length(pts, lengths, total - to_radius * 0.55), at_length(pts, lengths, total - to_radius * 0.15)]
    return dots, (pts, lengths)


def roads():
    """Every path: (from, to, from radius, to radius, dot count, bend)."""
    out = []
    out.append((CURRENT_WORLD, icon_at(0), WORLD / 2, ICON / 2, DOTS, -60))
    for i in range(1, LEVEL_ICONS):
        out.append((icon_at(i - 1), icon_at(i), ICON / 2, ICON / 2, DOTS, 70 if i % 2 else -70))
    out.append((icon_at(LEVEL_ICONS - 1), NEXT_WORLD, ICON / 2, WORLD / 2, DOTS, 60))
    out.append((icon_at(4), BONUS_AT, ICON / 2, BONUS / 2, BONUS_DOTS, -70))
    return out


# ---- the map panel ---------------------------------------------------------

def board_decor():
    rng = random.Random(11)
    keep_clear = [icon_at(i) for i in range(LEVEL_ICONS)] + [CURRENT_WORLD, NEXT_WORLD, BONUS_AT]
    road_pts = []
    for a, b, ra, rb, n, bend in roads():
        pts, _ = arc_points(a, control(a, b, bend), b, 40)
        road_pts += pts
    decor = []
    tries = 0
    while len(decor) < 26 and tries < 4000:
        tries += 1
        x, y = rng.uniform(-460, 460), rng.uniform(-700, 690)
        if any(math.hypot(x - p[0], y - p[1]) < 120 for p in keep_clear):
            continue
        if any(math.hypot(x - p[0], y - p[1]) < 70 for p in road_pts):
            continue
        if any(math.hypot(x - d[0], y - d[1]) < 70 for d in decor):
            continue
        decor.append((x, y))
    out = []
    for k, (x, y) in enumerate(decor):
        size = rng.uniform(50, 90)
        if k % 4 == 3:  # a flower patch
            out.append(obj("Flowers%d" % k, [rect((x, y), (size * 0.5, size * 0.5)),
                                             image("ad_circle", "#FFF1A8D0")]))
            continue
        out.append(obj("Bush%d" % k, [rect((x, y), (size, size * 0.8)), image("ad_circle", COLOURS["grass_dark"])],
                       [obj("Top", [rect((-size * 0.12, size * 0.12), (size * 0.6, size * 0.45)),
                                    image("ad_circle", COLOURS["grass_light"] + "B0")])]))
    return out


def road_bed():
    """The sandy road under the paths: shows the way on before it is walked."""
    out = []
    for p, (a, b, ra, rb, n, bend) in enumerate(roads()):
        pts, lengths = arc_points(a, control(a, b, bend), b)
        total = lengths[-1]
        count = max(int(total / 26), 2)
        width = 40 if p < LEVEL_ICONS + 1 else 32
        for k in range(count + 1):
            x, y = at_length(pts, lengths, total * k / count)
            out.append(obj("Bed%d_%d" % (p, k), [rect((x, y), (width + 10, width + 10)),
                                                 image("ad_circle", COLOURS["road_edge"])]))
        for k in range(count + 1):
            x, y = at_length(pts, lengths, total * k / count)
            out.append(obj("Sand%d_%d" % (p, k), [rect((x, y), (width, width)), image("ad_circle", COLOURS["road"])]))
    return out


def paths():
    out = []
    for p, (a, b, ra, rb, n, bend) in enumerate(roads()):
        dots, _ = path_dots(a, b, ra, rb, n, bend)
        children = [obj("Dot%d" % k, [rect(d, (30, 30)), image("map_bead", COLOURS["dot"])], active=False)
                    for k, d in enumerate(dots)]
        out.append(obj("Path%d" % p, [stretch()], children))
    return out


def level_icon(i):
    x, y = icon_at(i)
    return obj("Icon%d" % i, [rect((x, y), (ICON, ICON)),
                              {"type": "Animator", "controller": "ui/map_icon.controller.json", "isUnscaledTime": True}],
               [obj("Glow", [rect((0, 0), (ICON * 1.75, ICON * 1.75)), image("ad_glow", "#FFF06A")], active=False),
                obj("Badge", [stretch(), image("map_level_coming", preserveAspect=True)]),
                obj("Marker", [rect((0, MARKER_Y), (80, 80)), image("ad_play", "#FFE45C")], active=False,
                    rotation=[0, 0, -90]),
                obj("Tag", [rect((0, -ICON / 2 - 6), (84, 46)), image("hud_rounded", COLOURS["tag"])],
                    [obj("Number", [stretch(), text(str(i + 1), 34)])]),
                obj("Done", [rect((ICON * 0.36, ICON * 0.3), (62, 62)), image("map_done")], active=False)])


def world_icon(name, at):
    return obj(name, [rect(at, (WORLD + 24, WORLD + 24)), image("ad_glow", "#FFFFFF90")],
               [obj("Icon", [rect((0, 0), (WORLD, WORLD)), image("world_meadow", preserveAspect=True)])])


def bonus_icon():
    return obj("Bonus", [rect(BONUS_AT, (BONUS, BONUS)),
                         {"type": "Animator", "controller": "ui/map_icon.controller.json", "isUnscaledTime": True}],
               [obj("Glow", [rect((0, 0), (BONUS * 1.9, BONUS * 1.9)), image("ad_glow", "#FFD0F0")], active=False),
                obj("Badge", [stretch(), image("map_gift", preserveAspect=True)]),
                obj("Marker", [rect((0, MARKER_Y), (80, 80)), image("ad_play", "#FFE45C")], active=False,
                    rotation=[0, 0, -90]),
                obj("Tag", [rect((0, -BONUS / 2 - 4), (120, 44)), image("hud_rounded", "#C8243EE0")],
                    [obj("Caption", [stretch(), text("奖励", 30)])])])


def button(name, at, size, color, caption, on_click, icon=None, active=False, font=60):
    children = []
    children.append(obj("Shade", [rect((0, -8), size), image("ad_panel", "#00000050", imageType=1)]))
    if icon:
        children.append(obj("Icon", [rect((-size[0] / 2 + 70, 0), (64, 64)), image(icon)]))
    children += label(caption, font)
    return obj(name, [rect(at, size), image("ad_panel", color, hit=True, imageType=1),
                      {"type": "Button", "onClick": on_click}], children, active=active)


def offer_panel():
    card = (860, 1000)
    children = [
        obj("Header", [rect((0, card[1] / 2 - 80), (card[0], 160)), image("ad_panel", COLOURS["offer_header"], imageType=1)],
            label("奖励关卡", 76)),
        obj("Burst", [rect((0, 120), (520, 520)), image("ad_burst", "#FFD23F90")]),
        obj("Gift", [rect((0, 120), (300, 300)), image("map_gift", preserveAspect=True)]),
        obj("Line1", [rect((0, -100), (card[0], 80)), text("挑战奖励关卡", 56, "#5A3A1E")]),
        obj("Line2", [rect((0, -170), (card[0], 70)), text("金币奖励 ×10", 48, "#C8781E")]),
        button("Watch", (0, -300), (560, 150), COLOURS["next_button"], "观看视频",
               [{"target": "#root:Map", "op": "ClickPlayExclusiveLevel", "arg": True}], icon="ad_play", active=True),
        obj("Skip", [rect((0, -440), (400, 90)), image(color="#00000000", hit=True),
                     {"type": "Button", "onClick": [{"target": "#root:Map", "op": "ClickPlayExclusiveLevel", "arg": False}]}],
            [obj("Label", [stretch(), text("不了，谢谢", 44, "#8A7A6A")])]),
    ]
    return obj("Offer", [stretch(), {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                         {"type": "Animator", "controller": "ui/panel.controller.json", "isUnscaledTime": True},
                         {"type": "UiPanel"}],
               [obj("Dim", [stretch(), image(color="#000000A8", hit=True)]),
                obj("Card", [rect((0, 0), card), image("ad_panel", COLOURS["offer_card"], imageType=1)], children)])


def map_panel():
    board_children = [
        obj("Frame", [stretch(), image("ad_panel", COLOURS["frame"], imageType=1)]),
        obj("Grass", [stretch(36), image("ad_panel", COLOURS["grass"], imageType=1)]),
        obj("Light", [stretch(36), image("ad_gradient", "#FFFFFF30")]),
        obj("Decor", [stretch()], board_decor()),
        obj("Road", [stretch()], road_bed()),
        obj("Paths", [stretch()], paths()),
        world_icon("CurrentWorld", CURRENT_WORLD),
        world_icon("NextWorld", NEXT_WORLD),
        obj("Icons", [stretch()], [level_icon(i) for i in range(LEVEL_ICONS)] + [bonus_icon()]),
    ]
    children = [
        obj("Dim", [stretch(), image(color="#000000A0", hit=True)], active=False),
        obj("Blocker", [stretch(), image(color="#06121EC8", hit=True)]),
        obj("Board", [rect((0, BOARD_Y), BOARD)], board_children),
        obj("Title", [rect((0, BOARD_Y + BOARD[1] / 2), (620, 120)), image("ad_panel", "#C8243E", imageType=1)],
            [obj("Band", [rect((0, 4), (590, 96)), image("ad_panel", "#E8384F", imageType=1)])] + label("世界地图", 64)),
        button("Next", (0, BOARD_Y - BOARD[1] / 2), (440, 124), COLOURS["next_button"], "继续",
               [{"target": "#root:Map", "op": "ClickButtonNext"}]),
        obj("Close", [rect((BOARD[0] / 2 - 40, BOARD_Y + BOARD[1] / 2 - 20), (120, 120)), image("close", hit=True),
                      {"type": "Button", "onClick": [{"target": "#root:Map", "op": "ClickButtonNext"}]}],
            [obj("Cross", [rect((0, 0), (64, 64)), image("hud_cross")])], active=False),
        offer_panel(),
    ]
    icon = "#root/Board/Icons/Icon%d"
    icons = [icon % i for i in range(LEVEL_ICONS)] + ["#root/Board/Icons/Bonus"]
    steps = [{"stepsIm": ["#root/Board/Paths/Path%d/Dot%d:Image" % (p, k) for k in range(n)]}
             for p, (a, b, ra, rb, n, bend) in enumerate(roads())]
    component = {
        "type": "Map",
        "mapGo": "#root", "mapAnim": "#root:Animator",
        "currentWorldIconIm": "#root/Board/CurrentWorld/Icon:Image",
        "nextWorldIconIm": "#root/Board/NextWorld/Icon:Image",
        "prevS": sprite("map_level_passed"), "currentS": sprite("map_level_current"), "nextS": sprite("map_level_coming"),
        "iconsIm": [i + "/Badge:Image" for i in icons],
        "iconGo": icons,
        "doneGo": [icon % i + "/Done" for i in range(LEVEL_ICONS)],
        "iconsAnim": [i + ":Animator" for i in icons],
        "steps": steps,
        "activeStepCol": "#FFFFFF", "unactiveStepCol": "#FFFFFF66",
        "mapAs": "#root:AudioSource", "activeAc": "sounds/map_chime.wav", "stepAc": "sounds/map_dot.wav",
        "buttonNextGo": "#root/Next", "buttonCloseGo": "#root/Close", "bgPanelGo": "#root/Dim",
        "exclusivePanelGo": "#root/Offer", "exclusivePanelAnim": "#root/Offer:Animator",
        "stepTime": 0.09, "timeDoneAnim": 0.45, "timeActiveButtonNext": 0.45,
        "iconsTextUi": [icon % i + "/Tag/Number:Text" for i in range(LEVEL_ICONS)],
    }
    return obj("Map", [stretch(), {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                       {"type": "AudioSource", "isPlayOnAwake": False, "volume": 0.8},
                       {"type": "Animator", "controller": "ui/map_panel.controller.json", "isUnscaledTime": True},
                       component], children)


def panel_controller(name, hidden, show, hide):
    return {"name": name, "parameters": [{"name": "isActive", "type": "bool", "default": False}],
            "layers": [{"name": "Base", "defaultState": "Hidden", "states": [
                {"name": "Hidden", "clip": hidden,
                 "transitions": [{"to": "Show", "conditions": [{"parameter": "isActive", "mode": "if"}]}]},
                {"name": "Show", "clip": show,
                 "transitions": [{"to": "Hide", "conditions": [{"parameter": "isActive", "mode": "ifNot"}]}]},
                {"name": "Hide", "clip": hide,
                 "transitions": [{"to": "Show", "conditions": [{"parameter": "isActive", "mode": "if"}]}]}]}]}


def map_clips():
    write(UI + "/map_panel.controller.json",
          panel_controller("map panel", "ui/map_hidden.json", "ui/map_show.json", "ui/map_hide.json"))
    write(UI + "/map_hidden.json", {"name": "map hidden", "length": 0, "tracks": [
        {"property": "CanvasGroup.alpha", "keys": [[0, 0]]},
        {"property": "CanvasGroup.interactable", "keys": [[0, 0]]},
        {"property": "CanvasGroup.blocksRaycasts", "keys": [[0, 0]]}]})
    # The layout is set as the panel starts to show; the done animation
    # follows once it stands.
    write(UI + "/map_show.json", {"name": "map show", "length": 0.35, "tracks": [
        {"property": "CanvasGroup.alpha", "keys": [[0, 0], [0.2, 1]]},
        {"property": "CanvasGroup.interactable", "keys": [[0, 0], [0.35, 1]], "interpolation": "step"},
        {"property": "CanvasGroup.blocksRaycasts", "keys": [[0, 1]]},
        {"path": "Board", "property": "localScale", "keys": [[0, 0.9, 0.9, 1], [0.25, 1.02, 1.02, 1], [0.35, 1, 1, 1]],
         "interpolation": "smooth"},
        {"path": "Title", "property": "localScale", "keys": [[0, 0.6, 0.6, 1], [0.3, 1.08, 1.08, 1], [0.35, 1, 1, 1]],
         "interpolation": "smooth"}],
        "events": [{"time": 0, "function": "SetMap"}, {"time": 0.35, "function": "Done"}]})
    write(UI + "/map_hide.json", {"name": "map hide", "length": 0.2, "tracks": [
        {"property": "CanvasGroup.alpha", "keys": [[0, 1], [0.2, 0]]},
        {"property": "CanvasGroup.interactable", "keys": [[0, 0]]},
        {"property": "CanvasGroup.blocksRaycasts", "keys": [[0, 0]]},
        {"path": "Board", "property": "localScale", "keys": [[0, 1, 1, 1], [0.2, 0.94, 0.94, 1]]}]})
    write(UI + "/map_icon.controller.json", {
        "name": "map icon",
        "parameters": [{"name": "isActive", "type": "bool", "default": False}, {"name": "Done", "type": "trigger"}],
        "layers": [
            {"name": "Base", "defaultState": "Idle", "states": [
                {"name": "Idle", "clip": "ui/map_icon_idle.json",
                 "transitions": [{"to": "Active", "conditions": [{"parameter": "isActive", "mode": "if"}]}]},
                {"name": "Active", "clip": "ui/map_icon_pulse.json",
                 "transitions": [{"to": "Idle", "conditions": [{"parameter": "isActive", "mode": "ifNot"}]}]}]},
            {"name": "Done", "weight": 1, "states": [
                {"name": "Idle", "transitions": [{"to": "Pop", "conditions": [{"parameter": "Done"}]}]},
                {"name": "Pop", "clip": "ui/map_icon_pop.json", "transitions": [{"to": "Idle", "exitTime": 1}]}]}]})
    write(UI + "/map_icon_idle.json", {"name": "map icon idle", "length": 0, "tracks": [
        {"path": "Glow", "property": "active", "keys": [[0, 0]]},
        {"path": "Marker", "property": "active", "keys": [[0, 0]]},
        {"path": "Badge", "property": "localScale", "keys": [[0, 1, 1, 1]]}]})
    write(UI + "/map_icon_pulse.json", {"name": "map icon pulse", "length": 1.0, "loop": True, "tracks": [
        {"path": "Glow", "property": "active", "keys": [[0, 1]]},
        {"path": "Marker", "property": "active", "keys": [[0, 1]]},
        {"path": "Marker", "property": "RectTransform.anchoredPosition.y",
         "keys": [[0, MARKER_Y], [0.5, MARKER_Y + 22], [1, MARKER_Y]], "interpolation": "smooth"},
        {"path": "Glow", "property": "localScale", "keys": [[0, 0.85, 0.85, 1], [0.5, 1.1, 1.1, 1], [1, 0.85, 0.85, 1]],
         "interpolation": "smooth"},
        {"path": "Glow", "property": "Image.color.a", "keys": [[0, 0.55], [0.5, 1], [1, 0.55]], "interpolation": "smooth"},
        {"path": "Badge", "property": "localScale", "keys": [[0, 1.1, 1.1, 1], [0.5, 1.17, 1.17, 1], [1, 1.1, 1.1, 1]],
         "interpolation": "smooth"}]})
    write(UI + "/map_icon_pop.json", {"name": "map icon pop", "length": 0.35, "tracks": [
        {"path": "Badge", "property": "localScale",
         "keys": [[0, 1, 1, 1], [0.12, 1.35, 1.35, 1], [0.25, 0.92, 0.92, 1], [0.35, 1, 1, 1]], "interpolation": "smooth"}]})


# ---- the menu's progress bar ----------------------------------------------

UNITS = 10
UNIT_W, UNIT_STEP = 50, 62


def progress_bar():
    units = []
    for i in range(UNITS):
        x = (i - (UNITS - 1) / 2) * UNIT_STEP
        units.append(obj("Unit%d" % i, [rect((x, -10), (UNIT_W, 24)), image("hud_rounded", "#FFFFFF"),
                                         {"type": "ProgressUnit", "unitGo": "#self", "unitRt": "#self:RectTransform",
                                          "unitIm": "#self:Image", "iconIm": "#self/Icon:Image", "iconGo": "#self/Icon"}],
                         [obj("Icon", [rect((0, 34), (56, 56), anchor=(0.5, 1)), image(preserveAspect=True)],
                              active=False)]))
    view = obj("View", [stretch()], [
        obj("Back", [rect((0, -10), (UNITS * UNIT_STEP + 40, 70)), image("hud_rounded", "#00000078")]),
        obj("CurrentWorld", [rect((-(UNITS * UNIT_STEP) / 2 - 70, -10), (110, 110)), image("world_meadow", preserveAspect=True)]),
        obj("NextWorld", [rect(((UNITS * UNIT_STEP) / 2 + 70, -10), (110, 110)), image("world_desert", preserveAspect=True)]),
    ] + units, active=False)
    return obj("ProgressBar", [rect((0, -400), (UNITS * UNIT_STEP + 280, 140), anchor=(0.5, 1), pivot=(0.5, 0.5)),
                               {"type": "ProgressBar", "progressBarGo": "#root/View",
                                "currentWorldIconIm": "#root/View/CurrentWorld:Image",
                                "nextWorldIconIm": "#root/View/NextWorld:Image",
                                "prevCol": COLOURS["passed"], "currentCol": COLOURS["current"], "nextCol": "#FFFFFF70",
                                "heightCurrent": 46, "heightNoCurrent": 24, "doneS": sprite("progress_done"),
                                "progressUnits": ["#root/View/Unit%d:ProgressUnit" % i for i in range(UNITS)]}],
               [view])


# ---- the boss life bar -----------------------------------------------------

def boss_bar():
    width, height = 640, 56
    view = obj("View", [stretch()], [
        obj("Back", [rect((20, 0), (width + 24, height + 24)), image("ad_panel", "#1A0608D8", imageType=1)]),
        obj("Track", [rect((20, 0), (width, height)), image(color="#4A1014")]),
        obj("Fill", [rect((20, 0), (width, height)),
                     image(color="#F0384A", imageType=3, fillMethod=0, fillOrigin=0)]),
        obj("Shine", [rect((20, height / 4), (width, height / 2)), image(color="#FFFFFF2A")]),
        obj("Icon", [rect((-width / 2 - 10, 0), (120, 120)), image("event_boss_big", preserveAspect=True)]),
    ], active=False)
    return obj("BossBar", [rect((0, -300), (width + 160, 130), anchor=(0.5, 1)),
                           {"type": "ProgressLive", "progressGo": "#root/View", "progressIm": "#root/View/Fill:Image"}],
               [view])


def main():
    for name, (shape, tint, size) in SPRITES.items():
        s = {"shape": shape, "pixelSize": [size, size]}
        if tint:
            s["tint"] = tint
        write("%s/%s.sprite.json" % (UI, name), s)
    map_clips()
    write(UI + "/map.json", map_panel())
    write(UI + "/progress_bar.json", progress_bar())
    write(UI + "/boss_bar.json", boss_bar())


if __name__ == "__main__":
    main()
