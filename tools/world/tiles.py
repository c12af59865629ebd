"""The tile-grid language shared by the endless chunks (make_chunks.py) and the levels
(make_levels.py): a grid is 8 columns wide (the shaft, x -4..4) and one row per world unit, top
row first.
  W wall (clung to, blocks the corner probe)   B block (landed on)   C ceiling (hung from)
  ^ spikes on the block below   > < spikes on the face of the wall to the left / right   . empty
  e plain enemy   a armed enemy (parries, turns)   r ranged enemy (standing on the block below)
  o coin marker   * powerup marker
Runs of the same solid tile share one collider (walls vertically, the rest horizontally) and
show one sprite per cell, so the art keeps its proportions."""

TILES = {
    "W": {"tag": "Wall", "sprite": "wall", "vertical": True},
    "B": {"tag": "Ground", "sprite": "block", "vertical": False},
    "C": {"tag": "Ceiling", "sprite": "ceiling", "vertical": False},
    "^": {"tag": "Spikes", "sprite": "spikes", "vertical": False, "trigger": True},
    ">": {"tag": "Spikes", "sprite": "spikes", "vertical": True, "trigger": True, "face": -1},
    "<": {"tag": "Spikes", "sprite": "spikes", "vertical": True, "trigger": True, "face": 1},
}

# Enemy spawner markers: (EnemySpawner.EnemyType, how far below the cell centre the marker sits).
# A ranged enemy is lifted one unit by its spawner, so its marker is one unit lower.
ENEMY_MARKERS = {"e": (0, 0.0), "a": (1, 0.0), "r": (2, 1.0)}


def pickup_markers(coin_chance, powerup_chance):
    """The coin and powerup markers, with the coin's chance class and the powerup's percent."""
    return {
        "o": {"name": "CoinMarker",
              "component": {"type": "CoinSpawner", "coin": "Collectables/Coin", "coinSpawnChance": coin_chance}},
        "*": {"name": "PowerupMarker",
              "component": {"type": "PowerupSpawner", "spawnedPowerup": 3, "objectSpawnChance": powerup_chance,
                            "duration": 20}},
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
    """A cell's centre relative to the grid's vertical centre."""
    return col - 3.5, (rows / 2 - 0.5) - row


def solid_children(grid, art="World/"):
    """The blocks, walls, ceilings and spikes of a grid, their sprites taken from the `art` folder."""
    rows = len(grid)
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
            rotation = [0, 0, 0]
            if "face" in tile:
                # Spikes on a wall's face fill the half of their cell next to the wall.
                cx += 0.25 * tile["face"]
                size = [0.5, size[1] - 0.1]
                rotation = [0, 0, 90 * tile["face"]]
            elif trigger:
                # Spikes stand on the block below: the lower half of their cell.
                cy -= 0.25
                size = [size[0] - 0.1, 0.5]
            collider = {"type": "BoxCollider2D", "size": size}
            if trigger:
                collider["isTrigger"] = True
            children.append({
                "name": tile["tag"], "tag": tile["tag"], "position": [cx, cy, 0],
                "components": [collider],
                "children": [dict({"name": "tile", "position": [dx, dy, 0]},
                                  **({"rotation": rotation} if any(rotation) else {}),
                                  components=[{"type": "SpriteRenderer", "sprite": art + tile["sprite"],
                                               "sortingOrder": 1}]) for dx, dy in cells],
            })
    return children


def enemy_children(grid, kinds=None):
    """Enemy spawners at the enemy markers; `kinds` gives a marker another EnemySpawner.EnemyType
    (the Wastelands' own guards)."""
    rows = len(grid)
    children = []
    for row, line in enumerate(grid):
        for col, char in enumerate(line):
            if char not in ENEMY_MARKERS:
                continue
            kind, drop = ENEMY_MARKERS[char]
            kind = (kinds or {}).get(char, kind)
            x, y = cell_centre(col, row, rows)
            # A ranged enemy in the right half faces the shaft's middle.
            spawner = {"type": "EnemySpawner", "spawnedEnemy": kind, "attackerChangeDirection": True,
                       "changeDirectionTime": 3.0, "faceLeftIfRangedEnemy": x > 0}
            children.append({"name": "EnemySpawner", "position": [x, y - drop, 0], "components": [spawner]})
    return children


def marker_children(grid, markers):
    rows = len(grid)
    children = []
    for r, line in enumerate(grid):
        for c, char in enumerate(line):
            if char in markers:
                x, y = cell_centre(c, r, rows)
                marker = markers[char]
                children.append({"name": marker["name"], "position": [x, y, 0], "components": [marker["component"]]})
    return children
