#!/usr/bin/env python3
"""Builds the endless chunk templates (assets/Chunks/*.json) from the tile grids below.

A grid is 8 columns wide (the shaft, x -4..4) and one row per world unit, top row first:
  W wall (clung to, blocks the corner probe)   B block (landed on)   C ceiling (hung from)
  ^ spikes on the block below / < > spikes on a wall's face   . empty
  e plain enemy   a armed enemy (parries, turns)   r ranged enemy (standing on the block below)
  o coin marker (common)   * powerup marker (a random powerup, sometimes)
Runs of the same solid tile share one collider (walls vertically, the rest horizontally) and
show one sprite per cell, so the art keeps its proportions. Harder chunks have narrower gaps,
more spikes, fewer safe blocks and fewer coins."""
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
# Spawn markers: an empty cell that may hold a pickup once the chunk is built.
MARKERS = {
    "o": {"name": "CoinMarker", "component": {"type": "CoinSpawner", "coin": "Collectables/Coin", "coinSpawnChance": 1}},
    "*": {"name": "PowerupMarker",
          "component": {"type": "PowerupSpawner", "spawnedPowerup": 3, "objectSpawnChance": 35, "duration": 20}},
}

CHUNKS = {
    "START": [
        ("HIGH", [
            "W......W", "W......W", "W.....oW", "W..BB..W", "W*.....W", "W......W",
            "W.....oW", "WB....BW", "W.....oW", "W......W", "Wo.....W", "WBBBBBBW"]),
        ("NORMAL", [
            "W......W", "W......W", "WBB...oW", "W......W", "Wo.....W", "W....BBW",
            "Wo.....W", "W......W", "Wo.BB..W", "W......W", "W.....*W", "WBBBBBBW"]),
        ("NORMAL", [
            "W......W", "Wo..B..W", "W......W", "Wo.....W", "WB.....W", "W......W",
            "W....o.W", "W....B.W", "W*.....W", "W......W", "W..o...W", "WBBBBBBW"]),
        ("LOW", [
            "W......W", "W....o.W", "W.BBBB.W", "W......W", "W.....oW", "W......W",
            "W......W", "W.o....W", "WBB..BBW", "W......W", "Wo.....W", "WBBBBBBW"]),
    ],
    "EASY": [
        ("NORMAL", [
            "W......W", "W..e..oW", "W..BB..W", "W.....oW", "W......W", "WBB....W",
            "W.....oW", "W......W", "W*...BBW", "W......W", "Wo.....W", "W......W"]),
        ("NORMAL", [
            "W......W", "W.B...oW", "W......W", "W......W", "W....B.W", "Wo.....W",
            "W......W", "W..CC.oW", "W......W", "Wo.....W", "WB.....W", "W.....*W"]),
        ("HIGH", [
            "W......W", "W......W", "W.e....W", "W.BBB..W", "W.....oW", "W......W",
            "W.....oW", "W......W", "W...BB.W", "W.....oW", "W......W", "W.....*W"]),
        ("NORMAL", [
            "W......W", "Wo.....W", "WBB..BBW", "Wo.....W", "W......W", "Wo.....W",
            "W..^^..W", "W..BB.*W", "W......W", "Wo.....W", "W......W", "W......W"]),
    ],
    "MEDIUM": [
        ("NORMAL", [
            "W......W", "W....^.W", "W....BoW", "W......W", "We.....W", "WB....oW",
            "W......W", "W......W", "W...^^.W", "W...BBoW", "W......W", "W.....*W"]),
        ("NORMAL", [
            "W......W", "W.....*W", "W.CCCC.W", "W......W", "Wo.....W", "W^....^W",
            "WB....BW", "W......W", "W..ao..W", "W..BB..W", "Wo.....W", "W......W"]),
        ("NORMAL", [
            "W......W", "WW....oW", "WW.....W", "W......W", "W*....WW", "W.....WW",
            "Wo.....W", "W..r^..W", "W..BB..W", "W.....oW", "W......W", "W......W"]),
        ("LOW", [
            "W......W", "W.....oW", "W^^....W", "WBB....W", "W......W", "W......W",
            "W....^^W", "W*...BBW", "W......W", "W..e...W", "W..B...W", "Wo.....W"]),
    ],
    "HARD": [
        ("NORMAL", [
            "W......W", "WW....WW", "WW....WW", "W*.....W", "W..a^..W", "Wo.BB..W",
            "W......W", "Wr.....W", "WB.....W", "W......W", "W....^^W", "Wo...BBW"]),
        ("NORMAL", [
            "W......W", "W.CCC..W", "W......W", "W*.....W", "WW...a.W", "WW...B.W",
            "Wo.....W", "W......W", "W.^^..oW", "W.BB...W", "W......W", "W......W"]),
        ("NORMAL", [
            "WW.....W", "WW.....W", "WW.....W", "W.....*W", "W....WWW", "W....WWW",
            "W......W", "Wo.r^^.W", "W..BBB.W", "W.....oW", "W......W", "W......W"]),
        ("LOW", [
            "W......W", "W^^^^..W", "WBBBB.oW", "W......W", "W......W", "W..^^^^W",
            "W*.BBBBW", "W......W", "W.....oW", "W...a..W", "W...B..W", "W......W"]),
    ],
    "EXTREME": [
        ("NORMAL", [
            "WW....WW", "WW....WW", "W......W", "W.a^^.oW", "W.BBB..W", "W......W",
            "WWW...WW", "WWW...WW", "W.....*W", "W...r^^W", "Wo..BBBW", "W......W"]),
        ("NORMAL", [
            "W......W", "W.CCCC.W", "W......W", "WW.....W", "WW..r^.W", "WW..BBoW",
            "W......W", "W.....WW", "Wa^...WW", "WBB...*W", "W......W", "W.....oW"]),
        ("NORMAL", [
            "WWW....W", "WWW....W", "W.....*W", "W....WWW", "W....WWW", "Wo.....W",
            "W..a^..W", "W..BB..W", "WWW....W", "WWW....W", "Wo.....W", "W......W"]),
        ("LOW", [
            "W......W", "Wr^^^^oW", "WBBBBB.W", "W......W", "W.....oW", "W.^^^^^W",
            "W.BBBBBW", "W......W", "W......W", "W..^...W", "W..B..*W", "W......W"]),
    ],
    "INSANE": [
        ("NORMAL", [
            "WWW..WWW", "WWW..WWW", "W......W", "W..a^..W", "W..BB.oW", "WW....WW",
            "WW....WW", "W......W", "Wa^..^^W", "WBB..BBW", "W......W", "W.....*W"]),
        ("NORMAL", [
            "WW....WW", "WW....WW", "W*r^^^.W", "W.BBBB.W", "W......W", "WWW...WW",
            "WWW...WW", "W......W", "W...a^^W", "Wo..BBBW", "WW.....W", "WW.....W"]),
        ("NORMAL", [
            "WWW...WW", "WWW...WW", "Wo.....W", "WW...WWW", "WW...WWW", "W......W",
            "W.a^^^.W", "W.BBBB.W", "WWW...WW", "WWW...WW", "W......W", "W*.....W"]),
        ("LOW", [
            "W.CCCC.W", "W*.....W", "WW.r^.WW", "WW.BB.WW", "W......W", "Wa^..^^W",
            "WBB..BBW", "W......W", "WWW..WWW", "WWW..WWW", "W......W", "W.....oW"]),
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
    for r, line in enumerate(grid):
        for c, char in enumerate(line):
            if char in MARKERS:
                x, y = cell_centre(c, r, rows)
                marker = MARKERS[char]
                children.append({"name": marker["name"], "position": [x, y, 0], "components": [marker["component"]]})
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
