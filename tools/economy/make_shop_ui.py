#!/usr/bin/env python3
"""Writes the shop's and the gear screen's templates and their showcase scenes.

  assets/UI/Shop/ItemButton, ModButton       one tile of the browsers
  assets/UI/Panels/Equipment                 the gear screen: skins (with the preview), accessories,
                                             effects and mods, the coin label and the new-item dots
  assets/UI/Panels/ChestShop, ChestReward    the chest shop and the free reward chests
                                             (the front end's overlay panels: it opens and closes them)
  assets/UI/Chests/red_chest, blue_chest, gold_chest   the chests with their animators
  assets/Animators/UI/<chest>                the chests' jump, wobble and opening
  assets/Scenes/ShopShowcase, ChestShowcase  each screen on its own, for tests and pictures

Layouts are in canvas units of the 1080 x 1920 reference canvas. Run after changing a layout:

    tools/economy/make_shop_ui.py
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")

WHITE = [1, 1, 1, 1]
GOLD = [0.96, 0.73, 0.26, 1]
PALE = [0.75, 0.82, 0.95, 1]
DIM = [0, 0, 0, 0.6]
NAVY = [0.09, 0.12, 0.2, 0.97]
COIN = "UI/hud_coin"


# ---- building blocks -----------------------------------------------------------------------

def rect(size=(100, 100), pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(left=0, bottom=0, right=0, top=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2], "sizeDelta": [-(left + right), -(bottom + top)]}


def image(sprite=None, color=None, sliced=False, hit=False, aspect=False):
    c = {"type": "Image", "raycastTarget": hit}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
    if aspect:
        c["preserveAspect"] = True
    return c


def text(value="", size=40, color=WHITE, align="MiddleCenter", bold=False):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "bold": bold}


def loc(key):
    return {"type": "LocalizedText", "key": key}


def ref(i):
    return {"ref": i}


def node(name, components, children=None, id=None, active=None):
    o = {"name": name, "components": components}
    if id:
        o["id"] = id
    if active is not None:
        o["active"] = active
    if children:
        o["children"] = children
    return o


def button(name, label_key, size, pos, sprite="UI/button", anchor=(0.5, 0.5), calls=None, id=None, active=None,
           extra=None, label_size=40, label_color=None):
    b = {"type": "Button"}
    if calls:
        b["onClickCalls"] = [{"target": ref(t), "method": m, "argument": ""} for t, m in calls]
    kids = [node("Label", [stretch(12, 6, 12, 6), text("", label_size, label_color or [0.17, 0.1, 0.04, 1], bold=True),
                           loc(label_key)])] if label_key else []
    return node(name, [rect(size, pos, anchor), image(sprite, sliced=True, hit=True), b], kids + (extra or []), id, active)


def coin_amount(name, size, pos, text_id, anchor=(0.5, 0.5), font=40, color=GOLD, active=None, id=None, prefix=""):
    w, h = size
    return node(name, [rect(size, pos, anchor)], [
        node("Coin", [rect((h, h), (-w / 2 + h / 2, 0)), image(COIN, aspect=True)]),
        node("Amount", [rect((w - h - 8, h), (h / 2 + 4, 0)), text(prefix, font, color, "MiddleLeft", True)], id=text_id),
    ], id=id, active=active)


def write(path, data):
    full = os.path.join(ASSETS, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---- one item tile -------------------------------------------------------------------------

TILE = (220, 280)


def item_button():
    lock_panel = node("LockPanel", [rect((200, 44), (0, 28), (0.5, 0))], [
        coin_amount("Price", (140, 40), (0, 0), "lockCost", font=30)], id="lockPanel", active=False)
    perma = node("PermaLockPanel", [rect((210, 120), (0, 70), (0.5, 0))], [
        node("Lock", [rect((56, 56), (0, 30)), image("UI/Shop/lock", aspect=True)]),
        node("Text", [rect((210, 56), (0, -30)), text("", 22, PALE), loc("ui_mission_only_item")]),
    ], id="permaLock", active=False)
    purchase = node("PurchasePanel", [stretch(), image("UI/panel", NAVY, sliced=True, hit=True)], [
        coin_amount("Price", (160, 56), (0, 70), "purchaseCost", font=40),
        button("Confirm", "ui_buy", (180, 70), (0, -10), calls=[("root", "ConfirmItemPurchaseClick")], label_size=32),
        button("Back", "ui_cancel", (180, 62), (0, -90), sprite="UI/button_blue",
               calls=[("root", "BackFromConfirmPurchaseClick")], label_size=28, label_color=WHITE),
    ], id="purchase", active=False)
    refund = node("RefundPanel", [rect((210, 70), (0, 0)), image("UI/panel", [0.12, 0.3, 0.14, 0.95], sliced=True)], [
        coin_amount("Refund", (150, 52), (0, 0), "refundText", font=40, color=[0.7, 1, 0.6, 1])],
        id="refund", active=False)
    children = [
        node("Border", [stretch(), image(sliced=True)], id="border"),
        node("Picture", [rect((150, 150), (0, -100), (0.5, 1)), image(aspect=True)], id="picture"),
        node("Type", [rect((200, 26), (0, -16), (0.5, 1)), text("", 18, PALE)], [], id="type"),
        # Long names take a second line upwards, over the foot of the picture.
        node("Name", [rect((206, 52), (0, 76), (0.5, 0), pivot=(0.5, 0)), text("", 22, WHITE, "LowerCenter", True)],
             id="name"),
        node("Rarity", [rect((206, 26), (0, 62), (0.5, 0)), text("", 19, GOLD)], id="rarity"),
        node("Darkener", [stretch(6, 6, 6, 6), image(color=[0.02, 0.03, 0.08, 0.6])], id="darkener", active=False),
        lock_panel, perma,
        node("Owned", [rect((48, 48), (-30, -150), (1, 1)), image("UI/Shop/badge_owned")], id="owned", active=False),
        node("Equipped", [rect((52, 52), (32, -32), (0, 1)), image("UI/Shop/badge_equipped")], id="equipped", active=False),
        node("Unseen", [rect((40, 40), (-26, -26), (1, 1)), image("UI/Shop/badge_new")], id="unseen", active=False),
        refund, purchase,
    ]
    for c in children:  # localized labels sit on their text objects
        if c.get("id") in ("type", "name", "rarity"):
            c["components"].append(loc(""))
    root = node("ItemButton", [
        rect(TILE), image("UI/Shop/item_tile", sliced=True, hit=True), {"type": "Button"},
        {"type": "ItemButton", "itemTypeText": ref("type"), "itemNameText": ref("name"), "itemRarityText": ref("rarity"),
         "itemImage": ref("picture"), "buttonBorder": ref("border"),
         "borderSprites": [f"UI/Shop/border_{r}" for r in range(5)],
         "ownedIndicator": ref("owned"), "equippedIndicator": ref("equipped"), "unseenIndicator": ref("unseen"),
         "lockPanel": ref("lockPanel"), "lockCostText": ref("lockCost"), "lockBackgroundDarkener": ref("darkener"),
         "purchasePanel": ref("purchase"), "purchaseCostText": ref("purchaseCost"), "permaLockPanel": ref("permaLock"),
         "refundPanel": ref("refund"), "refundCurrencyText": ref("refundText")},
    ], children, id="root")
    write("UI/Shop/ItemButton", root)


def mod_button():
    root = node("ModButton", [
        rect((220, 260)), image("UI/Shop/item_tile", sliced=True, hit=True), {"type": "Button"},
        {"type": "EquippableModButton", "modNameText": ref("name"), "modBackground": ref("background"),
         "modImage": ref("icon"), "ownedText": ref("ownedText"), "ownedIndicator": ref("owned"),
         "equippedIndicator": ref("equipped"), "lockPanelCoins": ref("lock"), "lockCoinCostText": ref("cost")},
    ], [
        node("Background", [stretch(8, 8, 8, 8), image("UI/Shop/item_tile", sliced=True)], id="background"),
        node("Icon", [rect((140, 140), (0, -86), (0.5, 1)), image(aspect=True)], id="icon"),
        node("Name", [rect((206, 60), (0, 56), (0.5, 0), pivot=(0.5, 0)), text("", 22, WHITE, "LowerCenter", True), loc("")],
             id="name"),
        node("OwnedText", [rect((200, 30), (0, 26), (0.5, 0)), text("", 20, [0.7, 1, 0.6, 1]), loc("ui_owned")],
             id="ownedText", active=False),
        node("Owned", [rect((44, 44), (-28, -28), (1, 1)), image("UI/Shop/badge_owned")], id="owned", active=False),
        node("Equipped", [rect((50, 50), (30, -30), (0, 1)), image("UI/Shop/badge_equipped")], id="equipped", active=False),
        node("LockPanelCoins", [rect((200, 48), (0, 30), (0.5, 0))], [
            coin_amount("Price", (150, 44), (0, 0), "cost", font=32)], id="lock", active=False),
    ])
    write("UI/Shop/ModButton", root)


# ---- chests --------------------------------------------------------------------------------

def chest_controller(name):
    def frames(state):
        return [f"UI/Chests/{name}_{state}"]
    show = lambda closed, opened, glow: [
        {"path": "Closed", "property": "active", "keys": [{"time": 0, "value": closed}]},
        {"path": "Open", "property": "active", "keys": [{"time": 0, "value": opened}]},
        {"path": "Glow", "property": "active", "keys": [{"time": 0, "value": glow}]},
    ]
    return {
        "parameters": [{"name": "Jump", "type": "trigger"}, {"name": "Open", "type": "trigger"}],
        "defaultState": "Chest_Idle",
        "states": [
            {"name": "Chest_Idle", "loop": True, "tracks": show(1, 0, 0) + [
                {"property": "scale", "keys": [{"time": 0, "value": 1}]},
                {"property": "rotation", "keys": [{"time": 0, "value": 0}]}]},
            {"name": "Jump", "loop": False, "tracks": show(1, 0, 0) + [
                {"property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 0.12, "value": 1.25},
                                               {"time": 0.3, "value": 1.45}, {"time": 0.4, "value": 1.35}]}]},
            {"name": "Chest_Wobble", "loop": True, "tracks": show(1, 0, 0) + [
                {"property": "scale", "keys": [{"time": 0, "value": 1.35}]},
                {"property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.15, "value": 6},
                                                  {"time": 0.3, "value": -6}, {"time": 0.45, "value": 0},
                                                  {"time": 1.2, "value": 0}]}]},
            {"name": "Open", "loop": False, "tracks": show(0, 1, 1) + [
                {"property": "rotation", "keys": [{"time": 0, "value": 0}]},
                {"property": "scale", "keys": [{"time": 0, "value": 1.35}, {"time": 0.1, "value": 1.6},
                                               {"time": 0.3, "value": 1.4}]},
                {"path": "Glow", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 60}]},
                {"path": "Glow", "property": "scale", "keys": [{"time": 0, "value": 0.3}, {"time": 0.3, "value": 1.2},
                                                              {"time": 1, "value": 1}]}]},
        ],
        "transitions": [
            {"from": "Any", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "if"}]},
            {"from": "Any", "to": "Open", "conditions": [{"parameter": "Open", "mode": "if"}]},
            {"from": "Jump", "to": "Chest_Wobble", "exitTime": 1},
        ],
    }


def chest(name):
    write(f"Animators/UI/{name}", chest_controller(name))
    write(f"UI/Chests/{name}", node(name, [rect((300, 300)), {"type": "Animator", "controller": f"Animators/UI/{name}"}], [
        node("Glow", [rect((460, 460)), image("UI/Shop/reveal_glow")], active=False),
        node("Open", [stretch(), image(f"UI/Chests/{name}_open", aspect=True)], active=False),
        node("Closed", [stretch(), image(f"UI/Chests/{name}_closed", aspect=True, hit=True), {"type": "Button"}]),
    ]))


# ---- shared screen parts -------------------------------------------------------------------

def coin_label(y=-90):
    """The balance in the screen's top-right corner: grows and chimes when coins come in."""
    return node("Coins", [rect((330, 90), (-160, y), (1, 1), (1, 0.5)), image("UI/panel", [0.12, 0.16, 0.27, 1], sliced=True)], [
        node("Coin", [rect((64, 64), (48, 0), (0, 0.5)), image(COIN, aspect=True)]),
        node("Balance", [rect((220, 80), (-20, 0), (1, 0.5), (1, 0.5)), text("0", 48, GOLD, "MiddleRight", True),
                         {"type": "AudioSource", "clip": "Audio/SFX/CoinIncrease"},
                         {"type": "CurrencyBalance"}]),
    ])


