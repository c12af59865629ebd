#!/usr/bin/env python3
"""Builds the endless chunk templates (assets/Chunks/*.json) from the tile grids below.

A grid is 8 columns wide (the shaft, x -4..4) and one row per world unit, top row first:
  W wall (clung to, blocks the corner probe)   B block (landed on)   C ceiling (hung from)
  ^ spikes on the block below / < > spikes on a wall's face   . empty
  e plain enemy   a armed enemy (parries, turns)   r ranged enemy (standing on the block below)
Runs of the same solid tile share one collider (walls vertically, the rest horizontally) and
show one sprite per cell, so the art keeps its proportions. Harder chunks have narrower gaps,
more spikes and fewer safe blocks."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "Chunks")

TILES = {
    "W": {"tag": "Wall", "sprite": "World/wall", "vertical": True},
    "B": {"tag": "Ground", "sprite": "World/block", "vertical": False},
    "C": {"tag": "Ceiling", "sprite": "World/ceiling", "vertical": False},
    "^": {"tag": "Spikes", "sprite": "World/spikes", "vertical": False, "trigger": True},
}

# Enemy spawner markers: (EnemySpawner.EnemyType, how far below the cell centre the marker sits).
# A ranged enemy is lifted one unit by its spawner, so its marker is one unit lower.
ENEMY_MARKERS = {"e": (0, 0.0), "a": (1, 0.0), "r": (2, 1.0)}

CHUNKS = {
    "START": [
        ("HIGH", [
            "W......W", "W......W", "W......W", "W..BB..W", "W......W", "W......W",
            "W......W", "WB....BW", "W......W", "W......W", "W......W", "WBBBBBBW"]),
        ("NORMAL", [
            "W......W", "W......W", "WBB....W", "W......W", "W......W", "W....BBW",
            "W......W", "W......W", "W..BB..W", "W......W", "W......W", "WBBBBBBW"]),
        ("NORMAL", [
            "W......W", "W...B..W", "W......W", "W......W", "WB.....W", "W......W",
            "W......W", "W....B.W", "W......W", "W......W", "W......W", "WBBBBBBW"]),
        ("LOW", [
            "W......W", "W......W", "W.BBBB.W", "W......W", "W......W", "W......W",
            "W......W", "W......W", "WBB..BBW", "W......W", "W......W", "WBBBBBBW"]),
    ],
    "EASY": [
        ("NORMAL", [
            "W......W", "W..e...W", "W..BB..W", "W......W", "W......W", "WBB....W",
            "W......W", "W......W", "W....BBW", "W......W", "W......W", "W......W"]),
        ("NORMAL", [
            "W......W", "W.B....W", "W......W", "W......W", "W....B.W", "W......W",
            "W......W", "W..CC..W", "W......W", "W......W", "WB.....W", "W......W"]),
        ("HIGH", [
            "W......W", "W......W", "W.e....W", "W.BBB..W", "W......W", "W......W",
            "W......W", "W......W", "W...BB.W", "W......W", "W......W", "W......W"]),
        ("NORMAL", [
            "W......W", "W......W", "WBB..BBW", "W......W", "W......W", "W......W",
            "W..^^..W", "W..BB..W", "W......W", "W......W", "W......W", "W......W"]),
    ],
    "MEDIUM": [
        ("NORMAL", [
            "W......W", "W....^.W", "W....B.W", "W......W", "We.....W", "WB.....W",
            "W......W", "W......W", "W...^^.W", "W...BB.W", "W......W", "W......W"]),
        ("NORMAL", [
            "W......W", "W......W", "W.CCCC.W", "W......W", "W......W", "W^....^W",
            "WB....BW", "W......W", "W..a...W", "W..BB..W", "W......W", "W......W"]),
        ("NORMAL", [
            "W......W", "WW.....W", "WW.....W", "W......W", "W.....WW", "W.....WW",
            "W......W", "W..r^..W", "W..BB..W", "W......W", "W......W", "W......W"]),
        ("LOW", [
            "W......W", "W......W", "W^^....W", "WBB....W", "W......W", "W......W",
            "W....^^W", "W....BBW", "W......W", "W..e...W", "W..B...W", "W......W"]),
    ],
    "HARD": [
        ("NORMAL", [
            "W......W", "WW....WW", "WW....WW", "W......W", "W..a^..W", "W..BB..W",
            "W......W", "Wr.....W", "WB.....W", "W......W", "W....^^W", "W....BBW"]),
        ("NORMAL", [
            "W......W", "W.CCC..W", "W......W", "W......W", "WW...a.W", "WW...B.W",
            "W......W", "W......W", "W.^^...W", "W.BB...W", "W......W", "W......W"]),
        ("NORMAL", [
            "WW.....W", "WW.....W", "WW.....W", "W......W", "W....WWW", "W....WWW",
            "W......W", "W..r^^.W", "W..BBB.W", "W......W", "W......W", "W......W"]),
        ("LOW", [
            "W......W", "W^^^^..W", "WBBBB..W", "W......W", "W......W", "W..^^^^W",
            "W..BBBBW", "W......W", "W......W", "W...a..W", "W...B..W", "W......W"]),
    ],
    "EXTREME": [
        ("NORMAL", [
            "WW....WW", "WW....WW", "W......W", "W.a^^..W", "W.BBB..W", "W......W",
            "WWW...WW", "WWW...WW", "W......W", "W...r^^W", "W...BBBW", "W......W"]),
        ("NORMAL", [
            "W......W", "W.CCCC.W", "W......W", "WW.....W", "WW..r^.W", "WW..BB.W",
            "W......W", "W.....WW", "Wa^...WW", "WBB....W", "W......W", "W......W"]),
        ("NORMAL", [
            "WWW....W", "WWW....W", "W......W", "W....WWW", "W....WWW", "W......W",
            "W..a^..W", "W..BB..W", "WWW....W", "WWW....W", "W......W", "W......W"]),
        ("LOW", [
            "W......W", "Wr^^^^.W", "WBBBBB.W", "W......W", "W......W", "W.^^^^^W",
            "W.BBBBBW", "W......W", "W......W", "W..^...W", "W..B...W", "W......W"]),
    ],
    "INSANE": [
        ("NORMAL", [
            "WWW..WWW", "WWW..WWW", "W......W", "W..a^..W", "W..BB..W", "WW....WW",
            "WW....WW", "W......W", "Wa^..^^W", "WBB..BBW", "W......W", "W......W"]),
        ("NORMAL", [
            "WW....WW", "WW....WW", "W.r^^^.W", "W.BBBB.W", "W......W", "WWW...WW",
            "WWW...WW", "W......W", "W...a^^W", "W...BBBW", "WW.....W", "WW.....W"]),
        ("NORMAL", [
            "WWW...WW", "WWW...WW", "W......W", "WW...WWW", "WW...WWW", "W......W",
            "W.a^^^.W", "W.BBBB.W", "WWW...WW", "WWW...WW", "W......W", "W......W"]),
        ("LOW", [
            "W.CCCC.W", "W......W", "WW.r^.WW", "WW.BB.WW", "W......W", "Wa^..^^W",
            "WBB..BBW", "W......W", "WWW..WWW", "WWW..WWW", "W......W", "W......W"]),
    ],
}


def runs(grid, char, vertical):
    """Maximal straight runs of `char`: (col, row, length) with row 0 at the top."""
    rows, cols = len(grid), len(grid[0])
    seen = set()
    out = []
    for r in range(rows):
        for c in range(cols):
            if grid[r][c] != char or (c, r) in seen:
                continue
            n = 0
            while True:
                cc, rr = (c, r + n) if vertical else (c + n, r)
                if rr >= rows or cc >= cols or grid[rr][cc] != char:
                    break
                seen.add((cc, rr))
                n += 1
            out.append((c, r, n))
    return out


def cell_centre(col, row, rows):
    return col - 3.5, (rows / 2 - 0.5) - row


def build(name, difficulty, weighting, grid):
    rows = len(grid)
    assert all(len(line) == 8 for line in grid), name
    children = []
    for char, tile in TILES.items():
        for col, row, n in runs(grid, char, tile["vertical"]):
            trigger = tile.get("trigger", False)
            x0, y0 = cell_centre(col, row, rows)
            if tile["vertical"]:
                cx, cy, size = x0, y0 - (n - 1) / 2, [1, n]
                cells = [[0, (n - 1) / 2 - i] for i in range(n)]
            else:
                cx, cy, size = x0 + (n - 1) / 2, y0, [n, 1]
                cells = [[i - (n - 1) / 2, 0] for i in range(n)]
            if trigger:
                # Spikes stand on the block below: the lower half of their cell.
                cy -= 0.25
                size = [size[0] - 0.1, 0.5]
            collider = {"type": "BoxCollider2D", "size": size}
            if trigger:
                collider["isTrigger"] = True
            children.append({
                "name": tile["tag"], "tag": tile["tag"], "position": [cx, cy, 0],
                "components": [collider],
                "children": [{"name": "tile", "position": [dx, dy, 0],
                              "components": [{"type": "SpriteRenderer", "sprite": tile["sprite"],
                                              "sortingOrder": 1}]} for dx, dy in cells],
            })
    for row, line in enumerate(grid):
        for col, char in enumerate(line):
            if char not in ENEMY_MARKERS:
                continue
            kind, drop = ENEMY_MARKERS[char]
            x, y = cell_centre(col, row, rows)
            # A ranged enemy in the right half faces the shaft's middle.
            children.append({"name": "EnemySpawner", "position": [x, y - drop, 0],
                             "components": [{"type": "EnemySpawner", "spawnedEnemy": kind,
                                             "attackerChangeDirection": True, "changeDirectionTime": 3.0,
                                             "faceLeftIfRangedEnemy": x > 0}]})
    return {"objects": [{"name": name, "components": [
        {"type": "Chunk", "height": float(rows), "weighting": weighting, "difficulty": difficulty}],
        "children": children}]}


def main():
    os.makedirs(OUT, exist_ok=True)
    paths = []
    for difficulty, chunks in CHUNKS.items():
        for i, (weighting, grid) in enumerate(chunks):
            name = f"{difficulty.capitalize()}_{i}"
            with open(os.path.join(OUT, name + ".json"), "w") as f:
                json.dump(build(name, difficulty, weighting, grid), f, indent=1)
                f.write("\n")
            paths.append("Chunks/" + name)
    print("\n".join(paths))


if __name__ == "__main__":
    main()
