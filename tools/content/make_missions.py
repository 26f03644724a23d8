#!/usr/bin/env python3
"""Writes the missions panel, its menu button with the badge, the completed
mission's toast and the gem panel: ordinary UI templates under content/ui,
committed. Run it from the repository root after changing a line below.

    python3 tools/content/make_missions.py

A mission is (save name, kind, caption, target, rewards); a reward is
("money", amount) or ("whip", the whip's collection name). The kinds count
head shots, watched videos and kills; every mission of a kind counts each
one. The first reward is given first, the last one repeats. Money comes in
with the counter's eight coins, each bringing a whole eighth, so amounts are
multiples of eight.
"""
import json
import sys

sys.dont_write_bytecode = True  # nothing written beside the tools
from contentlib import image, node, text, write  # noqa: E402

UI = "content/ui"

MISSIONS = [
    ("mission_headshot_15", "headshot", "爆头 15 次", 15, [("money", 320), ("money", 480)]),
    ("mission_headshot_60", "headshot", "爆头 60 次", 60, [("whip", "whip_flame"), ("money", 1600)]),
    ("mission_video_3", "video", "观看 3 个视频", 3, [("money", 400)]),
    ("mission_video_12", "video", "观看 12 个视频", 12, [("whip", "whip_gravity"), ("money", 2000)]),
    ("mission_kill_40", "kill", "击败 40 个敌人", 40, [("money", 320), ("money", 400)]),
    ("mission_kill_150", "kill", "击败 150 个敌人", 150, [("whip", "whip_electric"), ("money", 2400)]),
]

KINDS = {
    # kind: (list of the manager, icon, icon colour, plate colour)
    "headshot": ("headShots", "ui/mission_headshot.sprite.json", "#FF5A4E", "#4A2A34"),
    "video": ("viewAdds", "ui/mission_video.sprite.json", "#4FB3FF", "#263A56"),
    "kill": ("killEnemys", "ui/mission_kill.sprite.json", "#FFB84E", "#4A3A24"),
}

REWARD_ICONS = {"money": "ui/hud_coin.sprite.json", "whip": "ui/mission_chest.sprite.json"}

GEMS = [
    # name, caption, unlock progress, speedAttack, attackDamage, colour
    ("gem_ruby", "红宝石：伤害 +20%", 1, 0.0, 0.2, "#FF3C6E"),
    ("gem_sapphire", "蓝宝石：出鞭速度 +15%", 2, 0.15, 0.0, "#3CA0FF"),
    ("gem_emerald", "绿宝石：伤害 +10%，速度 +10%", 2, 0.1, 0.1, "#4CE06A"),
    ("gem_topaz", "黄玉：伤害 +35%", 2, 0.0, 0.35, "#FFB22E"),
    ("gem_amethyst", "紫晶：出鞭速度 +30%", 3, 0.3, 0.0, "#B45CFF"),
]

CARD = "ui/card.sprite.json"
# The cash-in button's plate, then its reward icon: dim until the mission is done.
BUTTON_OFF = ["#5A6078", "#FFFFFF90"]
BUTTON_ON = ["#3FAE4A", "#FFFFFF"]


