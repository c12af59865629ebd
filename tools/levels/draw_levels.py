#!/usr/bin/env python3
"""Draws every level whole, as one tall picture, and a contact sheet per level set, into
docs/levels/ (Classic.png, Wastelands.png and one picture per level under Classic/, Wastelands/).

It reads the level scenes that make_levels.py wrote and places each sprite they show, with what
the markers will bring at run time (coins, powerups, enemies, the ninja at its spawn point), in
an SVG that rsvg-convert rasterizes. Moving hazards are drawn where they start, their saw paths
as dotted lines.
    tools/levels/draw_levels.py [Classic|Wastelands ...]"""
import base64
import functools
import json
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
DOCS = os.path.join(ROOT, "docs", "levels")
sys.path.insert(0, HERE)
from make_levels import SETS  # noqa: E402

PX = 32  # picture pixels per world unit
SKY = {"Classic": ("#1a1f4b", "#e0876a"), "Wastelands": ("#3b1a2a", "#f0a45a")}
# What a marker will hold in the game, drawn in its place.
ENEMY_ART = {0: "Enemies/Art/enemy_idle_0", 1: "Enemies/Art/attacker_idle_0", 2: "Enemies/Art/ranged_body_0",
             1001: "Enemies/Art/wasteland_attacker_idle_0", 1002: "Enemies/Art/wasteland_ranged_body_0"}
COIN_ART = "Collectables/coin_0"
POWERUP_ART = "Collectables/triple_jump_powerup"
PLAYER_ART = "Customization/Skins/Previews/quor"


def sprite_info(path):
    """(png file, width and height in world units, pivot) of a sprite path."""
    png = os.path.join(ASSETS, path + ".png")
    settings = {}
    if os.path.exists(os.path.join(ASSETS, path + ".json")):
        with open(os.path.join(ASSETS, path + ".json")) as f:
            settings = json.load(f)
    ppu = settings.get("pixelsPerUnit", 100)
    if "Previews" in path:
        ppu = 80
    with open(png, "rb") as f:
        head = f.read(24)
    w, h = int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
    return png, w / ppu, h / ppu, settings.get("pivot", [0.5, 0.5])


@functools.lru_cache(maxsize=None)
def data_uri(png):
    """The picture inlined: rsvg-convert reads no files outside the drawing's own folder."""
    with open(png, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")


class Matrix:
    """A 2D affine transform: world = M * local."""

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, e=0.0, f=0.0):
        self.a, self.b, self.c, self.d, self.e, self.f = a, b, c, d, e, f

    def then(self, other):
        """This transform applied after `other`'s local one: self * other."""
        return Matrix(self.a * other.a + self.c * other.b, self.b * other.a + self.d * other.b,
                      self.a * other.c + self.c * other.d, self.b * other.c + self.d * other.d,
                      self.a * other.e + self.c * other.f + self.e, self.b * other.e + self.d * other.f + self.f)

    def point(self, x, y):
        return self.a * x + self.c * y + self.e, self.b * x + self.d * y + self.f


def local_matrix(obj):
    x, y = (obj.get("position") or [0, 0, 0])[:2]
    angle = math.radians((obj.get("rotation") or [0, 0, 0])[2])
    sx, sy = (obj.get("scale") or [1, 1, 1])[:2]
    c, s = math.cos(angle), math.sin(angle)
    return Matrix(c * sx, s * sx, -s * sy, c * sy, x, y)


def walk(obj, parent, out):
    m = parent.then(local_matrix(obj))
    for comp in obj.get("components", []):
        kind = comp.get("type")
        if kind == "SpriteRenderer" and comp.get("sprite"):
            out.append(("sprite", comp["sprite"], m, comp.get("sortingOrder", 0), comp.get("color")))
        elif kind == "EnemySpawner":
            lift = 1.0 if comp.get("spawnedEnemy", 0) in (2, 1002) else 0.0
            out.append(("sprite", ENEMY_ART.get(comp.get("spawnedEnemy", 0), ENEMY_ART[0]),
                        m.then(Matrix(e=0, f=lift + 0.25)), 6, None))
        elif kind == "CoinSpawner":
            out.append(("sprite", COIN_ART, m, 5, None))
        elif kind == "PowerupSpawner":
            out.append(("sprite", POWERUP_ART, m, 5, None))
    if obj.get("tag") == "PlayerSpawnPoint":
        out.append(("sprite", PLAYER_ART, m.then(Matrix(e=0, f=0.45)), 7, None))
    if obj.get("name") == "SawPath":
        nodes = [m.then(local_matrix(c)).point(0, 0) for c in obj.get("children", []) if c.get("tag") == "SawBladePathNode"]
        blade = next((c for c in obj.get("children", []) if c.get("tag") == "Saw"), {})
        loop = not any(comp.get("isPingPong") for comp in blade.get("components", []))
        out.append(("path", nodes + nodes[:1] if loop and len(nodes) > 2 else nodes, m, 0, None))
    for child in obj.get("children", []):
        walk(child, m, out)


