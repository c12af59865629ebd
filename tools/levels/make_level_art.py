#!/usr/bin/env python3
"""Draws the art of the levels and their moving hazards as SVG and rasterizes it into
assets/World/Level (the goal, saws, spike balls, spiked blocks, pendulums, lanterns, sparks) and
assets/World/Wastelands (the harder set's own blocks, spikes, goal and backdrop). Run from
anywhere; it rewrites the files."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "world"))
from make_world_art import render  # noqa: E402

ASSETS = os.path.join(HERE, "..", "..", "assets", "World")


def saw(teeth, r_out, r_in, fill, hub):
    import math
    pts = []
    for i in range(teeth * 2):
        a = math.pi * i / teeth
        r = r_out if i % 2 == 0 else r_in
        pts.append(f"{32 + r * math.cos(a):.1f},{32 + r * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="#3d4048" stroke-width="2"/>'
            f'<circle cx="32" cy="32" r="{r_in - 8}" fill="#8a8f99"/><circle cx="32" cy="32" r="6" fill="{hub}"/>')


def spike_ball(body, spikes):
    import math
    out = []
    for i in range(8):
        a = math.pi * i / 4
        x1, y1 = 32 + 30 * math.cos(a), 32 + 30 * math.sin(a)
        xl, yl = 32 + 14 * math.cos(a - 0.35), 32 + 14 * math.sin(a - 0.35)
        xr, yr = 32 + 14 * math.cos(a + 0.35), 32 + 14 * math.sin(a + 0.35)
        out.append(f'<path d="M{xl:.1f} {yl:.1f} L{x1:.1f} {y1:.1f} L{xr:.1f} {yr:.1f} Z" fill="{spikes}" stroke="#4a4f5a" stroke-width="1.5"/>')
    out.append(f'<circle cx="32" cy="32" r="17" fill="{body}" stroke="#1f2128" stroke-width="2"/>')
    out.append('<circle cx="26" cy="26" r="5" fill="#ffffff" opacity="0.35"/>')
    return "".join(out)


LEVEL = {
    "goal": (64, 96, """
  <defs><radialGradient id="glow"><stop offset="0" stop-color="#fff6c8"/><stop offset="0.5" stop-color="#ffd45a" stop-opacity="0.8"/>
  <stop offset="1" stop-color="#ffb020" stop-opacity="0"/></radialGradient></defs>
  <circle cx="32" cy="46" r="30" fill="url(#glow)"/>
  <rect x="6" y="14" width="52" height="8" rx="3" fill="#c0392b" stroke="#5e1a12" stroke-width="2"/>
  <rect x="2" y="8" width="60" height="7" rx="3" fill="#e74c3c" stroke="#5e1a12" stroke-width="2"/>
  <rect x="12" y="22" width="7" height="72" fill="#c0392b" stroke="#5e1a12" stroke-width="2"/>
  <rect x="45" y="22" width="7" height="72" fill="#c0392b" stroke="#5e1a12" stroke-width="2"/>
  <rect x="10" y="34" width="44" height="5" fill="#a93226"/>
  <circle cx="32" cy="58" r="9" fill="#fff3b0" stroke="#f5b041" stroke-width="3"/>"""),
    "saw": (64, 64, saw(14, 31, 24, "#d5d8dc", "#c0392b")),
    "spike_ball": (64, 64, spike_ball("#4a4f5a", "#d0d4dc")),
    "spike_block": (64, 64, """
  <rect x="10" y="10" width="44" height="44" rx="6" fill="#7b2d26" stroke="#2b0f0c" stroke-width="2"/>
  <path d="M10 10 L32 0 L54 10 Z M10 54 L32 64 L54 54 Z M10 10 L0 32 L10 54 Z M54 10 L64 32 L54 54 Z" fill="#d0d4dc" stroke="#59606e" stroke-width="1.5"/>
  <circle cx="32" cy="32" r="9" fill="#e0a33a" stroke="#2b0f0c" stroke-width="2"/>"""),
    "spinner_bar": (192, 32, """
  <rect x="0" y="10" width="192" height="12" rx="6" fill="#5d6470" stroke="#22252b" stroke-width="2"/>
  <path d="M0 10 """ + " ".join(f"L{8 + 16 * i} 0 L{16 + 16 * i} 10" for i in range(12)) + """ Z" fill="#d0d4dc" stroke="#59606e" stroke-width="1"/>
  <path d="M0 22 """ + " ".join(f"L{8 + 16 * i} 32 L{16 + 16 * i} 22" for i in range(12)) + """ Z" fill="#d0d4dc" stroke="#59606e" stroke-width="1"/>
  <circle cx="96" cy="16" r="9" fill="#e0a33a" stroke="#22252b" stroke-width="2"/>"""),
    "launcher": (64, 64, """
  <rect x="8" y="30" width="48" height="30" rx="5" fill="#4a5568" stroke="#1a202c" stroke-width="2"/>
  <rect x="20" y="4" width="24" height="30" rx="3" fill="#2d3748" stroke="#1a202c" stroke-width="2"/>
  <rect x="16" y="2" width="32" height="8" rx="2" fill="#718096" stroke="#1a202c" stroke-width="2"/>
  <circle cx="32" cy="46" r="6" fill="#e53e3e"/>"""),
    "chain": (16, 64, """
  """ + "".join(f'<rect x="4" y="{2 + 12 * i}" width="8" height="10" rx="4" fill="none" stroke="#9aa1ab" stroke-width="3"/>' for i in range(5))),
    "pivot": (32, 32, """
  <circle cx="16" cy="16" r="13" fill="#5d6470" stroke="#22252b" stroke-width="2"/><circle cx="16" cy="16" r="5" fill="#c8cdd4"/>"""),
    "path_node": (16, 16, """
  <circle cx="8" cy="8" r="5" fill="#2d3748" stroke="#a0aec0" stroke-width="2"/>"""),
    "rail": (64, 16, """
  <rect x="0" y="5" width="64" height="6" rx="3" fill="#2d3748" stroke="#718096" stroke-width="1.5"/>"""),
    "lantern": (32, 48, """
  <rect x="14" y="0" width="4" height="8" fill="#3a2818"/>
  <ellipse cx="16" cy="26" rx="13" ry="16" fill="#e8543a" stroke="#6e1f12" stroke-width="2"/>
  <path d="M4 20 H28 M3 27 H29 M4 34 H28" stroke="#a8321f" stroke-width="2"/>
  <ellipse cx="16" cy="26" rx="6" ry="9" fill="#ffd27a" opacity="0.9"/>
  <rect x="11" y="41" width="10" height="5" fill="#3a2818"/>"""),
    "lantern_glow": (64, 64, """
  <defs><radialGradient id="g"><stop offset="0" stop-color="#ffcf6a" stop-opacity="0.9"/><stop offset="1" stop-color="#ff8a3a" stop-opacity="0"/></radialGradient></defs>
  <circle cx="32" cy="32" r="32" fill="url(#g)"/>"""),
    "spark": (16, 16, """
  <path d="M8 0 L10 6 L16 8 L10 10 L8 16 L6 10 L0 8 L6 6 Z" fill="#fff3b0" stroke="#ffb020" stroke-width="1"/>"""),
    "sparks_emitter": (32, 32, """
  <rect x="2" y="10" width="28" height="14" rx="3" fill="#4a5568" stroke="#1a202c" stroke-width="2"/>
  <path d="M8 10 L12 2 M16 10 L16 0 M24 10 L20 2" stroke="#ffd45a" stroke-width="2"/>"""),
    "slowmo_shrine": (64, 64, """
  <circle cx="32" cy="32" r="28" fill="#3b82c4" stroke="#1c3d5e" stroke-width="3" opacity="0.95"/>
  <circle cx="32" cy="32" r="20" fill="none" stroke="#bfe3ff" stroke-width="3"/>
  <path d="M32 16 V32 L42 38" stroke="#ffffff" stroke-width="4" fill="none" stroke-linecap="round"/>"""),
    "checkpoint": (64, 16, """
  <rect x="0" y="4" width="64" height="8" fill="#3b82c4" opacity="0.55"/>
  <path d="M0 8 H64" stroke="#bfe3ff" stroke-width="2" stroke-dasharray="6 4"/>"""),
}
LEVEL_PPU = {"launcher": 64, "goal": 64, "saw": 64, "spike_ball": 80, "spike_block": 64, "spinner_bar": 64, "chain": 64,
             "pivot": 64, "path_node": 64, "rail": 64, "lantern": 64, "lantern_glow": 32, "spark": 64,
             "sparks_emitter": 64, "slowmo_shrine": 80, "checkpoint": 64}

