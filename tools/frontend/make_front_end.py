#!/usr/bin/env python3
"""Writes the front end's canvas template, assets/UI/FrontEnd.json: the home menu and its bottom
row, the level-set and level pages, the pause screen, the result screens and the fade, with every
button bound to the front end's operations by name.

The overlay panels (missions, chest shop, equipment, daily rewards, chest reward, settings) are
templates of their own under assets/UI/Panels/, edited by hand; this file only places them. The
layout is authored at the 1080 x 1920 reference and anchored so that it holds from 3:4 to 9:21.

    tools/frontend/make_front_end.py
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "assets", "UI", "FrontEnd.json")

WHITE = [1, 1, 1, 1]
INK = [0.23, 0.13, 0.03, 1]       # text on orange buttons
GOLD = [1.0, 0.76, 0.23, 1]
DIM = [0.04, 0.05, 0.10, 0.72]    # behind modal screens
SOFT = [0.78, 0.83, 0.93, 1]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1))


def obj(name, components=(), children=(), oid=None, active=True):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def text(value="", size=56, color=WHITE, bold=True, align="MiddleCenter", key=None, wrap=False, fit=None):
    """fit: the smallest size a one-line caption may shrink to so that a long translation keeps
    its words whole in its box, rather than being broken inside a word."""
    comps = [{"type": "Text", "text": value, "fontSize": size, "bold": bold, "alignment": align,
              "color": color, "raycastTarget": False}]
    if wrap:
        comps[0]["wrap"] = True
    if fit:
        comps[0].update({"wrap": False, "bestFit": True, "minFontSize": fit})
    if key:
        comps.append({"type": "LocalizedText", "key": key})
    return comps


def label(name, key=None, value="", size=56, color=WHITE, r=None, oid=None, align="MiddleCenter", wrap=False,
          fit=None):
    return obj(name, [r or stretch()] + text(value, size, color, key=key, align=align, wrap=wrap, fit=fit), oid=oid)


def call(method, argument="", target="sc"):
    return {"target": {"ref": target}, "method": method, "argument": argument}


def button(name, r, key=None, method=None, sprite="UI/button", color=INK, size=60, oid=None, active=True,
           argument="", children=(), value=""):
    comps = [r, {"type": "Image", "sprite": sprite, "imageType": "Sliced"},
             {"type": "Button", "pressedSprite": "UI/button_pressed",
              "onClickCalls": [call(method, argument)] if method else []},
             {"type": "ButtonClick"}]
    kids = [label("Label", key, value, size, color)] if (key or value) else []
    return obj(name, comps, kids + list(children), oid=oid, active=active)


# The back key (Escape, a phone's back button) clicks the enabled button of the highest priority:
# the in-run pause and the pages' back buttons, over them the pause screen's resume, and over
# those the cards and panels that open on top.
BACK_PAGE, BACK_PAUSED, BACK_CARD = 10, 20, 30


def on_back_key(b, priority):
    b["components"].append({"type": "BackButton", "priority": priority})
    return b


def with_call(b, extra, first=False):
    """A button that makes one more call on its click, before or after its own."""
    calls = b["components"][2]["onClickCalls"]
    if first:
        calls.insert(0, extra)
    else:
        calls.append(extra)
    return b


def icon_button(name, icon, key, method, column, oid=None):
    """A square button of the home screen's bottom row: an icon over its caption, in its quarter
    of the width, so that the row fits from 3:4 to 9:21."""
    r = rect((0.125 + 0.25 * column, 0), (0, 40), (210, 230), (0.5, 0))
    comps = [r, {"type": "Image", "sprite": "UI/button_blue", "imageType": "Sliced"},
             {"type": "Button", "onClickCalls": [call(method)]}, {"type": "ButtonClick"}]
    kids = [obj("Icon", [rect((0.5, 1), (0, -24), (120, 120), (0.5, 1)),
                         {"type": "Image", "sprite": icon, "preserveAspect": True, "raycastTarget": False}]),
            label("Label", key, "", 36, WHITE, rect((0.5, 0), (0, 16), (196, 60), (0.5, 0)), fit=22)]
    return obj(name, comps, kids, oid=oid)


def panel(name, r, children=(), oid=None, active=True, sprite="UI/panel"):
    return obj(name, [r, {"type": "Image", "sprite": sprite, "imageType": "Sliced"}], children, oid=oid,
               active=active)


def screen(name, children, oid=None, active=False, dim=True):
    """A full-screen page; modal ones dim what is behind them and catch presses that miss a button."""
    comps = [stretch()]
    if dim:
        comps.append({"type": "Image", "color": DIM})
    return obj(name, comps, children, oid=oid, active=active)


def banner(key, y, oid=None, name="Banner", active=True, size=84, wrap=False):
    return obj(name, [rect((0.5, 0.5), (0, y), (900, 190)),
                      {"type": "Image", "sprite": "UI/banner", "imageType": "Sliced", "raycastTarget": False}],
               [label("Label", key, "", size, INK, rect((0.5, 0.5), (0, 0), (820, 190)), wrap=wrap)],
               oid=oid, active=active)


def stat_row(name, key, y, value_id):
    return obj(name, [rect((0.5, 0.5), (0, y), (760, 110))],
               [label("Caption", key, "", 52, SOFT, rect((0, 0.5), (0, 0), (460, 110), (0, 0.5)), align="MiddleLeft"),
                label("Value", None, "0", 72, WHITE, rect((1, 0.5), (0, 0), (300, 110), (1, 0.5)), oid=value_id,
                      align="MiddleRight")])


def home():
    return screen("Home", [
        # Above the bottom row, below the title painted on the shaft, whatever the screen's shape.
        button("StoryButton", rect((0.5, 0), (0, 510), (620, 140)), "ui_story_mode", "StoryModeButton", size=66),
        button("EndlessButton", rect((0.5, 0), (0, 355), (620, 140)), "ui_endless_mode", "EndlessModeButton",
               oid="endlessButton", size=66),
        {"template": "UI/Social/HomeSocialRow"},
    ], oid="modeSelect", active=False, dim=False)


def currency():
    return obj("Currency", [rect((0, 1), (40, -50), (380, 110), (0, 1)),
                            {"type": "CurrencyBalance", "textComponent": {"ref": "balance"}}], [
        obj("Icon", [rect((0, 0.5), (0, 0), (100, 100), (0, 0.5)),
                     {"type": "Image", "sprite": "UI/hud_coin", "preserveAspect": True, "raycastTarget": False}]),
        label("Balance", None, "0", 72, GOLD, rect((0, 0.5), (120, 0), (260, 110), (0, 0.5)), oid="balance",
              align="MiddleLeft"),
    ], oid="currency", active=False)


def missions_button():
    """The bottom row's missions button pulses, and carries a coin mark, while a claim waits."""
    b = icon_button("MissionsButton", "UI/Icons/missions", "ui_missions", "MissionButtonClicked", 0,
                    oid="missionsButton")
    b["components"] += [
        {"type": "Animator", "controller": "Animators/Missions/MissionsButton", "unscaledTime": True},
        {"type": "MissionsButton", "anim": {"ref": "missionsButton"}},
        {"type": "MissionRewardAvailableIndicator", "indicator": {"ref": "missionsRewardMark"}},
    ]
    b["children"].append(obj("RewardMark", [rect((1, 1), (-14, -14), (64, 64), (0.5, 0.5)),
                                            {"type": "Image", "sprite": "UI/hud_coin", "raycastTarget": False}],
                             oid="missionsRewardMark", active=False))
    return b