def title(key, y=-90):
    return node("Title", [rect((560, 100), (60, y), (0, 1), (0, 0.5)), text("", 64, WHITE, "MiddleLeft", True), loc(key)])


def close_button(method, back_priority=30):
    """The front end's close button: it names the front end's operation that hides the panel. The
    back key closes the panel too: over the front end's pages, and the reward panel over the
    result screens it opens on."""
    return node("CloseButton", [rect((110, 110), (-24, -34), (1, 1), pivot=(1, 1)),
                                image("UI/Icons/close", aspect=True, hit=True), {"type": "Button"},
                                {"type": "ButtonClick"}, {"type": "FrontEndButton", "method": method},
                                {"type": "BackButton", "priority": back_priority}], id="close")


def scroll(name, grid_id, cells, columns, area, grid_extra=None, component=None, spacing=(24, 24)):
    """A vertically scrolling viewport onto a grid that grows with its buttons."""
    left, bottom, right, top = area
    comps = [stretch(left, bottom, right, top), image(color=[0, 0, 0, 0.001], hit=True),
             {"type": "ScrollRect", "content": ref(grid_id), "horizontal": False, "vertical": True}]
    if component:
        comps.append(component)
    grid = node("Grid", [rect((0, 100), (0, 0), (0, 1), (0.5, 1), (1, 1)) | {"pivot": [0.5, 1]},
                         {"type": "GridLayoutGroup", "cellSize": list(cells), "spacing": list(spacing),
                          "constraint": "FixedColumnCount", "constraintCount": columns, "childAlignment": "UpperCenter",
                          "padding": {"left": 10, "right": 10, "top": 16, "bottom": 40}, "fitHeight": True}],
                id=grid_id)
    return node(name, comps, [grid] + (grid_extra or []))


