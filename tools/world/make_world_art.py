#!/usr/bin/env python3
"""Draws the shaft's tiles (stone blocks, walls, ceilings, spikes) and the sky as SVG and
rasterizes them with rsvg-convert into assets/World. Run from anywhere; it rewrites the files."""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "World")

ART = {
    "block": (64, 64, """
  <rect x="1" y="1" width="62" height="62" rx="5" fill="#4a5568" stroke="#1a202c" stroke-width="2"/>
  <rect x="5" y="5" width="54" height="12" rx="3" fill="#718096"/>
  <path d="M8 40 L22 34 L30 44 M38 22 L50 28 L56 20" stroke="#2d3748" stroke-width="2" fill="none"/>
  <rect x="1" y="52" width="62" height="11" rx="3" fill="#2d3748"/>"""),
    "wall": (64, 64, """
  <rect x="0" y="0" width="64" height="64" fill="#2c2a3a"/>
  <rect x="2" y="2" width="28" height="14" fill="#3b384d"/><rect x="34" y="2" width="28" height="14" fill="#3b384d"/>
  <rect x="-14" y="18" width="28" height="14" fill="#34314a"/><rect x="18" y="18" width="28" height="14" fill="#34314a"/>
  <rect x="50" y="18" width="28" height="14" fill="#34314a"/>
  <rect x="2" y="34" width="28" height="14" fill="#3b384d"/><rect x="34" y="34" width="28" height="14" fill="#3b384d"/>
  <rect x="-14" y="50" width="28" height="14" fill="#34314a"/><rect x="18" y="50" width="28" height="14" fill="#34314a"/>
  <rect x="50" y="50" width="28" height="14" fill="#34314a"/>"""),
    "ceiling": (64, 64, """
  <rect x="1" y="1" width="62" height="62" rx="4" fill="#553c2a" stroke="#24170e" stroke-width="2"/>
  <rect x="5" y="46" width="54" height="12" rx="3" fill="#7b5a3f"/>
  <path d="M10 12 H54 M10 24 H54 M10 36 H54" stroke="#3a2818" stroke-width="3"/>"""),
    "spikes": (64, 32, """
  <rect x="0" y="24" width="64" height="8" fill="#3a3a46"/>
  <path d="M0 24 L8 2 L16 24 L24 2 L32 24 L40 2 L48 24 L56 2 L64 24 Z" fill="#cfd4de" stroke="#59606e" stroke-width="2"/>"""),
    "doom_spikes": (512, 48, """
  <rect x="0" y="0" width="512" height="22" fill="#4a0d12"/>
  <path d="M0 22 """ + " ".join(f"L{16 + 32 * i} 46 L{32 + 32 * i} 22" for i in range(16)) + """ Z" fill="#c53030" stroke="#63171b" stroke-width="3"/>"""),
    "sky": (256, 512, """
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#1a1f4b"/><stop offset="0.55" stop-color="#5a3d7a"/><stop offset="1" stop-color="#e0876a"/>
  </linearGradient></defs>
  <rect width="256" height="512" fill="url(#g)"/>
  <g fill="#ffffff" opacity="0.7"><circle cx="30" cy="40" r="1.5"/><circle cx="80" cy="120" r="1.2"/><circle cx="140" cy="30" r="1.4"/>
  <circle cx="230" cy="180" r="1.1"/><circle cx="60" cy="220" r="1.3"/><circle cx="120" cy="260" r="1"/></g>
  <path d="M0 430 L40 380 L80 410 L130 350 L180 400 L220 370 L256 395 L256 512 L0 512 Z" fill="#2b1f3a" opacity="0.85"/>"""),
}

# Sprite sizes in world units come from pixels per unit: a block is one unit, the sky 8 wide.
PPU = {"block": 64, "wall": 64, "ceiling": 64, "spikes": 64, "doom_spikes": 64, "sky": 32}

def render(art, ppu, out):
    """Writes each drawing as SVG, its PNG and its sprite settings (pixels per unit) into `out`."""
    os.makedirs(out, exist_ok=True)
    for name, (w, h, body) in art.items():
        svg = os.path.join(out, name + ".svg")
        with open(svg, "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">{body}\n</svg>\n')
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), svg, "-o", os.path.join(out, name + ".png")], check=True)
        with open(os.path.join(out, name + ".json"), "w") as f:
            f.write('{"pixelsPerUnit": %d}\n' % ppu[name])

def main():
    render(ART, PPU, OUT)

if __name__ == "__main__":
    main()
