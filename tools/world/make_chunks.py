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


def build(name, difficulty, weighting, grid):
    rows = len(grid)
    assert all(len(line) == 8 for line in grid), name
    children = solid_children(grid) + enemy_children(grid) + marker_children(grid, MARKERS)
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