def level_svg(scene_path, set_name):
    with open(scene_path) as f:
        scene = json.load(f)
    items = []
    for obj in scene["objects"]:
        if obj.get("name") in ("LevelController", "CameraStop", "Backdrop"):
            continue
        walk(obj, Matrix(), items)
    level = next(o for o in scene["objects"] if o["name"] == "Level")
    height = 2 * level["position"][1]
    w, h = 8 * PX, int(height * PX)
    top, bottom = SKY[set_name]
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}">',
             f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
             f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>',
             f'<rect width="{w}" height="{h}" fill="url(#sky)"/>']

    def to_px(x, y):
        return (x + 4) * PX, (height - y) * PX

    for kind, nodes, _, _, _ in items:
        if kind != "path":
            continue
        points = [to_px(x, y) for x, y in nodes]
        for (x1, y1), (x2, y2) in zip(points, points[1:]):
            parts.append(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="#cbd5e0" '
                     'stroke-width="2" stroke-dasharray="4 4" opacity="0.7"/>')
    for kind, sprite, m, order, color in sorted((i for i in items if i[0] == "sprite"), key=lambda i: i[3]):
        png, sw, sh, pivot = sprite_info(sprite)
        # The sprite's own frame: pivot at the origin, y up; the picture's y runs down.
        x0, y0 = -pivot[0] * sw, -pivot[1] * sh
        ox, oy = to_px(*m.point(0, 0))
        a, b, c, d = m.a, -m.b, -m.c, m.d
        opacity = f' opacity="{color[3]}"' if color and len(color) > 3 else ""
        parts.append(f'<image xlink:href="{data_uri(png)}" x="{x0 * PX:.2f}" y="{-(y0 + sh) * PX:.2f}" width="{sw * PX:.2f}" '
                     f'height="{sh * PX:.2f}" preserveAspectRatio="none"{opacity} '
                     f'transform="matrix({a:.4f} {b:.4f} {c:.4f} {d:.4f} {ox:.2f} {oy:.2f})"/>')
    parts.append("</svg>")
    return "\n".join(parts), w, h


def rasterize(svg_text, out_png, width=None):
    svg = out_png[:-4] + ".svg"
    with open(svg, "w") as f:
        f.write(svg_text)
    command = ["rsvg-convert", "--unlimited", svg, "-o", out_png]
    if width:
        command[1:1] = ["-w", str(width)]
    subprocess.run(command, check=True)
    os.remove(svg)


def contact_sheet(set_name, pictures):
    """Every level of the set side by side, bottom-aligned, each with its number."""
    columns = 10
    scale = 0.5
    cell_w = 8 * PX * scale + 16
    tallest = max(h for _, _, h in pictures) * scale
    rows = (len(pictures) + columns - 1) // columns
    w, h = int(columns * cell_w + 16), int(rows * (tallest + 48) + 16)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}">',
             f'<rect width="{w}" height="{h}" fill="#14161f"/>']
    for i, (number, png, ph) in enumerate(pictures):
        col, row = i % columns, i // columns
        x = 16 + col * cell_w
        base = 16 + row * (tallest + 48) + tallest
        parts.append(f'<image xlink:href="{data_uri(png)}" x="{x:.1f}" y="{base - ph * scale:.1f}" width="{8 * PX * scale:.1f}" '
                     f'height="{ph * scale:.1f}"/>')
        parts.append(f'<text x="{x + 4 * PX * scale:.1f}" y="{base + 30:.1f}" font-family="DejaVu Sans" font-size="22" '
                     f'font-weight="bold" fill="#f7fafc" text-anchor="middle">{number}</text>')
    parts.append("</svg>")
    rasterize("\n".join(parts), os.path.join(DOCS, set_name + ".png"))


def main():
    only = set(sys.argv[1:])
    for set_name, info in SETS.items():
        if only and set_name not in only:
            continue
        folder = os.path.join(DOCS, set_name)
        os.makedirs(folder, exist_ok=True)
        pictures = []
        for number in range(1, info["count"] + 1):
            scene = os.path.join(ASSETS, "Scenes", f"{info['prefix']}Level{number}.json")
            if not os.path.exists(scene):
                continue
            svg, w, h = level_svg(scene, set_name)
            png = os.path.join(folder, f"Level{number}.png")
            rasterize(svg, png)
            pictures.append((number, png, h))
        if pictures:
            contact_sheet(set_name, pictures)
            print(f"docs/levels/{set_name}.png: {len(pictures)} levels")


if __name__ == "__main__":
    main()
