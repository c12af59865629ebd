#!/usr/bin/env bash
# Plays endless runs with the autoplay bot over a range of seeds and tabulates how it did: runs,
# best score, deaths, chunks, seconds a run lasts (all frames over runs, the mean finished run, the
# longest), the longest rest on a surface in seconds and what ended the runs.
#
#   tools/bot/measure.sh [--frames N] [--seeds "1 2 3"] [--jobs N] [--skill default|novice] [--no-build]
#
# Builds the release program first (the preset's build folder), runs at most --jobs seeds at once
# and prints one line per seed, then the medians.
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
frames=36000
seeds=$(seq 1 10)
jobs=6
build=1
skill=default
while [ $# -gt 0 ]; do
    case $1 in
        --frames) frames=$2; shift 2 ;;
        --seeds) seeds=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --skill) skill=$2; shift 2 ;;
        --no-build) build=0; shift ;;
        *) echo "usage: $0 [--frames N] [--seeds \"1 2 3\"] [--jobs N] [--skill default|novice] [--no-build]" >&2; exit 2 ;;
    esac
done

cd "$here"
if [ "$build" = 1 ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j6 --target quor >/dev/null
fi
quor=$here/build/release/src/quor
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

play() {
    local seed=$1
    mkdir -p "$out/data$seed"
    "$quor" --headless --mode endless --autoplay --bot-skill "$skill" --frames "$frames" --seed "$seed" \
        --data-dir "$out/data$seed" >"$out/$seed.out" 2>"$out/$seed.err" ||
        echo "seed $seed: exit $? ($(tail -1 "$out/$seed.err"))" >&2
}
export -f play
export out quor frames skill
printf '%s\n' $seeds | xargs -P "$jobs" -I{} bash -c 'play {}'

printf '%-5s %5s %6s %6s %6s %7s %9s %9s %6s %6s  %s\n' seed runs best deaths chunks "s/run" "finished" "longest" "rest" "first" "death causes"
for seed in $seeds; do
    tail -1 "$out/$seed.out" | jq -r --arg seed "$seed" '
        def secs: . / 60 | . * 10 | round / 10;
        [$seed, .runs, .best, .deaths, .chunks, (.frames / ([.runs, 1] | max) | secs),
         ((.run_frames // []) | if length > 0 then add / length | secs else "-" end),
         ((.run_frames // [0]) + [.live_run_frames // 0] | max | secs),
         ((.longest_rest_frames // 0) | secs),
         ((.run_frames // [])[0] // .live_run_frames // 0 | secs),
         ((.death_causes // {}) | to_entries | map("\(.key) \(.value)") | join(", "))]
        | @tsv' | awk -F'\t' '{ printf "%-5s %5s %6s %6s %6s %7s %9s %9s %6s %6s  %s\n", $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11 }'
done | tee "$out/table"

awk 'function median(a, n,   i, j, t) {
         for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
         return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
     { best[NR] = $3; chunks[NR] = $5; len[NR] = $6; first[NR] = $10; if ($7 != "-") { done += $7 * $4; ended += $4 }
       if (min == "" || $5 < min) min = $5 }
     END { printf "median best %s, median s/run %s, median first run %s s, finished runs last %.1f s on average, fewest chunks %s\n",
                  median(best, NR), median(len, NR), median(first, NR), ended ? done / ended : 0, min }' "$out/table"
