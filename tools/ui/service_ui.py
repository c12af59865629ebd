#!/usr/bin/env python3
"""Writes the templates of the service screens: the cloud rows of the settings screen with their
dialogs, the social and ad buttons, the debug panel, and the scene that shows them together.

All in the look of the other menus: sliced panels, sliced buttons with dark bold labels, white
text on the panels, a dimmed backdrop behind dialogs. Run it after changing a layout:

    tools/ui/service_ui.py            # writes under assets/
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

LABEL = [0.16, 0.09, 0.03, 1]
WHITE = [1, 1, 1, 1]
MUTED = [0.78, 0.83, 0.93, 1]
BACKDROP = [0, 0, 0, 0.7]


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), stretch=False, pivot=(0.5, 0.5)):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def text_components(key=None, size=40, color=WHITE, align="MiddleCenter", bold=False, literal="", fit=None,
                    shrink=None):
    """fit: the smallest size a one-line text may shrink to so that a long translation stays in its
    box; shrink: the same for a text that wraps."""
    comps = [{"type": "Text", "text": literal, "fontSize": size, "color": color, "alignment": align,
              "raycastTarget": False, "bold": bold}]
    if fit:
        comps[0].update({"wrap": False, "bestFit": True, "minFontSize": fit})
    elif shrink:
        comps[0].update({"bestFit": True, "minFontSize": shrink})
    if key:
        comps.append({"type": "LocalizedText", "key": key})
    return comps


def label(name, key, pos, size, font=40, color=WHITE, align="MiddleCenter", bold=False, id=None, literal=""):
    obj = {"name": name, "components": [rect(pos, size)] + text_components(key, font, color, align, bold, literal)}
    if id:
        obj["id"] = id
    return obj


def calls(target, method, argument=""):
    return [{"target": {"ref": target}, "method": method, "argument": argument}]


def button(name, key, pos, size, on_click=None, extra=(), id=None, font=38, sprite="UI/button", label_id=None,
           literal="", fit=None):
    """fit: the smallest size the caption may shrink to, inside a margin of the button's edge."""
    btn = {"type": "Button", "pressedSprite": "UI/button_pressed"}
    if on_click:
        btn["onClickCalls"] = on_click
    obj = {"name": name,
           "components": [rect(pos, size), {"type": "Image", "sprite": sprite, "imageType": "Sliced"}, btn]
           + list(extra),
           "children": [{"name": "Label", "components": [rect(size=(size[0] - 40, size[1])) if fit else rect(stretch=True)]
                         + text_components(key, font, LABEL, "MiddleCenter", True, literal, shrink=fit)}]}
    if label_id:
        obj["children"][0]["id"] = label_id
    if id:
        obj["id"] = id
    return obj


def panel(name, pos, size, children, extra=(), id=None, active=None):
    obj = {"name": name, "components": [rect(pos, size), {"type": "Image", "sprite": "UI/panel",
                                                         "imageType": "Sliced"}] + list(extra),
           "children": children}
    if id:
        obj["id"] = id
    if active is not None:
        obj["active"] = active
    return obj


def dialog(name, id, body_children, panel_size, extra=()):
    """A dialog: a dimmed backdrop over the whole canvas and a panel in the middle."""
    return {"name": name, "id": id,
            "components": [rect(size=(0, 0)), {"type": "InputBlocker", "color": BACKDROP}] + list(extra),
            "children": [panel("Panel", (0, 0), panel_size, body_children)]}


# ---- Cloud rows ----------------------------------------------------------------------------------

def confirmation(name, id, question_key, request):
    return dialog(name, id, [
        label("Question", question_key, (0, 90), (760, 200), font=42),
        button("Yes Button", "ui_yes", (-190, -120), (320, 120),
               extra=[{"type": "CloudSyncButton", "request": request, "confirmationDialog": {"ref": id}}]),
        button("No Button", "ui_no", (190, -120), (320, 120), on_click=calls("cloud", "HideConfirmations")),
    ], (880, 480))


def choice_card(name, id, x):
    return panel(name, (x, -110), (400, 560), [
        label("Description", None, (0, 70), (360, 340), font=32, id=id + "-text", literal=""),
        button("Keep Button", "ui_cloud_keep_this", (0, -200), (350, 110), id=id + "-button", font=32),
    ], extra=[{"type": "SaveChoice", "saveSelect": {"ref": id + "-button"}, "saveDescription": {"ref": id + "-text"}}],
        id=id)