def bottom_row():
    return obj("BottomButtons", [stretch()], [
        missions_button(),
        icon_button("EquipmentButton", "UI/Icons/equipment", "ui_equipment", "ShowEquipmentUIButtonClicked", 1),
        icon_button("ShopButton", "UI/Icons/shop", "ui_chests", "ShowChestShopButtonClicked", 2),
        icon_button("SettingsButton", "UI/Icons/settings", "ui_settings", "ShowSettingsUIButtonClicked", 3),
    ], oid="bottomButtons", active=False)


def back_button(method, argument=""):
    return on_back_key(button("BackButton", rect((0, 1), (40, -50), (240, 120), (0, 1)), "ui_back", method,
                              "UI/button_blue", WHITE, 48, argument=argument), BACK_PAGE)


def level_set_select():
    def set_button(name, set_id, number, y):
        logo, text_id = set_id + "Logo", set_id + "Name"
        return obj(name, [rect((0.5, 0.5), (0, y), (820, 300)),
                          {"type": "Image", "sprite": "UI/button", "imageType": "Sliced"},
                          {"type": "Button", "pressedSprite": "UI/button_pressed"},
                          {"type": "ButtonClick"},
                          {"type": "LevelSetSelectButton", "levelSet": number, "buttonText": {"ref": text_id},
                           "buttonLogo": {"ref": logo}}],
                   [obj("Logo", [rect((0, 0.5), (40, 0), (220, 220), (0, 0.5)),
                                 {"type": "Image", "sprite": "UI/LevelSets/" + set_id + "Logo", "preserveAspect": True,
                                  "raycastTarget": False}], oid=logo),
                    label("Label", "level_set_" + set_id.lower() + "_name", "", 72, INK,
                          rect((0, 0.5), (290, 0), (500, 200), (0, 0.5)), oid=text_id, align="MiddleLeft")])
    return screen("LevelSetSelect", [
        back_button("ShowMainMenuUI"),
        label("Title", "ui_select_level_set", "", 84, WHITE, rect((0.5, 0.5), (0, 520), (960, 140))),
        set_button("ClassicButton", "Classic", 0, 200),
        set_button("WastelandsButton", "Wastelands", 1, -160),
    ], oid="levelSetSelect")


