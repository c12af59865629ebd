#!/usr/bin/env bash
# Draws the player's own effects and rasterizes them (the PNGs are committed):
#   assets/Player/Effects/Art/dust     puff of a landing and of a launch in the air
#   assets/Player/Effects/Art/spark    sparks of the death burst
#   assets/Player/Effects/Art/blast    the flash of a death
#   assets/Player/Effects/Art/slash_0..2  the sword's arc at a kill or a clash
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
art="$here/../../assets/Player/Effects/Art"
mkdir -p "$art"

# name, size in pixels, pixels per world unit, SVG body on a 128x128 canvas
render() {
  local name="$1" size="$2" ppu="$3" body="$4" tmp
  tmp="$(mktemp --suffix=.svg)"
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">%s</svg>\n' "$body" > "$tmp"
  rsvg-convert -w "$size" -h "$size" "$tmp" -o "$art/$name.png"
  printf '{"pixelsPerUnit": %s}\n' "$ppu" > "$art/$name.json"
  rm -f "$tmp"
}

# Soft overlapping circles, lighter on top: reads as dust on the dark walls and on the sky.
render dust 64 128 '<g fill="#e8e2d6"><circle cx="50" cy="74" r="30" opacity="0.75"/><circle cx="80" cy="66" r="28" opacity="0.75"/>
  <circle cx="64" cy="48" r="24" opacity="0.8"/></g><circle cx="60" cy="46" r="12" fill="#ffffff" opacity="0.6"/>'

# A four-pointed star.
render spark 32 64 '<path d="M64 8 L76 52 L120 64 L76 76 L64 120 L52 76 L8 64 L52 52 Z" fill="#ffd45a"/>
  <circle cx="64" cy="64" r="14" fill="#fff6d8"/>'

# A round flash, white at the heart, red at the rim.
render blast 128 64 '<defs><radialGradient id="g"><stop offset="0" stop-color="#ffffff"/><stop offset="0.35" stop-color="#ffe07a"/>
  <stop offset="0.7" stop-color="#f2663a" stop-opacity="0.85"/><stop offset="1" stop-color="#c22a2a" stop-opacity="0"/></radialGradient></defs>
  <circle cx="64" cy="64" r="62" fill="url(#g)"/>'

# The sword's arc in three frames: drawn in, full, fading; it sweeps in front of the ninja.
arc() {
  local sweep="$1" width="$2" opacity="$3"
  printf '<g fill="none" stroke-linecap="round" opacity="%s"><path d="M30 100 A 52 52 0 0 1 %s" stroke="#bfe8ff" stroke-width="%s"/>
  <path d="M30 100 A 52 52 0 0 1 %s" stroke="#ffffff" stroke-width="%s"/></g>' "$opacity" "$sweep" "$width" "$sweep" "$((width / 3))"
}
render slash_0 128 96 "$(arc '70 22' 14 0.9)"
render slash_1 128 96 "$(arc '112 60' 18 1)"
render slash_2 128 96 "$(arc '112 60' 10 0.45)"