def rt(amin, amax, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


FULL = rt((0, 0), (1, 1))


def toast_text(caption):
    return "任务：<color=#9DFF7C>" + caption + "</color>\n已完成"


def reward(r):
    kind, value = r
    return {"typeAddItem": 2 if kind == "money" else 0, "chestIcon": REWARD_ICONS[kind], "value": str(value)}


def row(i, mission):
    name, kind, caption, target, rewards = mission
    _, icon, icon_colour, plate = KINDS[kind]
    y = -20 - i * 205
    me = f"#root/Card/Rows/Row{i}"
    return node(f"Row{i}", [
        rt((0.5, 1), (0.5, 1), (0, y), (880, 185), (0.5, 1)),
        image(CARD, "#323850", sliced=True),
        {"type": "Parameter", "name": name, "maxProgress": target},
        {"type": "MissionUnit", "unitGo": me, "parameter": f"{me}:Parameter",
         "infoTextUI": f"{me}/Caption:Text",
         "buttonColOff": BUTTON_OFF, "buttonColOn": BUTTON_ON,
         "buttonIm": [f"{me}/CashIn:Image", f"{me}/CashIn/Reward:Image"],
         "progressPanel": f"{me}/Progress:ProgressPanel",
         "iconRewardIm": f"{me}/CashIn/Reward:Image",
         "addItems": [reward(r) for r in rewards],
         "LightGo": f"{me}/CashIn/Light"},
    ], [
        node("Plate", [rt((0, 0.5), (0, 0.5), (95, 0), (140, 140)), image(CARD, plate, sliced=True)], [
            node("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (100, 100)), image(icon, icon_colour)])]),
        node("Caption", [rt((0, 1), (1, 1), (185, -22), (-430, 60), (0, 1)), text(caption, 42, "#FFFFFF", 3)]),
        node("Progress", [rt((0, 0), (1, 0), (185, 30), (-430, 52), (0, 0)),
                          {"type": "ProgressPanel", "progressGo": f"{me}/Progress",
                           "progressIm": f"{me}/Progress/Fill:Image",
                           "progressTextUi": f"{me}/Progress/Count:Text"}], [
            node("Back", [FULL, image(CARD, "#1A1E2C", sliced=True)]),
            node("Fill", [rt((0, 0), (1, 1), (0, 0), (-8, -8)),
                          image(None, "#7CD44A", imageType=3, fillMethod=0, fillAmount=0)]),
            node("Count", [FULL, text("0/%d" % target, 34)]),
        ]),
        node("CashIn", [rt((1, 0.5), (1, 0.5), (-20, 0), (210, 140), (1, 0.5)),
                        image(CARD, BUTTON_OFF[0], True, True),
                        {"type": "Button", "onClick": [{"target": f"{me}:MissionUnit", "op": "ClickReward"}]}], [
            node("Light", [rt((0.5, 0.5), (0.5, 0.5), (0, 18), (120, 120)),
                           image("ui/ad_burst.sprite.json", "#FFE38A80")], active=False),
            node("Reward", [rt((0.5, 0.5), (0.5, 0.5), (0, 18), (86, 86)), image(REWARD_ICONS[rewards[0][0]])]),
            node("Label", [rt((0, 0), (1, 0), (0, 8), (0, 46), (0.5, 0)), text("领取", 34)]),
        ]),
    ])


def missions_panel():
    lists = {"headShots": [], "viewAdds": [], "killEnemys": []}
    for i, m in enumerate(MISSIONS):
        lists[KINDS[m[1]][0]].append(f"/Hud/Missions/Card/Rows/Row{i}:MissionUnit")
    manager = "/Managers/Collection:MissionManager"
    return node("Missions", [FULL, image(None, "#000000B8", True)], [
        node("Card", [rt((0.5, 0.5), (0.5, 0.5), (0, -20), (960, 1500)), image(CARD, "#262B3D", sliced=True)], [
            node("Ribbon", [rt((0.5, 1), (0.5, 1), (0, 0), (700, 130), (0.5, 0.5)),
                            image(CARD, "#FFB22E", sliced=True)], [
                node("Title", [FULL, text("任务", 62)])]),
            node("Hint", [rt((0, 1), (1, 1), (0, -95), (0, 60), (0.5, 1)),
                          text("完成任务，领取宝箱奖励！", 38, "#C9CCD6")]),
            node("Rows", [rt((0, 0), (1, 1), (0, -170), (0, -200), (0.5, 1))],
                 [row(i, m) for i, m in enumerate(MISSIONS)]),
            node("Close", [rt((1, 1), (1, 1), (-20, -20), (110, 110), (1, 1)),
                           image("ui/hud_rounded.sprite.json", "#00000060", True),
                           {"type": "Button", "onClick": [{"target": manager, "op": "Active", "arg": False}]}], [
                node("Cross", [rt((0.2, 0.2), (0.8, 0.8)), image("ui/hud_cross.sprite.json")])]),
        ]),
        # The card covers the money counter, and rewards paid here bring money:
        # the screen shows its own counter above the card (the HUD's second one).
        node("Money", [rt((1, 1), (1, 1), (-30, -30), (360, 110), (1, 1)),
                       image("ui/hud_rounded.sprite.json", "#00000080")], [
            node("Icon", [rt((0, 0.5), (0, 0.5), (55, 0), (80, 80)), image("ui/hud_coin.sprite.json")]),
            node("Amount", [rt((0, 0), (1, 1), (105, 0), (-135, 0), (0, 0.5)), text("0", 56, alignment=3)]),
        ]),
    ], active=False), lists


def missions_button():
    manager = "/Managers/Collection:MissionManager"
    return node("MissionButton", [
        rt((1, 1), (1, 1), (-40, -860), (110, 110), (1, 1)),
        image("ui/hud_rounded.sprite.json", "#00000080", True),
        {"type": "Button", "onClick": [{"target": manager, "op": "Active", "arg": True}]},
    ], [
        node("Icon", [rt((0.18, 0.3), (0.82, 0.92)), image("ui/mission_scroll.sprite.json", "#FFE08A")]),
        node("Label", [rt((0, 0), (1, 0), (0, 4), (0, 36), (0.5, 0)), text("任务", 28)]),
        node("Badge", [rt((1, 1), (1, 1), (8, 8), (46, 46), (1, 1)), image("ui/hud_circle.sprite.json", "#FF3B30")], [
            node("Mark", [FULL, text("!", 34)])], active=False),
    ])


def toast():
    return node("MissionToast", [FULL], [
        node("Toast", [
            rt((0.5, 1), (0.5, 1), (0, 260), (860, 170), (0.5, 1)),
            image(CARD, "#1E2233F0", sliced=True),
            {"type": "Animator", "controller": "ui/mission_toast.controller.json", "isUnscaledTime": True},
            {"type": "Notification", "panelGo": "#root/Toast", "nameTextUI": "#root/Toast/Text:Text"},
        ], [
            node("Check", [rt((0, 0.5), (0, 0.5), (85, 0), (110, 110)), image("ui/hud_circle.sprite.json", "#3FAE4A")], [
                node("Mark", [rt((0.2, 0.2), (0.8, 0.8)), image("ui/mission_check.sprite.json")])]),
            node("Text", [rt((0, 0), (1, 1), (75, 0), (-190, -20)),
                          {"type": "Text", "text": toast_text(MISSIONS[4][2]), "fontSize": 44,
                           "alignment": 4, "isRichText": True, "lineSpacing": 1.1, "raycastTarget": False}]),
        ], active=False),
    ])


def toast_clips():
    write(f"{UI}/mission_toast_slide.json", {
        "name": "mission toast slide",
        "length": 2.6,
        "tracks": [{"property": "RectTransform.anchoredPosition.y",
                    "keys": [[0, 260], [0.35, -150], [2.2, -150], [2.55, 260]], "interpolation": "smooth"}],
        "events": [{"time": 2.6, "function": "Deactive"}],
    })
    write(f"{UI}/mission_toast.controller.json", {
        "name": "mission toast",
        "parameters": [],
        "layers": [{"name": "Base", "defaultState": "Slide",
                    "states": [{"name": "Slide", "clip": "ui/mission_toast_slide.json"}]}],
    })


def gem_panel():
    gems = []
    slots = []
    for i, (name, caption, unlock, speed, damage, colour) in enumerate(GEMS):
        x = (i - 2) * 170
        me = f"#root/Card/Slots/Slot{i}"
        slots.append(node(f"Slot{i}", [
            rt((0.5, 0.5), (0.5, 0.5), (x, 0), (150, 150)),
            image(CARD, "#1A1E2C", True, True),
            {"type": "GemSlot", "gemGo": f"{me}/Gem", "iconIm": f"{me}/Gem:Image"},
            {"type": "Button", "onClick": [{"target": "#root:GemManager", "op": "SelectGem", "arg": i}]},
        ], [
            node("Empty", [rt((0.25, 0.25), (0.75, 0.75)), image("ui/ad_gem.sprite.json", "#FFFFFF20")]),
            node("Gem", [rt((0.12, 0.12), (0.88, 0.88)), image(f"ui/gem_{name[4:]}.sprite.json")]),
            node("Selected", [rt((0, 0), (1, 1), (0, 0), (16, 16)), image("ui/hud_ring.sprite.json", "#FFE08A")],
                 active=False),
        ]))
        gems.append(node(name, [{"type": "GemParameter", "name": name, "icon": f"ui/gem_{name[4:]}.sprite.json",
                                 "unlockProgress": unlock, "info": caption,
                                 "boost": {"speedAttack": speed, "attackDamage": damage}}]))
    return node("Gems", [
        FULL,
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        image(None, "#000000B8", True),
        {"type": "Animator", "controller": "ui/panel.controller.json", "isUnscaledTime": True},
        {"type": "UiPanel"},
        {"type": "GemManager", "gemPanelAnim": "#root:Animator",
         "gemIcons": [f"ui/gem_{g[0][4:]}.sprite.json" for g in GEMS],
         "gemSlots": [f"#root/Card/Slots/Slot{i}:GemSlot" for i in range(len(GEMS))],
         "progressIm": "#root/Card/Progress/Fill:Image", "progressTextUi": "#root/Card/Progress/Count:Text",
         "buttonEquipGo": "#root/Card/Equip",
         "gems": [f"#root/Records/{g[0]}:GemParameter" for g in GEMS],
         "selectedGo": [f"#root/Card/Slots/Slot{i}/Selected" for i in range(len(GEMS))],
         "infoTextUi": "#root/Card/Info:Text",
         "levelGem": "/Hud/Rewards/GemPanel/Card/LevelGem:LevelGem",
         "levelGemInfoUi": "/Hud/Rewards/GemPanel/Card/LevelGem/Info:Text",
         "levelGemCountUi": "/Hud/Rewards/GemPanel/Card/LevelGem/Count:Text"},
    ], [
        node("Records", [], gems),
        node("Card", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (960, 820)), image(CARD, "#262B3D", sliced=True)], [
            node("Ribbon", [rt((0.5, 1), (0.5, 1), (0, 0), (700, 130), (0.5, 0.5)),
                            image(CARD, "#B45CFF", sliced=True)], [node("Title", [FULL, text("宝石", 62)])]),
            node("Slots", [rt((0.5, 1), (0.5, 1), (0, -260), (900, 170))], slots),
            node("Info", [rt((0, 1), (1, 1), (0, -400), (-80, 70), (0.5, 1)), text("收集宝石，强化你的鞭子！", 40, "#E6E8EF")]),
            node("Progress", [rt((0.5, 0), (0.5, 0), (0, 230), (700, 56))], [
                node("Back", [FULL, image(CARD, "#1A1E2C", sliced=True)]),
                node("Fill", [rt((0, 0), (1, 1), (0, 0), (-8, -8)), image(None, "#B45CFF", imageType=3, fillMethod=0)]),
                node("Count", [FULL, text("0/5", 36)])]),
            node("Equip", [rt((0.5, 0), (0.5, 0), (0, 70), (420, 120)), image(CARD, "#3FAE4A", True, True),
                           {"type": "Button", "onClick": [{"target": "#root:GemManager", "op": "ClickEquip"}]}], [
                node("Label", [FULL, text("换宝石", 48)])], active=False),
            node("Close", [rt((1, 1), (1, 1), (-20, -20), (110, 110), (1, 1)),
                           image("ui/hud_rounded.sprite.json", "#00000060", True),
                           {"type": "Button", "onClick": [{"target": "#root:GemManager", "op": "Active", "arg": False}]}], [
                node("Cross", [rt((0.2, 0.2), (0.8, 0.8)), image("ui/hud_cross.sprite.json")])]),
        ]),
    ])


def level_gem():
    """The gem a gem chest's piece goes to, on the reward panel over the
    completed screen: it pops in with the panel and leaves as the piece is
    taken. GemManager.ShowLevelGem fills it in."""
    return node("LevelGem", [
        rt((0.5, 0.5), (0.5, 0.5), (0, 95), (760, 300)),
        {"type": "Animator", "controller": "ui/level_gem.controller.json", "isUnscaledTime": True},
        {"type": "LevelGem", "gemRt": "#root:RectTransform", "gemAnim": "#root:Animator", "iconIm": "#root/Icon:Image"},
    ], [
        node("Shine", [rt((0.5, 0.5), (0.5, 0.5), (0, 30), (250, 250)),
                       image("ui/ad_burst.sprite.json", "#FFE08A90", preserveAspect=True)]),
        node("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0, 30), (180, 180)),
                      image("ui/gem_ruby.sprite.json", preserveAspect=True)]),
        node("Info", [rt((0, 0), (1, 0), (0, -10), (0, 60), (0.5, 0)), text("红宝石：伤害 +20%", 40, "#E6E8EF")]),
        node("Count", [rt((0.5, 0.5), (0.5, 0.5), (140, -10), (130, 60)), text("1/1", 46, "#FFD54A")]),
    ])


def level_gem_clips():
    scale = "localScale"
    write(f"{UI}/level_gem_hidden.json", {"name": "level gem hidden", "length": 0,
                                          "tracks": [{"property": scale, "keys": [[0, 0, 0, 1]]}]})
    write(f"{UI}/level_gem_show.json", {
        "name": "level gem show", "length": 0.5,
        "tracks": [{"property": scale, "keys": [[0, 0, 0, 1], [0.3, 1.15, 1.15, 1], [0.5, 1, 1, 1]],
                    "interpolation": "smooth"},
                   {"path": "Shine", "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [0.5, 0, 0, 30]]}],
        "events": [{"time": 0.3, "function": "ActiveSell"}]})
    write(f"{UI}/level_gem_shown.json", {
        "name": "level gem shown", "length": 6, "loop": True,
        "tracks": [{"path": "Shine", "property": "localEulerAngles", "keys": [[0, 0, 0, 30], [6, 0, 0, 390]]},
                   {"path": "Icon", "property": scale, "keys": [[0, 1, 1, 1], [1.5, 1.06, 1.06, 1], [3, 1, 1, 1],
                                                               [4.5, 1.06, 1.06, 1], [6, 1, 1, 1]],
                    "interpolation": "smooth"}]})
    write(f"{UI}/level_gem_hide.json", {
        "name": "level gem hide", "length": 0.3,
        "tracks": [{"property": scale, "keys": [[0, 1, 1, 1], [0.1, 1.1, 1.1, 1], [0.3, 0, 0, 1]],
                    "interpolation": "smooth"}],
        "events": [{"time": 0.3, "function": "DeactiveAction"}]})
    active = {"parameter": "isActive"}
    inactive = {"parameter": "isActive", "mode": "ifNot"}
    write(f"{UI}/level_gem.controller.json", {
        "name": "level gem",
        "parameters": [{"name": "isActive", "type": "bool", "default": False}],
        "layers": [{"name": "Base", "defaultState": "Hidden", "states": [
            {"name": "Hidden", "clip": "ui/level_gem_hidden.json", "transitions": [{"to": "Show", "conditions": [active]}]},
            {"name": "Show", "clip": "ui/level_gem_show.json",
             "transitions": [{"to": "Shown", "exitTime": 1}, {"to": "Hide", "conditions": [inactive]}]},
            {"name": "Shown", "clip": "ui/level_gem_shown.json", "transitions": [{"to": "Hide", "conditions": [inactive]}]},
            {"name": "Hide", "clip": "ui/level_gem_hide.json", "transitions": [{"to": "Show", "conditions": [active]}]},
        ]}],
    })


def gem_button():
    return node("GemButton", [
        rt((1, 1), (1, 1), (-40, -720), (110, 110), (1, 1)),
        image("ui/hud_rounded.sprite.json", "#00000080", True),
        {"type": "Button", "onClick": [{"target": "/Hud/Gems:GemManager", "op": "Active", "arg": True}]},
    ], [
        node("Icon", [rt((0.18, 0.3), (0.82, 0.92)), image("ui/ad_gem.sprite.json")]),
        node("Label", [rt((0, 0), (1, 0), (0, 4), (0, 36), (0.5, 0)), text("宝石", 28)]),
    ])


def sprites():
    shapes = {"mission_headshot": "target", "mission_video": "play", "mission_kill": "skull",
              "mission_scroll": "scroll", "mission_chest": "chest", "mission_check": "check"}
    for name, shape in shapes.items():
        write(f"{UI}/{name}.sprite.json", {"shape": shape, "pixelSize": [128, 128]})
    for g in GEMS:
        write(f"{UI}/gem_{g[0][4:]}.sprite.json", {"shape": "gem_white", "pixelSize": [128, 128], "tint": g[5]})
    write(f"{UI}/hud_circle.sprite.json", {"shape": "circle", "pixelSize": [64, 64]})
    write(f"{UI}/hud_ring.sprite.json", {"shape": "ring", "pixelSize": [128, 128]})


def main():
    panel, lists = missions_panel()
    write(f"{UI}/missions_panel.json", panel)
    write(f"{UI}/missions_button.json", missions_button())
    write(f"{UI}/mission_toast.json", toast())
    toast_clips()
    write(f"{UI}/gem_panel.json", gem_panel())
    write(f"{UI}/gem_button.json", gem_button())
    write(f"{UI}/level_gem.json", level_gem())
    level_gem_clips()
    sprites()
    print(json.dumps(lists, ensure_ascii=False))


if __name__ == "__main__":
    main()
