#!/usr/bin/env python3
"""Draws the enemies (plain, armed, ranged, in the shaft's and the wastelands' colours), their
blades, guns, bullets and the death puff as SVG and rasterizes them with rsvg-convert into
assets/Enemies/Art. Run from anywhere; it rewrites the files."""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "Enemies", "Art")
PPU = 64  # one unit is 64 pixels

PALETTES = {
    "": {"robe": "#8b1e2d", "trim": "#e2b23c", "skin": "#f0c9a0", "band": "#1a1a22"},
    "wasteland_": {"robe": "#6b5a2e", "trim": "#c2703d", "skin": "#d9b48a", "band": "#3b2a1a"},
}


def body(p, bob=0, arms=""):
    y = bob
    return f"""
  <ellipse cx="32" cy="60" rx="16" ry="3" fill="#000" opacity="0.3"/>
  <path d="M16 {58 + y} Q14 {34 + y} 32 {30 + y} Q50 {34 + y} 48 {58 + y} Z" fill="{p['robe']}" stroke="#2a0a10" stroke-width="2"/>
  <rect x="17" y="{44 + y}" width="30" height="4" fill="{p['trim']}"/>
  <circle cx="32" cy="{20 + y}" r="12" fill="{p['skin']}" stroke="#3a2a1a" stroke-width="2"/>
  <path d="M20 {16 + y} H44 V{22 + y} H20 Z" fill="{p['band']}"/>
  <rect x="35" y="{17 + y}" width="5" height="3" fill="#fff"/><rect x="37" y="{17 + y}" width="2" height="3" fill="#000"/>
  {arms}"""


def sprites(prefix, p):
    blade_up = '<path d="M44 40 L56 8 L59 10 L48 42 Z" fill="#dfe6ee" stroke="#59606e" stroke-width="1.5"/><rect x="42" y="38" width="8" height="4" fill="#3a2a1a"/>'
    blade_out = '<path d="M42 38 L62 34 L62 38 L42 42 Z" fill="#dfe6ee" stroke="#59606e" stroke-width="1.5"/><rect x="40" y="37" width="4" height="6" fill="#3a2a1a"/>'
    hands_up = f'<circle cx="18" cy="30" r="4" fill="{p["skin"]}"/><circle cx="46" cy="30" r="4" fill="{p["skin"]}"/>'
    return {
        prefix + "enemy_idle_0": (64, 64, body(p, 0)),
        prefix + "enemy_idle_1": (64, 64, body(p, 1)),
        prefix + "attacker_idle_0": (64, 64, body(p, 0, blade_up)),
        prefix + "attacker_idle_1": (64, 64, body(p, 1, blade_up)),
        prefix + "attacker_parry": (64, 64, body(p, 0, blade_out)),
        prefix + "attacker_yield": (64, 64, body(p, 3, hands_up)),
        prefix + "ranged_body_0": (64, 64, body(p, 0)),
        prefix + "ranged_body_1": (64, 64, body(p, 1)),
        # The head's gun points along +x from the pivot at the left edge's middle.
        prefix + "ranged_gun": (48, 16, '<rect x="0" y="5" width="40" height="6" rx="2" fill="#3a3f4a" stroke="#111" stroke-width="1.5"/><rect x="6" y="9" width="6" height="7" fill="#5a3a1a"/>'),
        prefix + "ranged_gun_fire": (48, 16, '<rect x="0" y="5" width="36" height="6" rx="2" fill="#3a3f4a" stroke="#111" stroke-width="1.5"/><circle cx="42" cy="8" r="6" fill="#ffd34d"/>'),
    }


COMMON = {
    "bullet": (16, 16, '<circle cx="8" cy="8" r="5" fill="#ffea7a" stroke="#c05621" stroke-width="2"/>'),
    "death_0": (64, 64, '<g fill="#e2e8f0" opacity="0.9"><circle cx="32" cy="32" r="14"/><circle cx="18" cy="24" r="8"/><circle cx="46" cy="40" r="9"/></g>'),
    "death_1": (64, 64, '<g fill="#e2e8f0" opacity="0.5"><circle cx="32" cy="32" r="22"/><circle cx="12" cy="18" r="8"/><circle cx="52" cy="48" r="9"/></g>'),
    "vision_cone": (128, 64, '<path d="M0 32 L128 0 L128 64 Z" fill="#ff4d4d" opacity="0.18"/>'),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    art = dict(COMMON)
    for prefix, palette in PALETTES.items():
        art.update(sprites(prefix, palette))
    for name, (w, h, content) in art.items():
        svg = os.path.join(OUT, name + ".svg")
        with open(svg, "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">{content}\n</svg>\n')
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), svg, "-o", os.path.join(OUT, name + ".png")], check=True)
        os.remove(svg)
        pivot = ', "pivot": [0, 0.5]' if "ranged_gun" in name else ""
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            f.write('{"pixelsPerUnit": %d%s}\n' % (PPU, pivot))


if __name__ == "__main__":
    main()