def level_select():
    return screen("LevelSelect", [
        back_button("StoryModeButton"),
        label("Title", "ui_select_level", "", 84, WHITE, rect((0.5, 0.5), (0, 640), (960, 140))),
        obj("Grid", [rect((0.5, 0.5), (0, 40), (1000, 800)),
                     {"type": "GridLayoutGroup", "cellSize": [176, 176], "spacing": [34, 60],
                      "constraint": "FixedColumnCount", "constraintCount": 5, "childAlignment": "UpperCenter"}],
            oid="levelGrid"),
        button("PrevPageButton", rect((0.5, 0.5), (-260, -520), (300, 140)), "ui_previous_page",
               "OnPrevPageButtonClicked", "UI/button_blue", WHITE, 48, oid="prevPage", active=False),
        button("NextPageButton", rect((0.5, 0.5), (260, -520), (300, 140)), "ui_next_page", "OnNextPageButtonClicked",
               "UI/button_blue", WHITE, 48, oid="nextPage", active=False),
    ], oid="levelSelect")


def pause_button():
    return obj("PauseButton", [rect((1, 1), (-40, -50), (120, 120), (1, 1)),
                               {"type": "Image", "sprite": "UI/hud_pause", "preserveAspect": True},
                               {"type": "Button", "onClickCalls": [call("OnPauseButtonClicked")]},
                               {"type": "ButtonClick"}, {"type": "BackButton", "priority": BACK_PAGE}],
               oid="pauseButton", active=False)


def pause_panel():
    return screen("PausePanel", [
        panel("Card", rect((0.5, 0.5), (0, 60), (900, 1300)), [
            label("Title", "ui_pause", "", 96, WHITE, rect((0.5, 1), (0, -60), (800, 140), (0.5, 1))),
            on_back_key(button("ResumeButton", rect((0.5, 1), (0, -260), (600, 160), (0.5, 1)), "ui_resume",
                               "OnPauseButtonClicked", size=64), BACK_PAUSED),
            button("HomeButton", rect((0.5, 1), (0, -450), (600, 140), (0.5, 1)), "ui_home", "ReturnToTitle",
                   "UI/button_blue", WHITE, 56),
            obj("MissionsPanel", [rect((0.5, 0), (0, 60), (800, 560), (0.5, 0))], [
                label("Title", "ui_missions", "", 56, SOFT, rect((0.5, 1), (0, 0), (800, 80), (0.5, 1))),
            ], oid="pauseMissions"),
            obj("LanguagePanel", [rect((0.5, 0), (0, 60), (800, 560), (0.5, 0))], [
                label("Title", "ui_language", "", 56, SOFT, rect((0.5, 1), (0, 0), (800, 80), (0.5, 1))),
                {"template": "UI/LanguageButtons"},
            ], oid="pauseLanguage", active=False),
        ]),
    ], oid="pausePanel")


