#!/usr/bin/env python3
"""Writes the weapon shop's screens: the shop panel, the card of a group and
the card of a whip (instantiated by WeaponManager for each group and item),
the menu's shop button with its badge, and the unlock panel shown after a won
level, with their sprites, animator controller and clips. Run it from the
repository root after changing a number below; what it writes is ordinary
content and is committed.

    python3 tools/content/make_shop.py

Sizes are canvas units of the HUD (1080 x 1920). The screens bind to the
scene's managers by their scene paths (MANAGER).
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the tools
from contentlib import WHITE, image, node, text, write  # noqa: E402

OUT = "content/ui"
MANAGER = "/Managers/Collection:WeaponManager"

# Colours of the screens.
NIGHT = "#0A0E1FD0"     # the dim behind a panel
CARD = "#3C4C96"        # the panel's card
CARD_DEEP = "#27315F"   # wells on the card
GOLD = "#FFB62E"
GREEN = "#3DBE5A"
VIDEO = "#8E4BE0"
RED = "#E5484D"
SILHOUETTE = "#1C2036"

SPRITES = {
    "shop_card.sprite.json": {"shape": "rounded_gradient", "pixelSize": [256, 256], "border": [64, 64, 64, 64]},
    "shop_frame.sprite.json": {"shape": "rounded_frame", "pixelSize": [256, 256], "border": [72, 72, 72, 72]},
    "shop_circle.sprite.json": {"shape": "circle", "pixelSize": [128, 128]},
    "shop_arrow.sprite.json": {"shape": "arrow", "pixelSize": [128, 128]},
    "shop_play.sprite.json": {"shape": "play", "pixelSize": [128, 128]},
    "shop_lock.sprite.json": {"shape": "lock", "pixelSize": [128, 128]},
    "shop_check.sprite.json": {"shape": "check", "pixelSize": [128, 128]},
    "shop_cross.sprite.json": {"shape": "cross", "pixelSize": [128, 128]},
    "shop_burst.sprite.json": {"shape": "burst", "pixelSize": [256, 256]},
    "shop_bar.sprite.json": {"shape": "rounded", "pixelSize": [128, 128], "border": [32, 32, 32, 32]},
}
S = {k.split(".")[0]: "ui/" + k for k in SPRITES}


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def inset(left, bottom, right, top):
    """Stretched over the parent, `left`.. units in from each side."""
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2], "sizeDelta": [-(left + right), -(bottom + top)]}


def button(name, pos, size, colour, ops, children, anchor=(0.5, 0.5), active=True, sprite=None, pivot=(0.5, 0.5)):
    """A raised gradient button: a darker lip under the face, the face, its captions."""
    onclick = [{"target": t, "op": o, **({"arg": a} if a is not None else {})} for t, o, a in ops]
    lip = node("Lip", [inset(0, -10, 0, 10), image(sprite or S["shop_card"], "#00000055", sliced=True)])
    return node(name, [rect(anchor, pos, size, pivot), image(sprite or S["shop_card"], colour, sliced=True, hit=True),
                       {"type": "Button", "onClick": onclick}], [lip] + children, active)


def icon(name, sprite, pos, size, color=WHITE, anchor=(0.5, 0.5), **extra):
    return node(name, [rect(anchor, pos, size), image(sprite, color, **extra)])


# ---- the shop panel ----

def shop_panel():
    title = node("Ribbon", [rect((0.5, 1), (0, 0), (700, 150)), image(S["shop_card"], GOLD, sliced=True)],
                 [node("Title", [inset(0, 8, 0, 0), text("武器库", 72)])])
    close = button("Close", (-10, -10), (130, 130), RED, [(MANAGER, "ActiveWMP", False)],
                   [icon("Cross", S["shop_cross"], (0, 0), (64, 64))], anchor=(1, 1), sprite=S["shop_circle"], pivot=(0.5, 0.5))
    tabs_well = node("TabsWell", [rect((0.5, 1), (0, -120), (920, 300), (0.5, 1)), image(S["shop_card"], CARD_DEEP, sliced=True)])
    page_well = node("PageWell", [rect((0.5, 1), (0, -445), (920, 680), (0.5, 1)), image(S["shop_card"], CARD_DEEP, sliced=True)])
    arrows = [
        button("Prev", (-400, -270), (96, 96), GOLD, [(MANAGER, "SelectPreviousGroup", None)],
               [node("Arrow", [rect((0.5, 0.5), (0, 0), (56, 56)), image(S["shop_arrow"], WHITE)], None)],
               anchor=(0.5, 1), sprite=S["shop_circle"]),
        button("Next", (400, -270), (96, 96), GOLD, [(MANAGER, "SelectNextGroup", None)],
               [icon("Arrow", S["shop_arrow"], (0, 0), (56, 56))], anchor=(0.5, 1), sprite=S["shop_circle"]),
    ]
    # The left arrow is the right one turned round.
    arrows[0]["children"][1]["rotation"] = [0, 0, 180]
    groups = node("Groups", [rect(stretch=True), image(None, "#00000000", hit=True),
                             {"type": "SwipeArea", "minDistance": 80,
                              "onSwipeLeft": [{"target": MANAGER, "op": "SelectNextGroup"}],
                              "onSwipeRight": [{"target": MANAGER, "op": "SelectPreviousGroup"}]}])
    price = node("Price", [rect((0.5, 0.5), (0, -32), (300, 70))], [
        icon("Coin", "ui/hud_coin.sprite.json", (-70, 0), (60, 60)),
        node("Amount", [rect((0.5, 0.5), (75, 0), (190, 70)), text("500", 56, WHITE, 3)]),
    ])
    draw = button("Draw", (-160, 115), (540, 170), GREEN, [(MANAGER, "UnlockItemRandom", False)],
                  [node("Caption", [rect((0.5, 0.5), (0, 38), (520, 80)), text("随机解锁", 60)]), price],
                  anchor=(0.5, 0), active=False)
    draw_video = button("DrawVideo", (300, 115), (320, 170), VIDEO, [(MANAGER, "ClickUnlockItemRandomButton", None)],
                        [icon("Play", S["shop_play"], (0, 30), (70, 70)),
                         node("Caption", [rect((0.5, 0.5), (0, -45), (300, 70)), text("免费", 52)])],
                        anchor=(0.5, 0), active=False)
    group_video = button("GroupVideo", (0, 115), (700, 170), VIDEO, [(MANAGER, "ClickUnlockGroupButton", None)],
                         [icon("Play", S["shop_play"], (-250, 0), (80, 80)),
                          node("Caption", [rect((0.5, 0.5), (40, 0), (560, 90)), text("观看视频解锁", 60)])],
                         anchor=(0.5, 0), active=False)
    all_owned = node("AllOwned", [rect((0.5, 0), (0, 115), (800, 170)), image(S["shop_card"], "#00000040", sliced=True)],
                     [node("Caption", [rect(stretch=True), text("已全部解锁", 64, GOLD)])], active=False)
    # The card's foot stays clear of the banner ad, a 170-unit strip along the
    # screen's foot while the menu is up, so no button sits under the advert.
    card = node("Card", [rect((0.5, 0.5), (0, -100), (1000, 1340)), image(S["shop_card"], CARD, sliced=True, hit=True)],
                [tabs_well, page_well, groups] + arrows + [draw, draw_video, group_video, all_owned, title, close])
    return node("Shop", [rect(stretch=True), image(None, NIGHT, hit=True)], [card], active=False)


def group_card():
    """One group: its card in the row at the top, and its page of whips."""
    bar = node("Progress", [rect((0.5, 0), (0, 22), (150, 30)), image(S["shop_bar"], "#00000088", sliced=True)], [
        node("Fill", [inset(4, 4, 4, 4), image(S["shop_bar"], GREEN, sliced=False, imageType=3, fillMethod=0, fillAmount=0)]),
        node("Text", [rect((0.5, 0.5), (0, 0), (150, 40)), text("0%", 28)]),
    ])
    card = node("Card", [rect((0.5, 1), (0, -150), (175, 225), (0.5, 1)), image(S["shop_card"], WHITE, sliced=True, hit=True),
                         {"type": "Button", "onClick": [{"target": "#root:WeaponGroup", "op": "Click"}]},
                         {"type": "ProgressPanel", "progressGo": "#root/Card/Progress", "progressIm": "#root/Card/Progress/Fill:Image",
                          "progressTextUi": "#root/Card/Progress/Text:Text"}], [
        node("Icon", [inset(10, 34, 10, 10), image(None, WHITE, preserveAspect=True)]),
        bar,
    ])
    page = node("Page", [rect((0.5, 1), (0, -465), (900, 660), (0.5, 1))])
    root = node("Group", [rect(stretch=True),
                          {"type": "WeaponGroup", "weaponGroupPanelGo": "#root/Page", "weaponGroupPanelRt": "#root/Card",
                           "iconIm": "#root/Card/Icon:Image", "panelIm": "#root/Card:Image",
                           "lockIconCol": SILHOUETTE, "unlockIconCol": WHITE, "lockPanelCol": "#7F8BB8", "unlockPanelCol": GOLD,
                           "progress": "#root/Card:ProgressPanel"}], [card, page])
    return root


def item_card():
    """One whip on its group's page: picture, selection frame and tick, lock."""
    return node("Item", [rect((0.5, 1), (0, 0), (270, 310), (0.5, 1)), image(S["shop_card"], WHITE, sliced=True, hit=True),
                         {"type": "Button", "onClick": [{"target": "#root:WeaponItem", "op": "Click"}]},
                         {"type": "WeaponItem", "iconIm": "#root/Icon:Image", "panelIm": "#root:Image", "selectIm": "#root/Frame:Image",
                          "lockIconCol": SILHOUETTE, "unlockIconCol": WHITE, "selectPanelCol": "#FFE39A", "unselectPanelCol": "#C9D4FF",
                          "selectSelectCol": GOLD, "unselectSelectCol": "#FFB62E00", "lockIconCutoff": 0.9,
                          "lockGo": "#root/Lock", "checkGo": "#root/Check"}], [
        node("Icon", [inset(14, 14, 14, 14), image(None, WHITE, preserveAspect=True)]),
        node("Frame", [inset(-12, -12, -12, -12), image(S["shop_frame"], "#FFB62E00", sliced=True)]),
        node("Lock", [rect((0.5, 0.5), (0, -10), (110, 110)), image(S["shop_circle"], "#0000008C")],
             [icon("Padlock", S["shop_lock"], (0, 4), (70, 70), "#FFD66B")]),
        node("Check", [rect((1, 1), (-20, -20), (78, 78)), image(S["shop_circle"], GREEN)],
             [icon("Tick", S["shop_check"], (0, 0), (48, 48))], active=False),
    ])


