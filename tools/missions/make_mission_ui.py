#!/usr/bin/env python3
"""Writes the mission screen's templates under assets/UI/Missions/.

The card, the gear reward item and the mission screen are laid out here once, in the reference
resolution of 1080x1920, so every card looks the same and a layout change is one edit.
Run from the repository root: tools/missions/make_mission_ui.py
"""
import json
import os

GOLD = [0.96, 0.73, 0.26, 1]
WHITE = [1, 1, 1, 1]
INK = [0.09, 0.12, 0.2, 1]
SOFT = [0.75, 0.82, 0.95, 1]
SHADE = [0.02, 0.03, 0.07, 0.97]
BROWN = [0.3, 0.14, 0.02, 1]


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}


def text(value, size, color=WHITE, align="MiddleCenter", bold=False, rich=True, shrink_to=None):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False, "richText": rich}
    if bold:
        t["bold"] = True
    if shrink_to:
        t["bestFit"] = True
        t["minFontSize"] = shrink_to
    return t


def objective(name, size, box, pos, rich, oid, active=True, shrink_to=None):
    """An objective label: the longest ones, in some languages, are drawn smaller to stay in it."""
    return node(name, [rect(box, pos, (0, 0.5), (0, 0.5)),
                       text("", size, WHITE, "MiddleLeft", rich=rich, shrink_to=shrink_to)], oid=oid, active=active)


def image(sprite=None, color=WHITE, sliced=False, raycast=True):
    i = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        i["sprite"] = sprite
    if sliced:
        i["imageType"] = "Sliced"
    return i


def node(name, components, children=None, oid=None, active=True):
    n = {"name": name, "components": components}
    if oid:
        n["id"] = oid
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def label(name, key, size, rt, color=WHITE, align="MiddleCenter", bold=False, oid=None):
    return node(name, [rt, text("", size, color, align, bold), {"type": "LocalizedText", "key": key}], oid=oid)


def button(name, sprite, size, pos, caption_key=None, caption_size=40, oid=None, anchor=(0.5, 0.5),
           calls=None, children=None, back_priority=None):
    """back_priority: the back key clicks this button too (over the front end's pages)."""
    comps = [rect(size, pos, anchor), image(sprite, sliced=True), {"type": "Button"}]
    if calls:
        comps[2]["onClickCalls"] = calls
    if back_priority is not None:
        comps.append({"type": "BackButton", "priority": back_priority})
    kids = list(children or [])
    if caption_key:
        kids.append(label("Caption", caption_key, caption_size, stretch(), bold=True))
    return node(name, comps, kids, oid=oid)