def endless_game_over():
    # On the widest screen shape (3:4) the canvas is some 1660 high and the coin balance stays up
    # at its top: the banner stands where the level screens' do, and the stack under it keeps
    # clear of the bottom edge.
    return screen("EndlessGameOver", [
        banner("ui_game_over", 560),
        panel("Card", rect((0.5, 0.5), (0, 110), (900, 660)), [
            stat_row("Score", "ui_score", 230, "goScore"),
            stat_row("Kills", "ui_kills", 110, "goKills"),
            stat_row("Coins", "ui_coins_collected", -10, "goCoins"),
            obj("Hint", [rect((0.5, 0.5), (0, -215), (800, 200)), {"type": "HintBox", "localizedTextMesh": {"ref": "hintText"}}],
                [obj("Text", [stretch(), {"type": "Text", "text": "", "fontSize": 40, "bold": False,
                                          "alignment": "MiddleCenter", "color": SOFT, "raycastTarget": False,
                                          "wrap": True},
                              {"type": "LocalizedTextMesh", "key": "hint_text_0"}], oid="hintText")],
                oid="hintBox"),
        ]),
        button("BonusButton", rect((0.5, 0.5), (0, -320), (760, 150)), "ui_bonus_coins", "OnBonusCurrencyButtonClicked",
               "UI/button_blue", WHITE, 52, oid="bonusButton", active=False),
        button("PlayAgainButton", rect((0.5, 0.5), (0, -500), (640, 170)), "ui_play", "EndlessModeButton",
               oid="playAgain", size=72),
        on_back_key(button("HomeButton", rect((0.5, 0.5), (0, -680), (480, 130)), "ui_home", "ReturnToTitle", "UI/button_blue",
               WHITE, 52), BACK_PAGE),
    ], oid="endlessGameOver")


def level_complete():
    return screen("LevelComplete", [
        banner("ui_level_complete", 560),
        obj("Reward", [rect((0.5, 0.5), (0, 260), (600, 140))], [
            obj("Icon", [rect((0, 0.5), (60, 0), (120, 120), (0, 0.5)),
                         {"type": "Image", "sprite": "UI/hud_coin", "preserveAspect": True, "raycastTarget": False}]),
            label("Amount", None, "+0", 96, GOLD, rect((0, 0.5), (220, 0), (340, 140), (0, 0.5)), oid="rewardAmount",
                  align="MiddleLeft"),
        ], oid="reward", active=False),
        button("NextLevelButton", rect((0.5, 0.5), (0, -160), (640, 170)), "ui_next_level", "LoadNextLevel",
               oid="nextLevel", size=72),
        button("RetryButton", rect((0.5, 0.5), (0, -360), (520, 140)), "ui_retry", "TryAgainButton", "UI/button_blue",
               WHITE, 56, oid="retry", active=False),
        on_back_key(button("HomeButton", rect((0.5, 0.5), (0, -540), (480, 130)), "ui_home", "ReturnToTitle", "UI/button_blue",
               WHITE, 52, oid="completeHome"), BACK_PAGE),
    ], oid="levelComplete")


def result_banner(name, oid, key, body_key):
    # Over the level-complete screen: the banner's words are long in some languages, and the body
    # stands between the reward line and the home button, where the next-level button is not.
    return screen(name, [
        banner(key, 560, size=62, wrap=True),
        label("Body", body_key, "", 52, WHITE, rect((0.5, 0.5), (0, -150), (860, 260)), wrap=True),
    ], oid=oid, dim=False)


def try_again():
    return screen("TryAgain", [
        banner("ui_level_failed", 560),
        button("TryAgainButton", rect((0.5, 0.5), (0, 100), (640, 170)), "ui_try_again", "TryAgainButton", size=72,
               oid="tryAgainButton"),
        obj("SkipLevel", [rect((0.5, 0.5), (0, -100), (640, 150)),
                          {"type": "Image", "sprite": "UI/button_blue", "imageType": "Sliced"},
                          {"type": "Button", "onClickCalls": [call("SkipLevelButton")]},
                          {"type": "ButtonClick"}, {"type": "SkipLevelButton"}],
            [label("Label", "ui_skip_level", "", 52, WHITE)]),
        on_back_key(button("HomeButton", rect((0.5, 0.5), (0, -290), (480, 130)), "ui_home", "ReturnToTitle", "UI/button_blue",
               WHITE, 52, oid="failedHome"), BACK_PAGE),
    ], oid="tryAgain")