# ---- the gear screen -----------------------------------------------------------------------

TRAITS = [("Fast", "ui_trait_fast"), ("Slow", "ui_trait_slow"), ("Heavy", "ui_trait_heavy"), ("Light", "ui_trait_light"),
          ("Lucky", "ui_trait_lucky"), ("Strong", "ui_trait_strong"), ("Slowmo", "ui_trait_slowmo"),
          ("Golddigger", "ui_trait_golddigger"), ("Warmonger", "ui_trait_warmonger"),
          ("ExtraLife", "ui_trait_extra_life"), ("BigBoned", "ui_trait_big_boned"), ("Poor", "ui_trait_poor"),
          ("Shurikens", "ui_trait_shurikens"), ("Sfx", "ui_trait_sfx")]

BORDER_NAMES = ["Heroic", "Mythical", "Legendary", "Ethereal", "Transcendent"]


def skin_preview_panel():
    borders = [node(f"Border{n}", [rect((420, 420), (-250, 0)), image(f"UI/Shop/border_{i}", sliced=True)],
                    id=f"skinBorder{i}", active=False) for i, n in enumerate(BORDER_NAMES)]
    tooltips = node("Traits", [rect((460, 420), (230, 10)),
                               {"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": "UpperLeft"}], [
        node(name, [rect((460, 52)), image("UI/panel", [0.16, 0.22, 0.36, 1], sliced=True)], [
            node("Text", [stretch(20, 0, 10, 0), text("", 30, WHITE, "MiddleLeft"), loc(key)])],
            id=f"trait{name}", active=False)
        for name, key in TRAITS])
    panel_call = [("skinPanel", "PreviewPanelButtonClicked")]
    buttons = [
        button("Equip", "ui_equip", (300, 90), (-250, -290), calls=panel_call, id="equipSkin", active=False),
        node("Buy", [rect((300, 90), (-250, -290)), image("UI/button", sliced=True, hit=True),
                     {"type": "Button", "onClickCalls": [{"target": ref("skinPanel"), "method": "PreviewPanelButtonClicked", "argument": ""}]}],
             [coin_amount("Price", (200, 64), (0, 0), "buySkinCost", font=44, color=[0.17, 0.1, 0.04, 1])],
             id="buySkin", active=False),
        button("PermaLocked", "ui_mission_only_item", (420, 90), (-250, -290), sprite="UI/lock_button",
               calls=panel_call, id="permaSkin", active=False, label_size=28, label_color=PALE),
    ]
    tt = {name: ref(f"trait{name}") for name, _ in TRAITS}
    return node("SkinPreviewPanel", [
        rect((1000, 680), (0, -310), (0.5, 1), pivot=(0.5, 1)), image("UI/panel", sliced=True, hit=True),
        {"type": "SkinPreviewPanel", "skinNameText": ref("skinName"), "skinPreview": ref("skinPreview"),
         "skinPreviewBorderHeroic": ref("skinBorder0"), "skinPreviewBorderMythical": ref("skinBorder1"),
         "skinPreviewBorderLegendary": ref("skinBorder2"), "skinPreviewBorderEthereal": ref("skinBorder3"),
         "skinPreviewBorderTranscendent": ref("skinBorder4"), "traitTooltips": tt,
         "equipSkinButton": ref("equipSkin"), "buySkinButton": ref("buySkin"), "buySkinCostText": ref("buySkinCost"),
         "permaLockedButton": ref("permaSkin")},
    ], borders + [
        # The image keeps the frames' own size (the preview pivots it by the sprite's pivot) and is
        # scaled up to fill the border.
        {"name": "Preview", "id": "skinPreview", "scale": [2.9, 2.9, 1], "components": [
            rect((128, 128), (-250, 0)), image("Customization/Skins/quor/idle_0", aspect=True),
                         {"type": "Animator", "controller": "Animators/Customization/SkinPreview", "unscaledTime": True},
                         {"type": "SkinPreview", "skinPreview": ref("skinPreview"), "skinPreviewRt": ref("skinPreview")}]},
        node("Name", [rect((900, 80), (0, 280)), text("", 52, WHITE, bold=True)], id="skinName"),
        tooltips,
    ] + buttons, id="skinPanel", active=False)


