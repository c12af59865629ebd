#!/usr/bin/env bash
# Draws the in-run display's icons and the sky's sun and moon, and rasterizes them (the PNGs are
# committed):
#   assets/UI/hud_pause, hud_coin, hud_triple_jump, hud_slow_mo, hud_shurikens
#   assets/World/sun, moon
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
ui="$here/../../assets/UI"
world="$here/../../assets/World"
mkdir -p "$ui" "$world"

# name, output folder, size in pixels, SVG body on a 128x128 canvas
render() {
  local name="$1" dir="$2" size="$3" body="$4" tmp
  tmp="$(mktemp --suffix=.svg)"
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">%s</svg>\n' "$body" > "$tmp"
  rsvg-convert -w "$size" -h "$size" "$tmp" -o "$dir/$name.png"
  rm -f "$tmp"
}

# A round badge behind every powerup glyph, so the three read as one family on any sky.
badge() { printf '<circle cx="64" cy="64" r="58" fill="%s" stroke="#f2eee6" stroke-width="6"/>' "$1"; }

render hud_pause "$ui" 128 '<circle cx="64" cy="64" r="58" fill="#1b1a2e" fill-opacity="0.7" stroke="#f2eee6" stroke-width="6"/>
  <rect x="42" y="36" width="15" height="56" rx="4" fill="#f2eee6"/><rect x="71" y="36" width="15" height="56" rx="4" fill="#f2eee6"/>'

render hud_coin "$ui" 128 '<circle cx="64" cy="64" r="56" fill="#c98a12"/><circle cx="64" cy="64" r="46" fill="#f5c542"/>
  <circle cx="64" cy="64" r="34" fill="none" stroke="#c98a12" stroke-width="5"/>
  <rect x="57" y="42" width="14" height="44" rx="5" fill="#c98a12"/>'

# Three rising chevrons: three launches between landings.
render hud_triple_jump "$ui" 128 "$(badge '#2f8f5b')"'
  <g fill="none" stroke="#f2eee6" stroke-width="10" stroke-linecap="round" stroke-linejoin="round">
  <path d="M38 96 L64 78 L90 96"/><path d="M38 72 L64 54 L90 72"/><path d="M38 48 L64 30 L90 48"/></g>'

# An hourglass: time nearly stands still while aiming.
render hud_slow_mo "$ui" 128 "$(badge '#3b5bb5')"'
  <path d="M40 30 H88 M40 98 H88" stroke="#f2eee6" stroke-width="9" stroke-linecap="round"/>
  <path d="M46 34 L82 34 L64 62 L82 94 L46 94 L64 62 Z" fill="none" stroke="#f2eee6" stroke-width="6" stroke-linejoin="round"/>
  <path d="M56 44 L72 44 L64 56 Z M52 90 L76 90 L64 74 Z" fill="#f5c542"/>'

# A four-pointed throwing star.
render hud_shurikens "$ui" 128 "$(badge '#b53b3b')"'
  <path d="M64 22 L73 55 L106 64 L73 73 L64 106 L55 73 L22 64 L55 55 Z" fill="#f2eee6"/>
  <circle cx="64" cy="64" r="8" fill="#b53b3b"/>'

render sun "$world" 96 '<circle cx="64" cy="64" r="60" fill="#ffd36b" fill-opacity="0.25"/>
  <circle cx="64" cy="64" r="46" fill="#ffd36b" fill-opacity="0.45"/><circle cx="64" cy="64" r="34" fill="#fff1b8"/>'

render moon "$world" 96 '<circle cx="64" cy="64" r="50" fill="#f7f1d7" fill-opacity="0.2"/>
  <circle cx="64" cy="64" r="36" fill="#f7f1d7"/><circle cx="50" cy="54" r="7" fill="#d9d1b0"/>
  <circle cx="76" cy="78" r="9" fill="#d9d1b0"/><circle cx="78" cy="48" r="4" fill="#d9d1b0"/>'

# The backing under the score and the coin counter: the pause button's dark glass as a sliced
# panel (its 40-pixel border stays crisp at any size), so the numbers read over blocks and enemies.
render hud_backing "$ui" 96 '<rect x="4" y="4" width="120" height="120" rx="44" fill="#1b1a2e" fill-opacity="0.62"
  stroke="#f2eee6" stroke-opacity="0.3" stroke-width="4"/>'
printf '{"border": [36, 36, 36, 36]}\n' > "$ui/hud_backing.json"
