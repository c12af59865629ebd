#!/usr/bin/env bash
# The README's picture of the controls (docs/how-to-play.png): four real frames of play, made by
# the program itself, laid side by side with what the player does in each, drawn over them.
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

# A press at (270, 520) dragged to (320, 330), screen pixels from the bottom left: still held.
printf '%s\n' '{"frame": 20, "pointer": "down", "x": 270, "y": 520}' \
  '{"frame": 23, "pointer": "move", "x": 300, "y": 420}' \
  '{"frame": 26, "pointer": "move", "x": 320, "y": 330}' > "$work/drag.script"
shot drag 32 --script "$work/drag.script"
# The bot's first run: in the air after a launch, clinging to the right wall, by an armed enemy.
shot air 2200 --autoplay
shot wall 2300 --autoplay
shot enemy 2400 --autoplay

w=270; h=480; gap=12; top=56; band=70
width=$((4 * w + 5 * gap)); height=$((top + h + band + gap))
panel() { # index, image, number, line 1, line 2
  local x=$((gap + $1 * (w + gap)))
  cat <<SVG
<image href="file://$work/$2.png" x="$x" y="$top" width="$w" height="$h"/>
<rect x="$x" y="$top" width="$w" height="$h" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="2"/>
<circle cx="$((x + 20))" cy="$((top + h + 30))" r="15" fill="#f5c542"/>
<text x="$((x + 20))" y="$((top + h + 36))" text-anchor="middle" font-size="17" font-weight="bold" fill="#1b1630">$3</text>
<text x="$((x + 44))" y="$((top + h + 28))" font-size="16" font-weight="bold" fill="#ffffff">$4</text>
<text x="$((x + 44))" y="$((top + h + 50))" font-size="14" fill="#d9d3f0">$5</text>
SVG
}
# The finger's press and drag on the first frame, at half the screen's scale.
fx=$((gap + 135)); fy=$((top + (960 - 520) / 2)); tx=$((gap + 160)); ty=$((top + (960 - 330) / 2))
{
  echo "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"$width\" height=\"$height\" font-family=\"DejaVu Sans\">"
  echo "<rect width=\"100%\" height=\"100%\" fill=\"#1b1630\"/>"
  echo "<text x=\"$gap\" y=\"38\" font-size=\"26\" font-weight=\"bold\" fill=\"#ffffff\">How to play</text>"
  echo "<text x=\"$((gap + 180))\" y=\"38\" font-size=\"16\" fill=\"#d9d3f0\">the mouse is the finger on the desktop</text>"
  panel 0 drag 1 "Press, drag, let go" "the ninja flies opposite the drag"
  panel 1 air 2 "Launch again in the air" "two launches; time slows to aim"
  panel 2 wall 3 "It clings where it lands" "walls, floors, under blocks"
  panel 3 enemy 4 "Fly into enemies" "the sword cuts; some parry"
  cat <<SVG
<g stroke="#f5c542" stroke-width="4" stroke-linecap="round" fill="none">
  <line x1="$fx" y1="$fy" x2="$tx" y2="$ty" stroke-dasharray="2 9"/>
</g>
<circle cx="$fx" cy="$fy" r="13" fill="none" stroke="#f5c542" stroke-width="3"/>
<circle cx="$tx" cy="$ty" r="17" fill="#f5c542" fill-opacity="0.55" stroke="#ffffff" stroke-width="2"/>
<text x="$((tx + 22))" y="$((ty + 6))" font-size="15" font-weight="bold" fill="#ffffff">drag</text>
<text x="$((fx + 18))" y="$((fy - 12))" font-size="15" font-weight="bold" fill="#ffffff">press</text>
SVG
  echo "</svg>"
} > "$work/picture.svg"
rsvg-convert "$work/picture.svg" -o "$root/docs/how-to-play.png"
echo "$root/docs/how-to-play.png"