def tab_button(i, key, unseen_type=None):
    extra = []
    if unseen_type is not None:
        extra.append(node("NewDot", [rect((44, 44), (-18, -18), (1, 1)), image("UI/Shop/badge_new"),
                                     {"type": "UnseenItemCategoryIndicator", "cosmeticType": unseen_type}]))
    b = button(f"Tab{i}", key, (240, 110), (-390 + 260 * i, -230), sprite="UI/Shop/tab_inactive", anchor=(0.5, 1),
               id=f"tabButton{i}", extra=extra, label_size=28, label_color=WHITE)
    return b


def equipment():
    # Every tab starts switched on, so that opening the screen builds all of its buttons at once;
    # the screen then shows the first tab only, before its first frame is drawn.
    grid_area = (40, 170, 40, 310)
    skins = node("SkinsTab", [stretch()], [
        scroll("SkinRow", "skinGrid", TILE, 4, (40, 170, 40, 1000),
               component={"type": "HorizontalItemButtonScrollerWithSkinPreview", "cosmeticType": 1,
                          "itemButtonTemplate": "UI/Shop/ItemButton", "gridLayout": ref("skinGrid"),
                          "skinPreviewPanel": ref("skinPanel")}),
        node("Hint", [rect((1000, 600), (0, -330), (0.5, 1), pivot=(0.5, 1)), text("", 40, PALE), loc("ui_skins")]),
        skin_preview_panel(),
    ], id="tab0")
    accessories = node("AccessoriesTab", [stretch()], [
        scroll("AccessoryRow", "accessoryGrid", TILE, 4, grid_area,
               component={"type": "HorizontalItemButtonScroller", "cosmeticType": 0,
                          "itemButtonTemplate": "UI/Shop/ItemButton", "gridLayout": ref("accessoryGrid")})],
        id="tab1")
    effects = node("EffectsTab", [stretch()], [
        scroll("EffectRow", "effectGrid", TILE, 4, grid_area,
               component={"type": "HorizontalItemButtonScroller", "cosmeticType": 2,
                          "itemButtonTemplate": "UI/Shop/ItemButton", "gridLayout": ref("effectGrid")})],
        id="tab2")
    info_call = [("modBrowser", "OnModInfoPanelButtonClicked")]
    info = node("ModInfoPanel", [rect((1000, 420), (0, 200), (0.5, 0)), image("UI/panel", sliced=True, hit=True)], [
        node("Name", [rect((920, 80), (0, -60), (0.5, 1)), text("", 50, WHITE, bold=True)], id="modName"),
        node("Description", [rect((920, 150), (0, -190), (0.5, 1)), text("", 34, PALE)], id="modDescription"),
        button("Equip", "ui_equip", (320, 90), (0, 80), anchor=(0.5, 0), calls=info_call, id="equipMod", active=False),
        button("Unequip", "ui_unequip", (320, 90), (0, 80), anchor=(0.5, 0), sprite="UI/button_blue", calls=info_call,
               id="unequipMod", active=False, label_color=WHITE),
        node("NoFreeSlot", [rect((900, 90), (0, 80), (0.5, 0)), text("", 34, [1, 0.55, 0.45, 1]), loc("ui_no_free_mod_slot")],
             id="noSlot", active=False),
        node("Buy", [rect((320, 90), (0, 80), (0.5, 0)), image("UI/button", sliced=True, hit=True),
                     {"type": "Button", "onClickCalls": [{"target": ref("modBrowser"), "method": "OnModInfoPanelButtonClicked", "argument": ""}]}],
             [coin_amount("Price", (220, 64), (0, 0), "modCost", font=44, color=[0.17, 0.1, 0.04, 1])],
             id="buyMod", active=False),
    ], id="modInfo", active=False)
    mods = node("ModsTab", [stretch()], [
        node("Tip", [rect((1000, 60), (0, -330), (0.5, 1)), text("", 36, GOLD, bold=True)], id="modsTip"),
        scroll("ModRow", "modGrid", (220, 260), 4, (40, 640, 40, 370),
               component={"type": "EquippableModButtonScroller", "modButtonTemplate": "UI/Shop/ModButton",
                          "gridLayout": ref("modGrid"), "modsTip": ref("modsTip"), "modInfoPanel": ref("modInfo"),
                          "modNameText": ref("modName"), "modDescriptionText": ref("modDescription"),
                          "equipModButton": ref("equipMod"), "unequipModButton": ref("unequipMod"),
                          "noFreeModSlotsTip": ref("noSlot"), "buyModForCoinsButton": ref("buyMod"),
                          "buyModCoinCostText": ref("modCost"), "purchaseModSfx": "Audio/SFX/ModPurchase",
                          "equipModSfx": "Audio/SFX/ModEquip", "unequipModSfx": "Audio/SFX/ModUnequip"}),
        info,
    ], id="tab3")
    # The scroller's own object is the one named for the browser.
    mods["children"][1]["id"] = "modBrowser"
    root = node("EquipmentPanel", [stretch(), image(color=NAVY, hit=True),
                              {"type": "EquipmentUI", "tabs": [ref(f"tab{i}") for i in range(4)],
                               "tabButtons": [ref(f"tabButton{i}") for i in range(4)],
                               "itemTabButtonSpriteActive": "UI/Shop/tab_active",
                               "itemTabButtonSpriteInactive": "UI/Shop/tab_inactive"},
                              {"type": "EquipmentAnalytics"}], [
        title("ui_equipment"), coin_label(),
        tab_button(0, "ui_skins", 1), tab_button(1, "ui_accessories", 0), tab_button(2, "ui_effects", 2),
        tab_button(3, "ui_mods"),
        node("Tabs", [stretch()], [skins, accessories, effects, mods]),
        close_button("HideEquipmentUIButtonClicked"),
    ], id="equipment")
    write("UI/Panels/Equipment", root)


