#!/usr/bin/env python3
"""Builds the endless chunk templates (assets/Chunks/*.json) from the tile grids below.

A grid is 8 columns wide (the shaft, x -4..4) and one row per world unit, top row first:
  W wall (clung to, blocks the corner probe)   B block (landed on)   C ceiling (hung from)
  ^ spikes on the block below / < > spikes on a wall's face   . empty
  e plain enemy   a armed enemy (parries, turns)   r ranged enemy (standing on the block below)
  o coin marker (common)   * powerup marker (a random powerup, sometimes)
The tile language is tools/world/tiles.py's; from MEDIUM up, MOVING_CHUNKS adds chunks with the
moving hazards of tools/world/hazards.py. Harder chunks have narrower gaps, more spikes, fewer safe
blocks and fewer coins."""
import json
import os

import hazards
from tiles import enemy_children, marker_children, pickup_markers, solid_children

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "Chunks")

# In the shaft a coin marker holds a coin commonly; a powerup marker sometimes.
MARKERS = pickup_markers(coin_chance=1, powerup_chance=35)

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

# The shaft's moving hazards, from MEDIUM up: glyphs of tools/world/hazards.py with their settings.
MOVING_CHUNKS = {
    "MEDIUM": [
        ("NORMAL", [
            "W......W", "W.....oW", "W....BBW", "W......W", "W..M...W", "W......W",
            "Wo.....W", "WBB....W", "W......W", "W...M..W", "W......W", "W.....*W"],
         {"M": ("block", {"speed": "0.03"})}),
        ("NORMAL", [
            "W......W", "W.o....W", "WBB....W", "W......W", "W1s...2W", "W......W",
            "W.....oW", "W....BBW", "W......W", "W......W", "W*.....W", "W......W"],
         {"s": ("saw", {"nodes": "12", "pingpong": "yes", "speed": "1.5"})}),
    ],
    "HARD": [
        ("NORMAL", [
            "W......W", "W..CC..W", "W...p..W", "W......W", "W......W", "Wo....oW",
            "WBB..BBW", "W......W", "W......W", "W..^^..W", "W..BB.*W", "W......W"],
         {"p": ("pendulum", {"length": "2.5", "speed": "1.6", "max": "60"})}),
        ("NORMAL", [
            "W......W", "WK.....W", "W......W", "W.....oW", "W....BBW", "W......W",
            "W.....JW", "W......W", "Wo.....W", "WBB....W", "W......W", "W....*.W"],
         {"K": ("crusher", {"dx": "4", "forward": "0.4", "back": "1.5"}),
          "J": ("crusher", {"dx": "-4", "forward": "0.4", "back": "1.5", "delay": "0.8"})}),
    ],
    "EXTREME": [
        ("NORMAL", [
            "W......W", "W.....rW", "W....BBW", "W......W", "W......W", "W..S...W",
            "W......W", "W......W", "Wo.....W", "WBB....W", "W......W", "W....*.W"],
         {"S": ("spinner", {"length": "3", "speed": "1.3"})}),
        ("NORMAL", [
            "W......W", "W.o....W", "WBB....W", "W......W", "W3t...4W", "W......W",
            "W......W", "W....o.W", "W...BBBW", "W......W", "W.L....W", "W.B...*W"],
         {"t": ("saw", {"nodes": "34", "pingpong": "yes", "speed": "2"}),
          "L": ("launcher", {"dir": "up", "speed": "0.08", "interval": "2.5"})}),
    ],
    "INSANE": [
        ("NORMAL", [
            "W......W", "WK.....W", "W......W", "W..CC..W", "W...p..W", "W......W",
            "W......W", "W.....JW", "W......W", "Wo^....W", "WBB...*W", "W......W"],
         {"K": ("crusher", {"dx": "4", "forward": "0.35", "back": "1.3"}),
          "J": ("crusher", {"dx": "-4", "forward": "0.35", "back": "1.3", "delay": "0.7"}),
          "p": ("pendulum", {"length": "2", "speed": "1.8", "max": "60"})}),
        ("NORMAL", [
            "W......W", "W1s...2W", "W......W", "W....o.W", "W...BBBW", "W......W",
            "W..T...W", "W......W", "W......W", "Wa....*W", "WBB....W", "W......W"],
         {"s": ("saw", {"nodes": "12", "pingpong": "yes", "speed": "2"}),
          "T": ("spinner", {"length": "3", "speed": "1.4", "dir": "ccw"})}),
    ],
}


class ChunkSource:
    """A chunk's grid and moving hazards, in the form the hazard builders read."""

    def __init__(self, name, grid, moving):
        self.path, self.grid, self.hazards = name, grid, moving

    def find(self, glyph):
        for r, line in enumerate(self.grid):
            if glyph in line:
                return line.index(glyph), r
        return None


def build(name, difficulty, weighting, grid, moving=None):
    rows = len(grid)
    assert all(len(line) == 8 for line in grid), name
    children = solid_children(grid) + enemy_children(grid) + marker_children(grid, MARKERS)
    if moving:
        children += hazards.children(ChunkSource(name, grid, moving), {})
    return {"objects": [{"name": name, "components": [
        {"type": "Chunk", "height": float(rows), "weighting": weighting, "difficulty": difficulty}],
        "children": children}]}


def main():
    os.makedirs(OUT, exist_ok=True)
    paths = []
    for difficulty, chunks in CHUNKS.items():
        for i, (weighting, grid, *moving) in enumerate(chunks + MOVING_CHUNKS.get(difficulty, [])):
            name = f"{difficulty.capitalize()}_{i}"
            with open(os.path.join(OUT, name + ".json"), "w") as f:
                json.dump(build(name, difficulty, weighting, grid, moving[0] if moving else None), f, indent=1)
                f.write("\n")
            paths.append("Chunks/" + name)
    print("\n".join(paths))


if __name__ == "__main__":
    main()