def cloud_panel():
    """The cloud rows, filling the row they are placed in (about 800 x 180). The dialogs and the
    alert move to the canvas when the panel wakes, so that they cover the whole screen."""
    return {
        "name": "Cloud Panel", "id": "cloud",
        "components": [rect(stretch=True),
                       {"type": "CloudSyncController",
                        "cloudButtonContainer": {"ref": "buttons"}, "noNetworkText": {"ref": "no-network"},
                        "googlePlayNotLoggedInText": {"ref": "not-signed-in"},
                        "iCloudNotLoggedInText": {"ref": "icloud-not-signed-in"},
                        "conflictResolutionDialog": {"ref": "conflict"}, "cloudSyncAlert": {"ref": "alert"},
                        "cloudSyncAlertText": {"ref": "alert-text"},
                        "saveConfirmation": {"ref": "save-confirmation"},
                        "loadConfirmation": {"ref": "load-confirmation"}}],
        "children": [
            {"name": "Cloud Buttons", "id": "buttons", "components": [rect(stretch=True)], "children": [
                button("Save Button", "ui_cloud_save", (-205, 0), (390, 120),
                       on_click=calls("cloud", "ShowConfirmation", "save"), font=34),
                button("Load Button", "ui_cloud_load", (205, 0), (390, 120),
                       on_click=calls("cloud", "ShowConfirmation", "load"), font=34),
            ]},
            label("No Network", "ui_no_network", (0, 0), (800, 160), font=38, color=MUTED, id="no-network"),
            {"name": "Not Signed In", "id": "not-signed-in", "components": [rect(stretch=True)], "children": [
                label("Text", "ui_game_services_not_signed_in", (-150, 0), (500, 170), font=32, color=MUTED,
                      align="MiddleLeft"),
                button("Sign In Button", "ui_sign_in", (255, 0), (290, 110), on_click=calls("cloud", "SignIn"),
                       font=34),
            ]},
            label("iCloud Not Signed In", "ui_icloud_not_signed_in", (0, 0), (800, 160), font=34, color=MUTED,
                  id="icloud-not-signed-in"),
            confirmation("Save Confirmation", "save-confirmation", "ui_cloud_save_confirm", 0),
            confirmation("Load Confirmation", "load-confirmation", "ui_cloud_load_confirm", 1),
            dialog("Save Conflict Dialog", "conflict", [
                label("Title", "ui_save_conflict_title", (0, 330), (860, 90), font=52, bold=True),
                label("Body", "ui_save_conflict_body", (0, 240), (860, 110), font=34, color=MUTED),
                choice_card("Card A", "card-a", -215),
                choice_card("Card B", "card-b", 215),
            ], (960, 820), extra=[{"type": "SaveConflictDialog", "saveChoiceA": {"ref": "card-a"},
                                   "saveChoiceB": {"ref": "card-b"}}]),
            {"name": "Cloud Alert", "id": "alert",
             "components": [rect((0, 700), (960, 150)), {"type": "Image", "sprite": "UI/button_blue",
                                                         "imageType": "Sliced"},
                            {"type": "Button", "onClickCalls": calls("cloud", "HideAlert")}],
             "children": [{"name": "Text", "id": "alert-text", "components": [rect(stretch=True)]
                           + text_components(None, 36, WHITE, "MiddleCenter", True)}]},
        ]}


# ---- Social, rate and ad buttons ------------------------------------------------------------------

def badge(name, id, text_key, pos, size=(130, 60), font=30):
    """A "+25" tag on the corner of a button, shown while its reward is waiting. Some languages
    say "coins" in it too: the text shrinks to stay on the tag."""
    return {"name": name, "id": id, "components": [rect(pos, size),
                                                   {"type": "Image", "sprite": "UI/button_blue", "imageType": "Sliced"}],
            "children": [{"name": "Text", "components": [rect((0, 0), (size[0] - 16, size[1]))]
                          + text_components(text_key, font, WHITE, "MiddleCenter", True, fit=16)}]}


