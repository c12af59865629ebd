#!/usr/bin/env python3
"""Builds the level scenes (assets/Scenes/Level1.json ... WastelandsLevel20.json) from the level
sources beside this script: Classic/NN.level and Wastelands/NN.level.

A source is readable text. Lines before "grid:" are settings, '#' starts a comment:
  card: yes                      the level shows its instruction card ("level_N_description_text")
  hazard X: KIND key=value ...   glyph X of the grid is a moving hazard (kinds in
                                 tools/world/hazards.py)
After "grid:" come the rows, 8 columns wide, top row first, one row per world unit, in the tile
language of tools/world/tiles.py, plus
  P the player's spawn point (one)   G the goal (one)   1-9 path nodes of saw blades
The bottom row stands on y = 0, where the view starts; the view stops rising once the goal is
three units below its top."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "world"))

from tiles import cell_centre, enemy_children, marker_children, pickup_markers, solid_children  # noqa: E402
import hazards  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "assets", "Scenes")

# Half the height of a 9:16 view: the camera rig's centre sits this far below the view's top.
VIEW_HALF_HEIGHT = 7.11
# The view stops rising with the goal this far below its top edge, clear of the score display.
GOAL_BELOW_VIEW_TOP = 3.0
CAMERA_STOP_LAYER = 10

SETS = {
    "Classic": {"prefix": "", "count": 30, "art": "World/", "enemy_kinds": {},
                "goal": "World/Level/goal"},
    "Wastelands": {"prefix": "Wastelands", "count": 20, "art": "World/Wastelands/",
                   "enemy_kinds": {"a": 1001, "r": 1002}, "goal": "World/Wastelands/goal",
                   "backdrop": "World/Wastelands/backdrop"},
}

# Every coin of a level is there; a powerup marker holds one more often than in the endless shaft.
MARKERS = pickup_markers(coin_chance=0, powerup_chance=100)


class LevelSource:
    def __init__(self, path):
        self.path = path
        self.card = False
        self.hazards = {}
        self.grid = []
        in_grid = False
        with open(path) as f:
            for number, raw in enumerate(f, 1):
                line = raw.split("#", 1)[0].rstrip() if not in_grid else raw.rstrip("\n")
                if in_grid:
                    if line.strip():
                        self.grid.append(line.strip())
                    continue
                if not line.strip():
                    continue
                if line.strip() == "grid:":
                    in_grid = True
                elif line.startswith("card:"):
                    self.card = line.split(":", 1)[1].strip() == "yes"
                elif line.startswith("hazard "):
                    glyph, spec = line[len("hazard "):].split(":", 1)
                    words = spec.split()
                    params = dict(w.split("=", 1) for w in words[1:])
                    self.hazards[glyph.strip()] = (words[0], params)
                else:
                    raise SystemExit(f"{path}:{number}: unknown setting '{line}'")
        self.check()

    def check(self):
        if not self.grid:
            raise SystemExit(f"{self.path}: no grid")
        for i, line in enumerate(self.grid):
            if len(line) != 8:
                raise SystemExit(f"{self.path}: grid row {i + 1} is {len(line)} wide, not 8")
        for glyph in "PG":
            n = sum(line.count(glyph) for line in self.grid)
            if n != 1:
                raise SystemExit(f"{self.path}: {n} cells marked {glyph}, not one")

    def find(self, glyph):
        for r, line in enumerate(self.grid):
            c = line.find(glyph)
            if c >= 0:
                return c, r
        return None


def world_cell(col, row, rows):
    x, y = cell_centre(col, row, rows)
    return x, y + rows / 2


def build_level(source, set_info, number):
    grid = source.grid
    rows = len(grid)
    children = (solid_children(grid, set_info["art"]) + enemy_children(grid, set_info["enemy_kinds"]) +
                marker_children(grid, MARKERS) + hazards.children(source, set_info))
    sx, sy = world_cell(*source.find("P"), rows)
    gx, gy = world_cell(*source.find("G"), rows)
    objects = [
        {"name": "LevelController", "position": [0, 7.5, 0],
         "components": [{"type": "LevelController", "finishTarget": {"ref": "goal"},
                         "instructionCard": "UI/LevelInstructionCard" if source.card else ""}]},
        {"name": "Level", "position": [0, rows / 2, 0], "children": children},
        # The character stands on the block below its cell.
        {"name": "PlayerSpawnPoint", "tag": "PlayerSpawnPoint", "position": [sx, sy - 0.05, 0]},
        {"name": "Goal", "id": "goal", "tag": "Goal", "position": [gx, gy, 0],
         "components": [dict({"type": "BoxCollider2D", "size": [0.9, 1.2], "isTrigger": True},
                             **({"enabled": False} if hazards.shuts_goal(source) else {}))],
         "children": [{"name": "art", "position": [0, 0.25, 0], "components": [
             {"type": "SpriteRenderer", "sprite": set_info["goal"], "sortingOrder": 4}]}]},
        # The view stops rising once the goal is well in sight.
        {"name": "CameraStop", "tag": "Ceiling", "layer": CAMERA_STOP_LAYER,
         "position": [0, max(gy + GOAL_BELOW_VIEW_TOP - VIEW_HALF_HEIGHT, VIEW_HALF_HEIGHT + 0.5), 0],
         "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                        {"type": "BoxCollider2D", "size": [8, 0.2], "isTrigger": True}]},
    ]
    if "backdrop" in set_info:
        objects.append(hazards.backdrop(set_info["backdrop"]))
    # The audio manager lives with its scene: a level replaces the home scene, so it brings its own
    # (the level's music and every sound of the run play through it).
    objects.append({"template": "Audio/AudioManager"})
    # So do the missions: without them a level's falls, kills and launches counted for nothing and
    # the pause panel's cards were empty.
    objects.append({"template": "UI/Missions/MissionsCanvas"})
    return {"objects": objects}


def sources(set_name):
    folder = os.path.join(HERE, set_name)
    return sorted((int(f.split(".")[0]), os.path.join(folder, f)) for f in os.listdir(folder) if f.endswith(".level"))


def main():
    only = set(sys.argv[1:])
    for set_name, info in SETS.items():
        if only and set_name not in only:
            continue
        for number, path in sources(set_name):
            scene = build_level(LevelSource(path), info, number)
            name = f"{info['prefix']}Level{number}"
            with open(os.path.join(OUT, name + ".json"), "w") as f:
                json.dump(scene, f, indent=1)
                f.write("\n")
            print("Scenes/" + name)


if __name__ == "__main__":
    main()