# ---- chests on offer -----------------------------------------------------------------------

CHEST_NAMES = {0: "red_chest", 1: "blue_chest", 2: "gold_chest"}


def chest_page(chest_type, y, free):
    n = f"page{chest_type}"
    parts = [
        node("ChestContainer", [rect((300, 300), (170, 0), (0, 0.5))], id=f"{n}chest"),
        node("Description", [rect((520, 120), (-40, 70), (1, 0.5), pivot=(1, 0.5)), text("", 40, WHITE, "MiddleLeft", True)],
             id=f"{n}text"),
    ]
    if free:
        buy = button("OpenButton", "ui_open", (360, 100), (-200, -70), anchor=(1, 0.5), id=f"{n}buy")
    else:
        buy = node("BuyButton", [rect((360, 100), (-200, -70), (1, 0.5)), image("UI/button", sliced=True, hit=True),
                                 {"type": "Button"}],
                   [coin_amount("Price", (220, 70), (0, 0), f"{n}cost", font=48, color=[0.17, 0.1, 0.04, 1])],
                   id=f"{n}buy")
    page = {"type": "ChestPage", "chestContainer": ref(f"{n}chest"), "chestDescriptionText": ref(f"{n}text"),
            "chestType": chest_type, "buyChestButton": ref(f"{n}buy"), "isFreeChest": free}
    if not free:
        page["costText"] = ref(f"{n}cost")
    # As wide as the narrowest phone shape (9:21) leaves the canvas, some 940.
    comps = [rect((900, 420), (0, y)), image("UI/panel", sliced=True), page]
    parts[1]["components"].append(loc(""))
    return node(f"ChestPage{chest_type}", comps, parts + [buy], id=n, active=None if not free else False)