def social_panel():
    left, right, top = -225, 225, 95
    return {
        "name": "Social Panel",
        "components": [rect((0, 0), (1000, 560)), {"type": "Image", "sprite": "UI/panel", "imageType": "Sliced"},
                       {"type": "AdServiceInitializer"}],
        "children": [
            label("Title", "ui_social_title", (0, 212), (900, 80), font=52, bold=True),
            button("Leaderboard Button", "ui_leaderboard", (left, top), (420, 110),
                   extra=[{"type": "LeaderboardButton"}]),
            button("Achievements Button", "ui_achievements", (right, top), (420, 110),
                   extra=[{"type": "AchievementButton"}]),
            button("Rate Button", "ui_rate_game", (left, top - 135), (420, 110), extra=[{"type": "RateButton"}]),
            button("Community Button", "ui_community_page", (right, top - 135), (420, 110),
                   extra=[{"type": "FacebookButton", "rewardImage": {"ref": "community-badge"}}]),
            button("Featured Game Button", "ui_featured_game", (left, top - 270), (420, 110),
                   extra=[{"type": "FeaturedGameButton", "rewardImage": {"ref": "featured-badge"}}]),
            {"name": "Rewarded Ad", "components": [rect((right, top - 270), (420, 110)),
                                                   {"type": "RewardedAdCurrencyButton", "button": {"ref": "ad-button"}}],
             "children": [button("Watch Ad Button", "ui_watch_ad_for_coins", (0, 0), (420, 110), id="ad-button",
                                 font=30)]},
            # The badges last, over their buttons.
            badge("Community Badge", "community-badge", "ui_reward_25_coins", (right + 170, top - 135 + 50)),
            badge("Featured Badge", "featured-badge", "ui_reward_25_coins", (left + 170, top - 270 + 50)),
        ]}


def home_social_row():
    """The same buttons in two compact rows for the home screen, under the coin balance: the mode
    buttons and the bottom row hold the foot of the screen, the title its middle."""
    # Narrow enough for the narrowest phone shape (9:21), where the canvas is some 940 wide.
    # The lower row stands a little apart, so that the reward tags on its top edge cover neither
    # the row above nor the captions under them.
    size, font = (280, 90), 28
    xs, top, below = (-300, 0, 300), 45, -75
    return {
        "name": "Social Buttons",
        "components": [rect((0, -290), (1000, 210), anchor=(0.5, 1))],
        "children": [
            button("Leaderboard Button", "ui_leaderboard", (xs[0], top), size, extra=[{"type": "LeaderboardButton"}],
                   font=font, fit=18),
            button("Achievements Button", "ui_achievements", (xs[1], top), size,
                   extra=[{"type": "AchievementButton"}], font=font, fit=18),
            button("Rate Button", "ui_rate_game", (xs[2], top), size, extra=[{"type": "RateButton"}], font=font, fit=18),
            button("Community Button", "ui_community_page", (xs[0], below), size,
                   extra=[{"type": "FacebookButton", "rewardImage": {"ref": "home-community-badge"}}], font=font, fit=18),
            button("Featured Game Button", "ui_featured_game", (xs[1], below), size,
                   extra=[{"type": "FeaturedGameButton", "rewardImage": {"ref": "home-featured-badge"}}], font=font, fit=18),
            {"name": "Rewarded Ad", "components": [rect((xs[2], below), size),
                                                   {"type": "RewardedAdCurrencyButton",
                                                    "button": {"ref": "home-ad-button"}}],
             "children": [button("Watch Ad Button", "ui_watch_ad_for_coins", (0, 0), size, id="home-ad-button",
                                 font=26, fit=18)]},
            badge("Community Badge", "home-community-badge", "ui_reward_25_coins", (xs[0] + 100, below + 57),
                  (130, 44), 26),
            badge("Featured Badge", "home-featured-badge", "ui_reward_25_coins", (xs[1] + 100, below + 57),
                  (130, 44), 26),
        ]}


# ---- Debug panel --------------------------------------------------------------------------------

def dropdown(name, id, pos):
    return {"name": name, "id": id,
            "components": [rect(pos, (860, 90)), {"type": "Image", "sprite": "UI/button", "imageType": "Sliced"},
                           {"type": "Button", "pressedSprite": "UI/button_pressed"},
                           {"type": "Dropdown", "captionText": {"ref": id + "-text"}}],
            "children": [{"name": "Label", "id": id + "-text", "components": [rect(stretch=True)]
                          + text_components(None, 28, LABEL, "MiddleCenter", True)}]}


