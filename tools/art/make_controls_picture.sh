#!/usr/bin/env bash
# The README's picture of the controls (docs/how-to-play.png): five real frames of play, made by
# the program itself, laid side by side with what the player does in each drawn over them.
#   tools/art/make_controls_picture.sh [path/to/quor]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
quor="${1:-$root/build/asan/src/quor}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shot() { # name, frames, extra arguments...
  local name="$1" frames="$2"
  shift 2
  "$quor" --headless --mode endless --seed 1 --frames "$frames" --data-dir "$work/data-$name" \
    --screenshot "$work/$name.png" --log-level off "$@" > /dev/null
}
script() { # name, then "frame phase x y" lines (screen pixels, origin at the bottom left)
  local name="$1"
  shift
  for line in "$@"; do
    set -- $line
    printf '{"frame": %s, "pointer": "%s", "x": %s, "y": %s}\n' "$1" "$2" "$3" "$4"
  done > "$work/$name.script"
}

launch_up=("20 down 270 520" "23 move 270 620" "26 move 270 710" "28 up 270 710")
script aim "20 down 270 420" "23 move 300 520" "26 move 330 600"
script air "${launch_up[@]}" "38 down 300 420" "41 move 250 500" "44 move 200 560"
script hang "${launch_up[@]}"
shot aim 32 --script "$work/aim.script"       # pressed and dragged on the floor, still held
shot air 50 --script "$work/air.script"       # up in the air, the second launch being aimed
shot hang 95 --script "$work/hang.script"     # flown straight up under a pair of blocks
shot wall 2300 --autoplay                     # the bot's first run: on the right wall
shot sword 1934 --autoplay                    # ... and two frames after its first kill

w=270; h=480; gap=12; top=56; band=70
width=$((5 * w + 6 * gap)); height=$((top + h + band + gap))
panel() { # index, image, line 1, line 2
  local x=$((gap + $1 * (w + gap)))
  cat <<SVG
<image href="file://$work/$2.png" x="$x" y="$top" width="$w" height="$h"/>
<rect x="$x" y="$top" width="$w" height="$h" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="2"/>
<circle cx="$((x + 20))" cy="$((top + h + 30))" r="15" fill="#f5c542"/>
<text x="$((x + 20))" y="$((top + h + 36))" text-anchor="middle" font-size="17" font-weight="bold" fill="#1b1630">$(($1 + 1))</text>
<text x="$((x + 44))" y="$((top + h + 28))" font-size="16" font-weight="bold" fill="#ffffff">$3</text>
<text x="$((x + 44))" y="$((top + h + 50))" font-size="14" fill="#d9d3f0">$4</text>
SVG
}
finger() { # panel index, press x y, now x y (screen pixels of the 540x960 frame, from the bottom left)
  local x0=$((gap + $1 * (w + gap)))
  local fx=$((x0 + $2 / 2)) fy=$((top + (960 - $3) / 2)) tx=$((x0 + $4 / 2)) ty=$((top + (960 - $5) / 2))
  cat <<SVG
<line x1="$fx" y1="$fy" x2="$tx" y2="$ty" stroke="#f5c542" stroke-width="4" stroke-linecap="round" stroke-dasharray="2 9"/>
<circle cx="$fx" cy="$fy" r="12" fill="none" stroke="#f5c542" stroke-width="3"/>
<circle cx="$tx" cy="$ty" r="16" fill="#f5c542" fill-opacity="0.55" stroke="#ffffff" stroke-width="2"/>
<text x="$((fx + 16))" y="$((fy + 22))" font-size="15" font-weight="bold" fill="#ffffff">press</text>
<text x="$((tx + 20))" y="$((ty + 5))" font-size="15" font-weight="bold" fill="#ffffff">drag</text>
SVG
}
{
  echo "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"$width\" height=\"$height\" font-family=\"DejaVu Sans\">"
  echo "<rect width=\"100%\" height=\"100%\" fill=\"#1b1630\"/>"
  echo "<text x=\"$gap\" y=\"38\" font-size=\"26\" font-weight=\"bold\" fill=\"#ffffff\">How to play</text>"
  echo "<text x=\"$((gap + 180))\" y=\"38\" font-size=\"16\" fill=\"#d9d3f0\">press anywhere, drag the way to fly, let go (the mouse is the finger)</text>"
  panel 0 aim "Press, drag, let go" "the line shows the launch"
  panel 1 air "Launch again in the air" "time slows while you aim"
  panel 2 wall "Cling to the walls" "and launch from there"
  panel 3 hang "Hang under blocks" "floors and ceilings hold too"
  panel 4 sword "Fly into enemies" "the sword cuts: +75"
  finger 0 270 420 330 600
  finger 1 300 420 200 560
  echo "</svg>"
} > "$work/picture.svg"
rsvg-convert "$work/picture.svg" -o "$root/docs/how-to-play.png"
echo "docs/how-to-play.png"