def opening_parts():
    """The opening spot, the revealed items and the reroll offer, shared by both chest screens."""
    return [
        node("ChestOpenPanel", [stretch(), image(color=DIM, hit=True)], [
            node("Hint", [rect((900, 100), (0, 300), (0.5, 0)), text("", 48, GOLD, bold=True), loc("ui_open")]),
            node("OpenSpot", [rect((400, 400), (0, 80))], id="openSpot"),
        ], id="openPanel"),
        node("ChestContentsPanel", [stretch(), image(color=DIM, hit=True)], [
            node("Hint", [rect((900, 100), (0, -360), (0.5, 1)), text("", 52, GOLD, bold=True), loc("ui_tap_to_claim")]),
            node("Grid", [rect((900, 640), (0, 60)),
                          {"type": "GridLayoutGroup", "cellSize": list(TILE), "spacing": [30, 30],
                           "constraint": "FixedColumnCount", "constraintCount": 2, "childAlignment": "MiddleCenter"}],
                 id="contents"),
            node("RerollContainer", [rect((460, 140), (0, 330), (0.5, 0))], [
                button("RerollButton", "ui_reroll", (420, 110), (0, 0), sprite="UI/button_blue", label_color=WHITE)],
                id="reroll"),
        ], id="contentsPanel"),
    ]


