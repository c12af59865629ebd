#!/usr/bin/env python3
"""Writes the two monkey companions' templates and their animator.

  assets/MonkeyCompanions/MonkeyCollector, MonkeyAttacker   the rigs
  assets/Animators/MonkeyCompanions/Monkey                   idle, climb, cling and leap

A rig stands at the shaft's middle; its two wall points sit against the inner faces of the walls
(the shaft's walls are the outer columns of the 8-wide chunks, so their faces are 3 units out).
The monkey moves between the points; its body collider, tagged for its kind, is on only during a
leap, and its sensor reaches out for what it hunts. Run after changing a rig:

    tools/economy/make_monkeys.py
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")

WALL_X = 2.68  # a monkey's middle when it clings to a wall face at x = ±3
SFX = "MonkeyCompanions/SFX/"


def controller():
    frames = lambda *names: list(names)
    return {
        "parameters": [{"name": t, "type": "trigger"} for t in ("Idle", "Climb", "ClimbIdle", "Jump")]
                      + [{"name": "ClimbSpeed", "type": "float", "default": 1}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "fps": 3, "loop": True, "frames": frames("idle_0", "idle_1")},
            {"name": "ClimbIdle", "fps": 2, "loop": True, "frames": frames("climb_2", "idle_0"),
             "tracks": [{"property": "rotation", "keys": [{"time": 0, "value": 0}]}]},
            {"name": "Climb", "fps": 10, "loop": True, "speedParameter": "ClimbSpeed",
             "frames": frames("climb_0", "climb_1", "climb_2", "climb_1")},
            {"name": "Jump", "fps": 1, "loop": True, "frames": frames("jump_0"),
             "tracks": [{"property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": -25},
                                                           {"time": 0.5, "value": 0}]}]},
        ],
        "transitions": [{"from": "Any", "to": s, "conditions": [{"parameter": s, "mode": "if"}]}
                        for s in ("Idle", "Climb", "ClimbIdle", "Jump")],
    }


def monkey(name, kind, tag, hunts_radius, preferred_wall):
    art = f"MonkeyCompanions/Art/{name}"
    sounds = {
        "flavourSounds": [SFX + f"Chatter_{i}" for i in range(3)],
        "climbSounds": [SFX + "Climb"],
        "jumpSounds": [SFX + "Jump"],
        "landSounds": [SFX + "Land"],
        "actionSounds": [SFX + "Action"],
    }
    return {"objects": [{
        "name": name,
        "components": [
            {"type": "MonkeyCompanionController", "monkeyType": kind, "preferredWall": preferred_wall,
             "monkey": {"ref": "monkey"}, "monkeyAnim": {"ref": "monkey"}, "trigger": {"ref": "sensor"},
             "monkeyCollider": {"ref": "monkey"}, "pitchedAudioSource": {"ref": "pitched"},
             "unpitchedAudioSource": {"ref": "unpitched"}, "baseSoundPitch": 1.0 if kind == 1 else 0.85,
             "leftWallPoint": {"ref": "left"}, "rightWallPoint": {"ref": "right"}, **sounds},
        ],
        "children": [
            {"name": "LeftWallPoint", "id": "left", "position": [-WALL_X, 0, 0]},
            {"name": "RightWallPoint", "id": "right", "position": [WALL_X, 0, 0]},
            {"name": "PitchedVoice", "id": "pitched", "components": [{"type": "AudioSource", "volume": 0.7}]},
            {"name": "Sounds", "id": "unpitched", "components": [{"type": "AudioSource", "volume": 0.7}]},
            {"name": "Monkey", "id": "monkey", "tag": tag, "position": [WALL_X, 0, 0],
             "components": [
                 {"type": "SpriteRenderer", "sprite": f"{art}/idle_0", "sortingOrder": 9},
                 {"type": "Animator", "controller": "Animators/MonkeyCompanions/Monkey", "spriteSheet": art},
                 {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                 {"type": "CircleCollider2D", "radius": 0.32, "isTrigger": True},
             ],
             "children": [
                 {"name": "Sensor", "id": "sensor",
                  "components": [{"type": "CircleCollider2D", "radius": hunts_radius, "isTrigger": True},
                                 {"type": "MonkeyCompanionTrigger"}]},
             ]},
        ],
    }]}


def write(path, data):
    full = os.path.join(ASSETS, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("Animators/MonkeyCompanions/Monkey", controller())
    write("MonkeyCompanions/MonkeyCollector", monkey("MonkeyCollector", 1, "MonkeyCollector", 2.4, 2))
    write("MonkeyCompanions/MonkeyAttacker", monkey("MonkeyAttacker", 2, "MonkeyAttacker", 2.8, 1))


if __name__ == "__main__":
    main()
