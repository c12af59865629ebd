#!/usr/bin/env bash
# Draws the mission screen as a player meets it, into docs/screens/: a set in progress, a set
# ready to claim, the claim's animation (coins, and gear as the shop's tiles), a mission completed
# in a run announcing itself, the home screen's missions button while a claim waits, the missions on the pause screen and a timed mission's
# bar during a run. Each picture is the game's own last frame after a few scripted taps, over a
# record prepared for it.
#
#   tools/missions/screenshots.sh [path/to/quor]
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
quor=${1:-$here/build/asan/src/quor}
shots=$here/docs/screens
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# A fresh record in $1, its missions then set by python code $2 (m is MissionSaveData).
record() {
    mkdir -p "$1"
    "$quor" --headless --scene ZezirIdizadAdozOvav --frames 2 --data-dir "$1" --log-level off >/dev/null
    python3 - "$1/quor.dat" "$2" <<'PY'
import base64, json, sys
path, change = sys.argv[1], sys.argv[2]
record = json.loads(base64.b64decode(open(path).read()))
# Past the tutorial and the missions card, today's reward claimed: the game opens on its home menu.
for level in range(4):
    record.setdefault("LevelRecords", {}).setdefault("Classic", {})[str(level)] = {
        "LevelNumber": level, "HasBeenCompleted": True, "HasReceivedReward": False, "DeathCount": 0}
record["HasClaimedDailyRewardToday"] = True
m = record["MissionSaveData"]
m["HasSeenMissionTutorial"] = True
exec(change)
open(path, "w").write(base64.b64encode(json.dumps(record, separators=(",", ":")).encode()).decode())
PY
}

play() { # data folder, frames, screenshot, script lines, more arguments
    local data=$1 frames=$2 shot=$3 lines=$4
    shift 4
    printf '%s\n' "$lines" >"$data/script.jsonl"
    "$quor" --headless --scene ZezirIdizadAdozOvav --seed 84 --data-dir "$data" --frames "$frames" \
        --script "$data/script.jsonl" --screenshot "$shots/$shot" --log-level off "$@" >/dev/null
}

open_missions='{"frame": 20, "tap": "FrontEnd/BottomButtons/MissionsButton"}'
claim='{"frame": 50, "tap": "MissionsCanvas/MissionScreen/Reward/Claim"}'

record "$work/progress" 'm.update(MissionPoolName="01_Introductory1", MissionCompletionStatus=[False]*7, CurrentMissions={"0": 6, "1": 3, "6": 1})'
play "$work/progress" 45 missions-in-progress.png "$open_missions"

record "$work/claimable" 'm.update(MissionPoolName="01_Introductory1", MissionCompletionStatus=[False]*7, CurrentMissions={"0": 10, "1": 3, "2": 10})'
cp -r "$work/claimable" "$work/home"
play "$work/home" 60 missions-home-claim-waiting.png ''
play "$work/claimable" 45 missions-claimable.png "$open_missions"
cp -r "$work/claimable" "$work/claiming"
play "$work/claiming" 72 missions-claim-animation.png "$open_missions
$claim"

record "$work/gear" 'm.update(MissionPoolName="05_Easy", MissionCompletionStatus=[False]*8, CurrentMissions={"3": 15, "4": 3, "7": 5})'
play "$work/gear" 72 missions-claim-gear.png "$open_missions
$claim"

record "$work/pause" 'm.update(MissionPoolName="01_Introductory1", MissionCompletionStatus=[False]*7, CurrentMissions={"0": 4, "3": 2, "5": 1})'
play "$work/pause" 200 missions-pause.png '{"frame": 180, "tap": "FrontEnd/PauseButton"}' --mode endless --autoplay

# One launch short of the first mission: the bot's first launch completes it in the run.
record "$work/popup" 'm.update(MissionPoolName="01_Introductory1", MissionCompletionStatus=[False]*7, CurrentMissions={"0": 9, "1": 0, "2": 0})'
play "$work/popup" 100 missions-complete-popup.png '' --mode endless --autoplay

record "$work/timer" 'm.update(MissionPoolName="04_Introductory4", MissionCompletionStatus=[False]*7, CurrentMissions={"0": 0, "1": 0, "2": 0})'
play "$work/timer" 700 missions-timer.png '' --mode endless --autoplay

ls "$shots"/missions-*.png