def mission_card():
    card = node("MissionCard", [rect((960, 240)), {
        "type": "MissionCard",
        "cardBack": {"ref": "back"}, "iconImage": {"ref": "icon"},
        "objectiveText": {"ref": "objective"}, "objectiveTextPlain": {"ref": "objectivePlain"},
        "progressText": {"ref": "progress"}, "completedTick": {"ref": "tick"},
        "clickPanel": {"ref": "click"}, "skipButton": {"ref": "skip"}, "skipCostText": {"ref": "skipCost"},
        "confirmSkipPanel": {"ref": "confirm"}, "confirmSkipCostText": {"ref": "confirmCost"},
        "confirmSkipButton": {"ref": "confirmYes"}, "cancelSkipButton": {"ref": "confirmNo"}}], [
        node("CardBack", [stretch(), image("UI/panel", sliced=True, raycast=False)], oid="back"),
        node("Click", [stretch(), image(color=[1, 1, 1, 0]), {"type": "Button"}], oid="click"),
        node("IconFrame", [rect((176, 176), (110, 0), (0, 0.5)), image("UI/button_blue", sliced=True, raycast=False)], [
            node("Icon", [rect((132, 132)), image(raycast=False)], oid="icon")]),
        # Three lines between the icon and the skip button or the tick, which stand at the right.
        objective("Objective", 36, (530, 150), (230, 32), True, "objective", shrink_to=24),
        objective("ObjectivePlain", 36, (530, 150), (230, 32), False, "objectivePlain", False, 24),
        node("Progress", [rect((380, 56), (230, -76), (0, 0.5), (0, 0.5)),
                          text("", 38, GOLD, "MiddleLeft", bold=True)], oid="progress"),
        node("Tick", [rect((112, 112), (-92, 0), (1, 0.5)), image("UI/complete_button", raycast=False)],
             oid="tick", active=False),
        button("Skip", "UI/button", (170, 96), (-100, -54), anchor=(1, 0.5), oid="skip", children=[
            label("Caption", "ui_skip_mission", 30, rect((170, 40), (0, 20)), bold=True),
            node("Cost", [rect((170, 40), (0, -18)), text("", 30, BROWN, bold=True)], [
            ], oid="skipCost")]),
        node("ConfirmSkip", [stretch(), image("UI/panel", color=[0.16, 0.2, 0.32, 0.97], sliced=True)], [
            label("Question", "ui_skip_mission_question", 36, rect((560, 170), (40, 0), (0, 0.5), (0, 0.5)),
                  align="MiddleLeft"),
            node("Cost", [rect((140, 60), (-250, 0), (1, 0.5)), text("", 44, GOLD, bold=True)], oid="confirmCost"),
            button("Yes", "UI/button", (150, 86), (-120, 48), "ui_yes", 34, oid="confirmYes", anchor=(1, 0.5)),
            button("No", "UI/button_blue", (150, 86), (-120, -48), "ui_no", 34, oid="confirmNo", anchor=(1, 0.5)),
        ], oid="confirm", active=False),
    ])
    return {"objects": [card]}


def pause_mission_card():
    """The pause screen's smaller card: icon, objective and progress or tick; nothing to tap."""
    card = node("PauseMissionCard", [rect((760, 170)), {
        "type": "MissionCard", "cardBack": {"ref": "back"}, "iconImage": {"ref": "icon"},
        "objectiveText": {"ref": "objective"}, "objectiveTextPlain": {"ref": "objectivePlain"},
        "progressText": {"ref": "progress"}, "completedTick": {"ref": "tick"}}], [
        node("CardBack", [stretch(), image("UI/panel", sliced=True, raycast=False)], oid="back"),
        node("IconFrame", [rect((130, 130), (80, 0), (0, 0.5)), image("UI/button_blue", sliced=True, raycast=False)], [
            node("Icon", [rect((96, 96)), image(raycast=False)], oid="icon")]),
        objective("Objective", 30, (470, 96), (165, 22), True, "objective", shrink_to=20),
        objective("ObjectivePlain", 30, (470, 96), (165, 22), False, "objectivePlain", False, 20),
        node("Progress", [rect((300, 44), (165, -48), (0, 0.5), (0, 0.5)),
                          text("", 30, GOLD, "MiddleLeft", bold=True)], oid="progress"),
        node("Tick", [rect((84, 84), (-66, 0), (1, 0.5)), image("UI/complete_button", raycast=False)],
             oid="tick", active=False),
    ])
    return {"objects": [card]}


