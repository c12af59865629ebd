#!/usr/bin/env python3
"""Writes the daily rewards screen (assets/UI/DailyRewards/DailyRewardsCanvas.json), the day
button it copies for each day (assets/UI/DailyRewards/DailyRewardButton.json) and its showcase
scene (assets/Scenes/DailyRewards.json).

The 21 day buttons climb a zigzag path on a tall map inside a clipped viewport; day 1 sits at the
top and the screen pans down the path to today. The map starts at the pan target of day 1, so
every later day's target lies above the start, as the pan expects.
Run from the repository root: tools/daily_rewards/make_daily_rewards_ui.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "missions"))
from make_mission_ui import GOLD, SHADE, SOFT, WHITE, button, image, label, node, rect, stretch, text, write  # noqa: E402

DAYS = 21
ROW = 110          # vertical step between days on the map
COLUMNS = [-270, 0, 270, 0]
TOP = 1100         # day 1's height on the map
MAP_START = -900   # the lowest pan target: day 1's (clamped)
DAY_BUTTON = "UI/DailyRewards/DailyRewardButton"
# The back key closes the screen, before the front end's pages and cards beneath it and after a
# chest reward panel a day's chest opens above it.
BACK_DAILY = 35


def day_position(day):
    return COLUMNS[(day - 1) % len(COLUMNS)], TOP - (day - 1) * ROW


def day_button():
    """One day's button, a template: the map places a copy per day and sets its number."""
    return {"objects": [node("DayButton", [
        rect((180, 180)),
        image("UI/button_blue", sliced=True),
        {"type": "Button"},
        {"type": "DailyRewardButton", "todayImage": {"ref": "today"}, "collectedImage": {"ref": "collected"},
         "unclaimedChestRewardImage": {"ref": "chest"}, "dayNumberText": {"ref": "label"},
         "rewardAmountText": {"ref": "coins"}, "button": {"ref": "button"}},
    ], [
        node("Today", [rect((216, 216)), image("UI/button", GOLD, sliced=True, raycast=False)],
             oid="today", active=False),
        node("Face", [rect((180, 180)), image("UI/button_blue", sliced=True, raycast=False)]),
        node("Label", [rect((170, 44), (0, 58)), text("", 30, WHITE, bold=True, rich=False)], oid="label"),
        node("Amount", [rect((110, 56), (42, -8)), text("", 34, GOLD, "MiddleLeft", True, rich=False)], [
            node("Coin", [rect((64, 64), (-78, 0)), image("UI/hud_coin", raycast=False)])], oid="coins"),
        node("Chest", [rect((104, 104), (0, -18)), image("Missions/Icons/Chest", raycast=False)],
             oid="chest", active=False),
        node("Collected", [rect((180, 180)), image(color=[0.05, 0.08, 0.14, 0.55], raycast=False)], [
            node("Tick", [rect((110, 110), (0, -6)), image("UI/complete_button", raycast=False)])],
             oid="collected", active=False),
    ], oid="button")]}


def day_entry(day):
    x, y = day_position(day)
    return {"template": DAY_BUTTON, "name": "Day%d" % day,
            "overrides": {"RectTransform": {"anchoredPosition": [x, y]}, "DailyRewardButton": {"dayNumber": day}}}


def path_dots():
    dots = []
    for day in range(1, DAYS):
        (x0, y0), (x1, y1) = day_position(day), day_position(day + 1)
        for k in (1,):
            f = 0.5
            dots.append(node("Dot%d_%d" % (day, k), [rect((22, 22), (x0 + (x1 - x0) * f, y0 + (y1 - y0) * f)),
                                                  image(color=[0.96, 0.73, 0.26, 0.6], raycast=False)]))
    return dots


def one_line(node_, smallest):
    """The title and the hint keep one line each in every language: a long one ("Récompenses
    quotidiennes", "¡Vuelve mañana para recoger tu próxima recompensa!") is drawn smaller rather
    than wrapping onto the other."""
    node_["components"][1].update({"wrap": False, "bestFit": True, "minFontSize": smallest})
    return node_


def screen():
    days = [day_entry(d) for d in range(1, DAYS + 1)]
    map_node = node("Map", [rect((960, 2600), (0, MAP_START))], path_dots() + days, oid="map")
    viewport = node("Viewport", [rect((1000, 1320), (0, -60)), image(color=[0.07, 0.1, 0.18, 0.9]),
                                 {"type": "ScrollRect", "content": {"ref": "map"}, "horizontal": False,
                                  "vertical": False, "movementType": "Unrestricted"}], [map_node])
    unavailable = node("Unavailable", [rect((900, 300), (0, -60)), image("UI/panel", [0.16, 0.2, 0.32, 0.98], sliced=True)], [
        label("Text", "ui_daily_rewards_unavailable", 44, rect((800, 240)), WHITE),
    ], oid="unavailable", active=False)
    return node("DailyRewardsScreen", [stretch(), image(color=SHADE), {
        "type": "DailyRewardsScreen", "rewardsUnavailableGraphic": {"ref": "unavailable"},
        "progressionMap": {"ref": "map"}, "closeButton": {"ref": "close"},
        "hintText": {"ref": "hint"}}], [
        node("Panel", [rect((1040, 1640), (0, -20)), image("UI/panel", [0.16, 0.2, 0.32, 1], sliced=True, raycast=False)]),
        one_line(label("Title", "ui_daily_rewards", 80, rect((900, 110), (0, 700)), GOLD, bold=True), 48),
        one_line(label("Hint", "ui_daily_rewards_tap_today", 36, rect((900, 60), (0, 630)), SOFT, oid="hint"), 24),
        viewport,
        unavailable,
        button("Close", "UI/button_blue", (130, 130), (-90, -90), anchor=(1, 1), oid="close", back_priority=BACK_DAILY,
               children=[node("X", [stretch(), text("X", 64, WHITE, bold=True, rich=False)])]),
    ], oid="screen", active=False)


def canvas(show_when_unclaimed):
    return {"objects": [node("DailyRewardsCanvas", [
        {"type": "RectTransform"},
        {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
        {"type": "Canvas", "sortingOrder": 31},
        {"type": "DailyLoginRewardsChecker", "dailyRewardsScreen": {"ref": "screen"},
         "showScreenWhenUnclaimed": show_when_unclaimed},
        {"type": "LocalNotificationScheduler"},
    ], [screen()])]}


def showcase_scene():
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
              "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": [0.09, 0.12, 0.2, 1]}]}
    return {"objects": [camera, {"template": "UI/DailyRewards/DailyRewardsCanvas"}]}


if __name__ == "__main__":
    write("assets/%s.json" % DAY_BUTTON, day_button())
    write("assets/UI/DailyRewards/DailyRewardsCanvas.json", canvas(True))
    write("assets/Scenes/DailyRewards.json", showcase_scene())