def missions_tutorial():
    # A card above the mode buttons, not a modal screen: the player may also just play.
    return obj("MissionsTutorial", [rect((0.5, 0.5), (0, 230), (900, 470))], [
        panel("Card", stretch(), [
            label("Body", "ui_missions_tutorial", "", 48, WHITE, rect((0.5, 1), (0, -40), (800, 230), (0.5, 1)),
                  wrap=True),
            with_call(button("ShowButton", rect((0.5, 0), (-150, 40), (420, 130), (0.5, 0)), "ui_missions",
                   "MissionButtonClicked", size=56), call("DismissMissionsTutorial"), first=True),
            on_back_key(button("OkButton", rect((0.5, 0), (240, 40), (240, 130), (0.5, 0)), "ui_ok",
                               "DismissMissionsTutorial", "UI/button_blue", WHITE, 56), BACK_CARD),
        ]),
    ], oid="missionsTutorial", active=False)


def overlay(path, oid):
    return {"template": "UI/Panels/" + path, "name": path, "id": oid, "active": False}


def front_end():
    root = obj("FrontEnd", [
        {"type": "RectTransform"},
        {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
        {"type": "Canvas", "sortingOrder": 20},
        {"type": "SceneController",
         "fadePanel": {"ref": "fade"},
         "modeSelectUI": {"ref": "modeSelect"}, "bottomButtonUI": {"ref": "bottomButtons"},
         "levelSelectUI": {"ref": "levelSelect"}, "levelSetSelectUI": {"ref": "levelSetSelect"},
         "tryAgainUI": {"ref": "tryAgain"}, "levelCompleteUI": {"ref": "levelComplete"},
         "tutorialCompleteUI": {"ref": "tutorialComplete"}, "allLevelsCompleteUI": {"ref": "allLevelsComplete"},
         "endlessGameOverUI": {"ref": "endlessGameOver"},
         "pauseButton": {"ref": "pauseButton"}, "pausePanel": {"ref": "pausePanel"},
         "equipmentUI": {"ref": "equipment"}, "settingsUI": {"ref": "settings"},
         "chestShopPanel": {"ref": "chestShop"}, "chestRewardPanel": {"ref": "chestReward"},
         "dailyRewardScreen": {"ref": "dailyRewards"}, "missionUI": {"ref": "missions"},
         "currencyContainer": {"ref": "currency"}, "missionsTutorial": {"ref": "missionsTutorial"},
         "bonusCurrencyButton": {"ref": "bonusButton"},
         "endlessGameOverScoreText": {"ref": "goScore"}, "endlessGameOverKillsText": {"ref": "goKills"},
         "endlessGameOverCurrencyCollectedText": {"ref": "goCoins"},
         "levelSelectGrid": {"ref": "levelGrid"}, "levelButtonTemplate": "UI/LevelButton",
         "nextPageButton": {"ref": "nextPage"}, "prevPageButton": {"ref": "prevPage"},
         "nextLevelButton": {"ref": "nextLevel"}, "levelCompleteHomeButton": {"ref": "completeHome"},
         "levelFailedHomeButton": {"ref": "failedHome"}, "levelCompleteRetryButton": {"ref": "retry"},
         "rewardContainer": {"ref": "reward"}, "rewardAmountText": {"ref": "rewardAmount"},
         "hintBox": {"ref": "hintBox"},
         "pauseScreenMissionsPanel": {"ref": "pauseMissions"}, "pauseScreenLanguagePanel": {"ref": "pauseLanguage"},
         "endlessButton": {"ref": "endlessButton"}, "playAgainButton": {"ref": "playAgain"},
         "tryAgainButton": {"ref": "tryAgainButton"}},
    ], [
        home(),
        currency(),
        bottom_row(),
        level_set_select(),
        level_select(),
        pause_button(),
        pause_panel(),
        endless_game_over(),
        level_complete(),
        result_banner("TutorialComplete", "tutorialComplete", "ui_tutorial_complete", "ui_tutorial_complete_body"),
        result_banner("AllLevelsComplete", "allLevelsComplete", "ui_all_levels_complete", "ui_all_levels_complete_body"),
        try_again(),
        overlay("Missions", "missions"),
        overlay("ChestShop", "chestShop"),
        overlay("Equipment", "equipment"),
        overlay("Settings", "settings"),
        overlay("DailyRewards", "dailyRewards"),
        overlay("ChestReward", "chestReward"),
        missions_tutorial(),
        obj("Fade", [stretch(), {"type": "Image", "color": [0, 0, 0, 1]}], oid="fade"),
    ], oid="sc")
    return root


def main():
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(front_end(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