def mission_screen():
    """The mission screen as a panel: header, three card slots, the reward box and the claim."""
    slots = [node("Slot%d" % i, [rect((960, 240), (0, 470 - i * 270))], oid="slot%d" % i) for i in range(3)]
    reward = node("Reward", [rect((960, 400), (0, -470)), image("UI/panel", color=[0.2, 0.25, 0.4, 1], sliced=True)], [
        label("Title", "ui_reward", 44, rect((600, 70), (0, 150)), GOLD, bold=True),
        node("CoinReward", [rect((420, 150), (0, 40)), {"type": "Animator", "controller": "Animators/Missions/RewardPanel"}], [
            node("Coin", [rect((110, 110), (-110, 0)), image("UI/hud_coin", raycast=False)]),
            node("Amount", [rect((240, 110), (80, 0)), text("+0", 72, GOLD, "MiddleLeft", True)], oid="coinAmount"),
        ], oid="coinPanel"),
        node("GearReward", [rect((420, 150), (0, 40)), {"type": "Animator", "controller": "Animators/Missions/RewardPanel"}], [
            node("Chest", [rect((140, 140)), image("Missions/Icons/Chest", raycast=False)]),
        ], oid="gearPanel", active=False),
        node("Lock", [rect((700, 110), (0, -110))], [
            node("LockIcon", [rect((90, 90), (-280, 0)), image("UI/lock_button", raycast=False)]),
            label("Text", "ui_missions_locked", 34, rect((520, 100), (40, 0)), SOFT),
        ], oid="lock"),
        button("Claim", "UI/button", (460, 120), (0, -110), "ui_claim", 50, oid="claim",
               calls=[{"target": {"ref": "qmc"}, "method": "ClaimRewardsButtonClicked"}]),
        label("Claimed", "ui_missions_claimed", 40, rect((700, 100), (0, -110)), [0.5, 1, 0.5, 1], bold=True,
              oid="claimed"),
    ])
    header = [
        label("Title", "ui_missions", 84, rect((900, 110), (0, 800)), GOLD, bold=True),
        node("Difficulty", [rect((900, 60), (0, 715)), text("", 40, SOFT)], oid="difficulty"),
        node("Level", [rect((900, 60), (0, 660)), text("", 40, WHITE, bold=True)], oid="level"),
        button("Close", "UI/button_blue", (130, 130), (-90, -90), anchor=(1, 1), oid="close",
               calls=[{"target": {"ref": "qmc"}, "method": "HideMissionUI"}], back_priority=30,
               children=[node("X", [stretch(), text("X", 64, WHITE, bold=True, rich=False)])]),
    ]
    gear_items = node("GearItems", [rect((960, 300), (0, -505)), {"type": "HorizontalLayoutGroup", "spacing": 20,
                                                                 "childAlignment": "MiddleCenter"}], oid="gearItems")
    anim_root = node("ClaimAnimation", [stretch(), {"type": "Animator", "controller": "Animators/Missions/Claim",
                                                     "unscaledTime": True},
                                        {"type": "MissionsUIAnimationController", "anim": {"ref": "claimAnim"},
                                         "gearRewardParent": {"ref": "gearItems"}}],
                     [node("Flash", [rect((600, 600), (0, -470)), image("UI/hud_coin", [1, 1, 1, 0], raycast=False)]),
                      gear_items], oid="claimAnim")
    blocker = node("InputBlocker", [stretch(), image(color=[0, 0, 0, 0.01])], oid="blocker", active=False)
    return node("MissionScreen", [stretch(), image(color=SHADE)],
                header + slots + [reward, anim_root, blocker], oid="missionScreen")


def timer():
    return node("MissionTimer", [rect((480, 96), (0, -370), (0.5, 1)), {
        "type": "MissionTimer", "timerUI": {"ref": "timerUI"}, "timerIcon": {"ref": "timerIcon"},
        "timerBar": {"ref": "timerBar"}, "timerCounter": {"ref": "timerCount"}}], [
        node("TimerUI", [stretch()], [
            node("Back", [rect((370, 44), (60, 0), (0, 0.5), (0, 0.5)), image("UI/panel", INK, sliced=True, raycast=False)]),
            node("Bar", [rect((350, 30), (70, 0), (0, 0.5), (0, 0.5)), image("UI/button", GOLD, sliced=True, raycast=False)],
                 oid="timerBar"),
            node("Icon", [rect((84, 84), (42, 0), (0, 0.5)), image(raycast=False)], oid="timerIcon"),
            node("Count", [rect((80, 60), (-20, 0), (1, 0.5)), text("", 40, WHITE, bold=True)], oid="timerCount"),
        ], oid="timerUI", active=False)])