def debug_menu():
    """The developers' panel on a canvas of its own, so that any scene can hold it at its root."""
    debug = lambda method, argument="": calls("debug", method, argument)
    small = (250, 96)
    spawn_y, money_y = -210, -330
    return {
        "name": "Debug Menu", "id": "debug",
        "components": [{"type": "RectTransform"},
                       {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
                       # Over the game's screens, under the input gate and the services' overlays.
                       {"type": "Canvas", "sortingOrder": 27000},
                       {"type": "DebugMenu", "debugMenu": {"ref": "debug-panel"},
                        "missionPoolDropdown": {"ref": "pool"}, "missionDropdownA": {"ref": "mission-a"},
                        "missionDropdownB": {"ref": "mission-b"}, "missionDropdownC": {"ref": "mission-c"}}],
        "children": [
            button("Open Button", "ui_debug_open", (420, 880), (180, 90), on_click=debug("ToggleDebugMenu", "true"),
                   font=30, sprite="UI/button_blue"),
            {"name": "Panel", "id": "debug-panel",
             "components": [rect(size=(0, 0)), {"type": "InputBlocker", "color": BACKDROP}],
             "children": [panel("Panel", (0, 0), (980, 1500), [
                 label("Title", "ui_debug_title", (0, 680), (900, 90), font=56, bold=True),
                 label("Missions", "ui_missions", (0, 590), (900, 60), font=36, color=MUTED),
                 dropdown("Pool", "pool", (0, 510)),
                 dropdown("Mission A", "mission-a", (0, 405)),
                 dropdown("Mission B", "mission-b", (0, 300)),
                 dropdown("Mission C", "mission-c", (0, 195)),
                 button("Set Missions Button", "ui_debug_set_missions", (0, 80), (520, 100), on_click=debug("SetMissions")),
                 label("Spawn", "ui_debug_spawn", (0, -30), (900, 60), font=36, color=MUTED),
                 button("Coin Button", "ui_coins", (-300, spawn_y + 90), small, on_click=debug("SpawnCoin"), font=30),
                 button("Random Button", "ui_debug_powerup_random", (0, spawn_y + 90), small,
                        on_click=debug("SpawnPowerupRandom"), font=30),
                 button("Shurikens Button", "ui_powerup_shurikens", (300, spawn_y + 90), small,
                        on_click=debug("SpawnPowerupShurikens"), font=30),
                 button("Slow Motion Button", "ui_powerup_super_slow_mo", (-150, spawn_y - 20), (400, 96),
                        on_click=debug("SpawnPowerupSuperSlowmo"), font=30),
                 button("Triple Jump Button", "ui_powerup_triple_jump", (250, spawn_y - 20), (360, 96),
                        on_click=debug("SpawnPowerupTripleJump"), font=30),
                 label("Coins", "ui_coins", (0, money_y - 20), (900, 60), font=36, color=MUTED),
                 button("Add 100 Button", None, (-300, money_y - 110), small, on_click=debug("ChangeCurrency", "100"),
                        literal="+100"),
                 button("Add 1000 Button", None, (0, money_y - 110), small, on_click=debug("ChangeCurrency", "1000"),
                        literal="+1000"),
                 button("Take 500 Button", None, (300, money_y - 110), small, on_click=debug("ChangeCurrency", "-500"),
                        literal="-500"),
                 button("Close Button", "ui_close", (0, -650), (400, 100), on_click=debug("ToggleDebugMenu", "false")),
             ])]},
        ]}


def write(path, obj):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


def canvas(children):
    return {"name": "Canvas", "components": [
        {"type": "RectTransform"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920],
                                    "matchWidthOrHeight": 0.5}, {"type": "Canvas", "sortingOrder": 0}],
            "children": children}


def main():
    write("UI/Cloud/CloudPanel.json", cloud_panel())
    write("UI/Social/SocialPanel.json", social_panel())
    write("UI/Social/HomeSocialRow.json", home_social_row())
    write("UI/DebugMenu.json", debug_menu())
    write("Scenes/ServicesShowcase.json", {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": [0.09, 0.12, 0.2, 1]}]},
        canvas([
            label("Title", "ui_settings", (0, 820), (1000, 120), font=72, bold=True),
            panel("Cloud Row", (0, 500), (1000, 400), [
                label("Title", "ui_cloud_title", (0, 120), (900, 90), font=52, bold=True),
                {"name": "Rows", "components": [rect((0, -50), (800, 180))],
                 "children": [{"template": "UI/Cloud/CloudPanel"}]},
            ]),
            {"name": "Social Row", "components": [rect((0, -180), (1000, 560))],
             "children": [{"template": "UI/Social/SocialPanel"}]},
        ]),
        {"template": "UI/DebugMenu"},
    ]})


if __name__ == "__main__":
    sys.exit(main())