def screen_fields():
    return {"chestOpenPanel": ref("openPanel"), "chestContentsPanel": ref("contentsPanel"),
            "itemTemplate": "UI/Shop/ItemButton", "chestContentsContainer": ref("contents"),
            "rerollButtonContainer": ref("reroll"), "openChestContainer": ref("openSpot"),
            "chestOpenSFX": "Audio/SFX/ChestOpen", "chestPurchaseSFX": "Audio/SFX/ChestPurchase"}


def chest_shop():
    shop = {"type": "ChestShopManager", **screen_fields(), "chestShopPanel": ref("shopPanel"), "closeButton": ref("close")}
    root = node("ChestShopPanel", [stretch(), image(color=NAVY, hit=True), {"type": "AudioSource"}, shop], [
        title("ui_chests"), coin_label(),
        node("ShopPanel", [stretch()], [chest_page(2, 480, False), chest_page(1, 0, False), chest_page(0, -480, False)],
             id="shopPanel"),
        close_button("HideChestShopButtonClicked"),
    ] + opening_parts(), id="shop")
    write("UI/Panels/ChestShop", root)


def chest_reward_panel():
    panel = {"type": "ChestRewardPanel", **screen_fields(), "goldChestPage": ref("page2"),
             "silverChestPage": ref("page1"), "bronzeChestPage": ref("page0")}
    root = node("ChestRewardPanel", [stretch(), image(color=NAVY, hit=True), panel], [
        title("ui_reward"), coin_label(), close_button("HideChestRewardPanel", 40),
        node("Pages", [stretch()], [chest_page(2, 0, True), chest_page(1, 0, True), chest_page(0, 0, True)]),
    ] + opening_parts(), id="rewardPanel")
    write("UI/Panels/ChestReward", root)


# ---- showcase scenes -----------------------------------------------------------------------

def scene(template, name, extra=None):
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": [0.09, 0.12, 0.2, 1]}]},
        {"template": "Audio/AudioManager"},
        {"name": "Canvas", "components": [{"type": "RectTransform"},
                                          {"type": "CanvasScaler", "referenceResolution": [1080, 1920],
                                           "matchWidthOrHeight": 0.5},
                                          {"type": "Canvas", "sortingOrder": 0}],
         "children": [{"template": template, "name": name}] + (extra or [])},
    ]}


def main():
    item_button()
    mod_button()
    for name in CHEST_NAMES.values():
        chest(name)
    equipment()
    chest_shop()
    chest_reward_panel()
    write("Scenes/ShopShowcase", scene("UI/Panels/Equipment", "Equipment"))
    write("Scenes/ChestShowcase", scene("UI/Panels/ChestShop", "ChestShop"))
    write("Scenes/ChestRewardShowcase", scene("UI/Panels/ChestReward", "ChestReward"))


if __name__ == "__main__":
    main()