def pause_cards():
    return node("PauseMissions", [rect((1000, 980), (0, 0)), image("UI/panel", [0.16, 0.2, 0.32, 0.95], sliced=True)], [
        label("Title", "ui_missions", 56, rect((800, 80), (0, 425)), GOLD, bold=True),
        node("Cards", [rect((960, 560), (0, -45))], oid="pauseCards"),
    ], oid="pausePanel", active=False)


def complete_popup():
    """A banner that drops in under the score when play completes a mission, one at a time."""
    return node("MissionCompletePopup", [
        rect((780, 150), (0, -540), (0.5, 1)),
        {"type": "Animator", "controller": "Animators/Missions/Popup", "unscaledTime": True},
        {"type": "PopupAnimationManager", "anim": {"ref": "popup"}, "sfx": "Audio/SFX/EquipSucceed",
         "popupImages": [{"ref": "popupIcon"}]},
    ], [
        node("Panel", [stretch(), image("UI/panel", [0.16, 0.2, 0.32, 0.97], sliced=True, raycast=False)], [
            node("Icon", [rect((116, 116), (-300, 0)), image(raycast=False)], oid="popupIcon"),
            label("Text", "ui_mission_complete_popup", 46, rect((580, 120), (60, 0)), GOLD, "MiddleLeft", bold=True),
        ], active=False),
    ], oid="popup")


def missions_canvas():
    canvas = node("MissionsCanvas", [
        {"type": "RectTransform"},
        {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
        {"type": "Canvas", "sortingOrder": 30},
        {"type": "QuorMissionController", "cardTemplate": "UI/Missions/MissionCard",
         "missionUICardParents": [{"ref": "slot0"}, {"ref": "slot1"}, {"ref": "slot2"}],
         "pauseUICardParent": {"ref": "pauseCards"}, "pauseScreen": {"ref": "pausePanel"},
         "missionScreen": {"ref": "missionScreen"},
         "rewardLockPanel": {"ref": "lock"}, "claimRewardButton": {"ref": "claim"},
         "claimedRewardText": {"ref": "claimed"}, "coinRewardPanel": {"ref": "coinPanel"},
         "coinRewardAnim": {"ref": "coinPanel"}, "coinRewardAmountText": {"ref": "coinAmount"},
         "gearRewardPanel": {"ref": "gearPanel"}, "gearRewardAnim": {"ref": "gearPanel"},
         "missionDifficultyText": {"ref": "difficulty"}, "missionLevelText": {"ref": "level"},
         "missionsUIAnim": {"ref": "claimAnim"}, "inputBlocker": {"ref": "blocker"},
         "missionTimer": {"ref": "timer"}, "missionsButton": {"ref": "missionsButton"},
         "missionCompletePopupManager": {"ref": "popup"}},
    ], [
        button("MissionsButton", "UI/button", (420, 130), (0, 160), "ui_missions", 48, oid="missionsButton",
               anchor=(0.5, 0), calls=[{"target": {"ref": "qmc"}, "method": "MissionButtonClicked"}],
               children=[node("Reward", [rect((70, 70), (-20, -20), (1, 1)), image("UI/hud_coin", raycast=False)],
                              oid="rewardMark", active=False)]),
        mission_screen(),
        pause_cards(),
        dict(timer(), id="timer"),
        complete_popup(),
    ], oid="qmc")
    canvas["children"][0]["components"] += [
        {"type": "Animator", "controller": "Animators/Missions/MissionsButton", "unscaledTime": True},
        {"type": "MissionsButton", "missionController": {"ref": "qmc"}, "anim": {"ref": "missionsButton"}},
        {"type": "MissionRewardAvailableIndicator", "missionController": {"ref": "qmc"}, "indicator": {"ref": "rewardMark"}},
    ]
    canvas["children"][1]["active"] = False
    return {"objects": [canvas]}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    write("assets/UI/Missions/MissionCard.json", mission_card())
    write("assets/UI/Missions/PauseMissionCard.json", pause_mission_card())
    write("assets/UI/Missions/MissionsCanvas.json", missions_canvas())