# The Wastelands: sun-baked sandstone, rusted iron and a dust-red sky.
WASTELANDS = {
    "block": (64, 64, """
  <rect x="1" y="1" width="62" height="62" rx="4" fill="#b5773d" stroke="#4a2a10" stroke-width="2"/>
  <rect x="5" y="5" width="54" height="11" rx="3" fill="#d9a066"/>
  <path d="M6 30 H58 M20 30 V46 M44 46 V58 M6 46 H58" stroke="#7a4a20" stroke-width="2" fill="none"/>"""),
    "wall": (64, 64, """
  <rect x="0" y="0" width="64" height="64" fill="#5a3a24"/>
  <path d="M0 16 H64 M0 32 H64 M0 48 H64 M22 0 V16 M50 16 V32 M14 32 V48 M40 48 V64" stroke="#3d2414" stroke-width="3"/>
  <circle cx="36" cy="8" r="2" fill="#7a5234"/><circle cx="10" cy="40" r="2" fill="#7a5234"/>"""),
    "ceiling": (64, 64, """
  <rect x="1" y="1" width="62" height="62" rx="3" fill="#6e4a3a" stroke="#2a1a12" stroke-width="2"/>
  <rect x="5" y="46" width="54" height="12" rx="2" fill="#8f6a4f"/>
  <circle cx="12" cy="14" r="4" fill="#a0522d"/><circle cx="52" cy="14" r="4" fill="#a0522d"/>"""),
    "spikes": (64, 32, """
  <rect x="0" y="24" width="64" height="8" fill="#5a3a24"/>
  <path d="M0 24 L8 4 L16 24 L24 4 L32 24 L40 4 L48 24 L56 4 L64 24 Z" fill="#b7651f" stroke="#4e2a0c" stroke-width="2"/>"""),
    "goal": (64, 96, """
  <defs><radialGradient id="glow"><stop offset="0" stop-color="#fff0d0"/><stop offset="0.5" stop-color="#ff9a3c" stop-opacity="0.8"/>
  <stop offset="1" stop-color="#ff6a00" stop-opacity="0"/></radialGradient></defs>
  <circle cx="32" cy="46" r="30" fill="url(#glow)"/>
  <path d="M8 94 L14 20 L50 20 L56 94 Z" fill="none" stroke="#4a2a10" stroke-width="3"/>
  <path d="M4 20 L32 4 L60 20 Z" fill="#8c3b12" stroke="#3d1806" stroke-width="2"/>
  <rect x="10" y="20" width="44" height="6" fill="#b5773d"/>
  <circle cx="32" cy="58" r="9" fill="#ffe3a8" stroke="#e67e22" stroke-width="3"/>"""),
    "backdrop": (256, 512, """
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#3b1a2a"/><stop offset="0.5" stop-color="#a3442a"/><stop offset="1" stop-color="#f0a45a"/>
  </linearGradient></defs>
  <rect width="256" height="512" fill="url(#g)"/>
  <circle cx="180" cy="300" r="46" fill="#ffd89a" opacity="0.8"/>
  <path d="M0 380 L30 350 L60 372 L92 330 L120 360 L160 338 L200 366 L236 342 L256 356 L256 512 L0 512 Z" fill="#5a2a1a" opacity="0.9"/>
  <path d="M0 440 L50 410 L110 436 L170 404 L230 430 L256 420 L256 512 L0 512 Z" fill="#2e140c"/>"""),
}
WASTELANDS_PPU = {"block": 64, "wall": 64, "ceiling": 64, "spikes": 64, "goal": 64, "backdrop": 32}


def main():
    render(LEVEL, LEVEL_PPU, os.path.join(ASSETS, "Level"))
    render(WASTELANDS, WASTELANDS_PPU, os.path.join(ASSETS, "Wastelands"))


if __name__ == "__main__":
    main()