def shop_button():
    badge = node("Alert", [rect((1, 1), (-16, -16), (64, 64)), image(S["shop_circle"], RED)],
                 [node("Mark", [rect(stretch=True), text("!", 48)])], active=False)
    face = [node("Lip", [inset(0, -10, 0, 10), image(S["shop_card"], "#00000055", sliced=True)]),
            icon("Icon", "ui/icons/whip_base.png", (0, 16), (150, 150), preserveAspect=True),
            node("Caption", [rect((0.5, 0), (0, 30), (200, 60)), text("武器", 44)]), badge]
    return node("ShopButton", [rect((0, 0.5), (40, -150), (190, 210), (0, 0.5)), image(S["shop_card"], GOLD, sliced=True, hit=True),
                               {"type": "Button", "onClick": [{"target": MANAGER, "op": "ActiveWMP", "arg": True}]}], face)


# ---- the unlock panel ----

def unlock_panel():
    ribbon = node("Ribbon", [rect((0.5, 1), (0, 0), (700, 150)), image(S["shop_card"], GOLD, sliced=True)],
                  [node("Title", [inset(0, 8, 0, 0), text("新武器", 72)])])
    glow = node("Glow", [rect((0.5, 1), (0, -420), (720, 720)), image(S["shop_burst"], "#FFE07A55")])
    # A light well, so the dark silhouette stands out from the card.
    well = node("Well", [rect((0.5, 1), (0, -420), (560, 560)), image(S["shop_circle"], "#C9D4FF")])
    silhouette = node("Silhouette", [rect((0.5, 1), (0, -420), (520, 520)), image(None, SILHOUETTE, preserveAspect=True)])
    fill = node("Fill", [rect((0.5, 1), (0, -420), (520, 520)),
                         image(None, WHITE, preserveAspect=True, imageType=3, fillMethod=1, fillOrigin=0, fillAmount=0)])
    percent = node("Percent", [rect((0.5, 1), (0, -750), (600, 130)), text("0%", 110, WHITE)])
    unlocked = node("Unlocked", [rect((0.5, 1), (0, -160), (420, 96)), image(S["shop_card"], GREEN, sliced=True)],
                    [node("Caption", [rect(stretch=True), text("已解锁!", 56)])], active=False)
    progress = node("Progress", [rect((0.5, 1), (0, -860), (800, 90))],
                    [node("Caption", [rect(stretch=True), text("赢得更多关卡，解锁新武器", 44, "#DDE3FF")])])
    equip = button("Equip", (0, -880), (560, 150), GOLD, [(MANAGER, "ClickEquipButton", None)],
                   [icon("Play", S["shop_play"], (-190, 0), (70, 70)),
                    node("Caption", [rect((0.5, 0.5), (30, 0), (400, 90)), text("装备", 60)])],
                   anchor=(0.5, 1), active=False)
    # The video's offer, and a way on without it: a player is never made to watch.
    add20 = node("Add20", [rect((0.5, 0), (0, 150), (700, 300))], [
        button("Video", (0, 70), (560, 150), VIDEO, [(MANAGER, "ClickAdd20RVButton", None)],
               [icon("Play", S["shop_play"], (-190, 0), (70, 70)),
                node("Caption", [rect((0.5, 0.5), (30, 0), (400, 90)), text("+20", 64)])]),
        node("Skip", [rect((0.5, 0.5), (0, -95), (420, 80)), image(None, "#00000000", hit=True),
                      {"type": "Button", "onClick": [{"target": MANAGER, "op": "ClickNextButton"}]}],
             [node("Caption", [rect(stretch=True), text("不用了，谢谢", 44, "#C9D0F0")])]),
    ], active=False)
    next_button = button("Next", (0, 40), (460, 130), GREEN, [(MANAGER, "ClickNextButton", None)],
                         [node("Caption", [rect(stretch=True), text("继续", 60)])], anchor=(0.5, 0), active=False)
    card = node("Card", [rect((0.5, 0.5), (0, 0), (900, 1180)), image(S["shop_card"], CARD, sliced=True, hit=True)],
                [glow, well, silhouette, fill, percent, unlocked, progress, equip, add20, next_button, ribbon])
    return node("UnlockPanel", [rect(stretch=True), image(None, NIGHT, hit=True),
                                {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                                {"type": "Animator", "controller": "ui/unlock_panel.controller.json", "isUnscaledTime": True},
                                {"type": "UiPanel", "onShown": [{"target": MANAGER, "op": "AddUnlockLevel"}]}], [card])


def unlock_controller():
    return {
        "name": "unlock panel",
        "parameters": [{"name": "isActive", "type": "bool", "default": False},
                       {"name": "isUnlock", "type": "bool", "default": False}],
        "layers": [
            {"name": "Base", "defaultState": "Hidden", "states": [
                {"name": "Hidden", "clip": "ui/panel_hidden.json",
                 "transitions": [{"to": "Show", "conditions": [{"parameter": "isActive", "mode": "if"}]}]},
                {"name": "Show", "clip": "ui/unlock_panel_show.json",
                 "transitions": [{"to": "Hide", "conditions": [{"parameter": "isActive", "mode": "ifNot"}]}]},
                {"name": "Hide", "clip": "ui/panel_hide.json",
                 "transitions": [{"to": "Show", "conditions": [{"parameter": "isActive", "mode": "if"}]}]}]},
            {"name": "Unlock", "weight": 1, "defaultState": "Locked", "states": [
                {"name": "Locked", "clip": "ui/unlock_panel_locked.json",
                 "transitions": [{"to": "Unlocked", "conditions": [{"parameter": "isUnlock", "mode": "if"}]}]},
                {"name": "Unlocked", "clip": "ui/unlock_panel_unlocked.json",
                 "transitions": [{"to": "Locked", "conditions": [{"parameter": "isUnlock", "mode": "ifNot"}]}]}]},
        ],
    }


CLIPS = {
    # The card pops in from a little smaller; the fill starts once it stands.
    "unlock_panel_show.json": {
        "name": "unlock panel show", "length": 0.3,
        "tracks": [
            {"property": "CanvasGroup.alpha", "keys": [[0, 0], [0.2, 1]]},
            {"property": "CanvasGroup.interactable", "keys": [[0, 0], [0.3, 1]], "interpolation": "step"},
            {"property": "CanvasGroup.blocksRaycasts", "keys": [[0, 1]]},
            {"property": "RectTransform.anchoredPosition.y", "keys": [[0, 0]]},
            {"path": "Card", "property": "localScale", "keys": [[0, 0.8, 0.8, 1], [0.22, 1.04, 1.04, 1], [0.3, 1, 1, 1]],
             "interpolation": "smooth"},
        ],
        "events": [{"time": 0.3, "function": "OnPanelShown"}],
    },
    "unlock_panel_locked.json": {
        "name": "unlock panel locked", "length": 0,
        "tracks": [{"path": "Card/Unlocked", "property": "active", "keys": [[0, 0]]}],
    },
    # Reached: the badge stamps in and the glow swells behind the picture.
    "unlock_panel_unlocked.json": {
        "name": "unlock panel unlocked", "length": 0.35,
        "tracks": [
            {"path": "Card/Unlocked", "property": "active", "keys": [[0, 1]]},
            {"path": "Card/Unlocked", "property": "localScale", "keys": [[0, 1.6, 1.6, 1], [0.25, 0.95, 0.95, 1], [0.35, 1, 1, 1]],
             "interpolation": "smooth"},
            {"path": "Card/Glow", "property": "localScale", "keys": [[0, 1, 1, 1], [0.35, 1.2, 1.2, 1]], "interpolation": "smooth"},
        ],
    },
}


def main():
    for name, sprite in SPRITES.items():
        write(os.path.join(OUT, name), sprite)
    write(os.path.join(OUT, "shop.json"), shop_panel())
    write(os.path.join(OUT, "shop_group.json"), group_card())
    write(os.path.join(OUT, "shop_item.json"), item_card())
    write(os.path.join(OUT, "shop_button.json"), shop_button())
    write(os.path.join(OUT, "unlock_panel.json"), unlock_panel())
    write(os.path.join(OUT, "unlock_panel.controller.json"), unlock_controller())
    for name, clip in CLIPS.items():
        write(os.path.join(OUT, name), clip)


if __name__ == "__main__":
    main()
