#!/usr/bin/env python3
"""Draws the coin (four frames of its spin) and the three powerup pickups as SVG and rasterizes
them with rsvg-convert into assets/Collectables. Run from anywhere; it rewrites the files."""
import os

from make_world_art import render

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "Collectables")


def coin(width):
    """One spin frame: the coin seen edge-on as `width` goes to 0."""
    rx = 13 * width
    return f"""
  <ellipse cx="16" cy="16" rx="{max(rx, 1.5):.1f}" ry="14" fill="#b7791f"/>
  <ellipse cx="16" cy="16" rx="{max(rx - 2, 1):.1f}" ry="12" fill="#f6c744"/>
  <rect x="{16 - 3 * width:.1f}" y="9" width="{max(6 * width, 1):.1f}" height="14" rx="1" fill="#fbe38a"/>"""


def badge(colour, rim, glyph):
    return f"""
  <circle cx="24" cy="24" r="22" fill="{rim}"/><circle cx="24" cy="24" r="19" fill="{colour}"/>
  <circle cx="18" cy="16" r="6" fill="#ffffff" opacity="0.25"/>{glyph}"""


SHURIKEN = """
  <path d="M24 8 L28 20 L40 24 L28 28 L24 40 L20 28 L8 24 L20 20 Z" fill="#e2e8f0" stroke="#2d3748" stroke-width="2"/>
  <circle cx="24" cy="24" r="3" fill="#2d3748"/>"""
TRIPLE_JUMP = """
  <path d="M12 22 L18 14 L24 22 M18 14 V36 M24 22 L30 14 L36 22 M30 14 V36" stroke="#ffffff" stroke-width="3.5"
        fill="none" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M18 9 L24 4 L30 9" stroke="#ffffff" stroke-width="3" fill="none" stroke-linecap="round"/>"""
SLOW_MOTION = """
  <circle cx="24" cy="25" r="12" fill="#ffffff"/><circle cx="24" cy="25" r="9.5" fill="#2c5282"/>
  <path d="M24 25 V18 M24 25 L29 28" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/>
  <rect x="21" y="9" width="6" height="4" rx="1" fill="#ffffff"/>"""

ART = {f"coin_{i}": (32, 32, coin(w)) for i, w in enumerate([1.0, 0.6, 0.15, 0.6])}
ART.update({
    "shuriken_powerup": (48, 48, badge("#c53030", "#742a2a", SHURIKEN)),
    "triple_jump_powerup": (48, 48, badge("#2f855a", "#1c4532", TRIPLE_JUMP)),
    "slow_motion_powerup": (48, 48, badge("#3182ce", "#1a365d", SLOW_MOTION)),
})
# A coin is half a unit wide, a powerup three quarters.
PPU = {name: 64 for name in ART}


def main():
    render(ART, PPU, OUT)


if __name__ == "__main__":
    main()
