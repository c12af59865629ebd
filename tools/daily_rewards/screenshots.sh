#!/usr/bin/env bash
# Draws the daily rewards map on the first day of a streak and on the eighth, as a player who
# came back eight days in a row sees it, into docs/screens/. A small time service on this machine
# answers each day's minutes; the game reaches it through $QUOR_SERVICES_CONFIG.
#
#   tools/daily_rewards/screenshots.sh [path/to/quor]
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
quor=${1:-$here/build/asan/src/quor}
work=$(mktemp -d)
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT

port_file=$work/port
minutes_file=$work/minutes
python3 - "$port_file" "$minutes_file" <<'PY' &
import http.server, sys
port_file, minutes_file = sys.argv[1], sys.argv[2]
class TimeHandler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = open(minutes_file).read().encode() if self.path.startswith("/time/") else b"ok"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), TimeHandler)
open(port_file, "w").write(str(server.server_address[1]))
server.serve_forever()
PY
server=$!
for _ in $(seq 50); do [ -s "$port_file" ] && break; sleep 0.1; done
port=$(cat "$port_file")
cat >"$work/services.json" <<JSON
{"timeServiceUrl": "http://127.0.0.1:$port/time/minutes-since-unix-epoch.php",
 "reachabilityProbeUrl": "http://127.0.0.1:$port/"}
JSON
export QUOR_SERVICES_CONFIG=$work/services.json TZ=UTC SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# A player past the tutorial (days spent in it count for nothing): one frame makes the record.
data=$work/data
"$quor" --headless --scene DailyRewards --frames 1 --data-dir "$data" >/dev/null 2>&1
python3 - "$data/quor.dat" <<'PY'
import base64, json, sys
path = sys.argv[1]
record = json.loads(base64.b64decode(open(path).read()))
for level in range(4):
    record.setdefault("LevelRecords", {}).setdefault("Classic", {})[str(level)] = {
        "LevelNumber": level, "HasBeenCompleted": True, "HasReceivedReward": False, "DeathCount": 0}
open(path, "w").write(base64.b64encode(json.dumps(record).encode()).decode())
PY
for day in $(seq 1 8); do
    echo $(( $(date -u -d "2031-03-0$day 12:00" +%s) / 60 )) >"$minutes_file"
    shot=()
    [ "$day" = 1 ] && shot=(--screenshot "$here/docs/screens/daily-rewards-day-1.png")
    [ "$day" = 8 ] && shot=(--screenshot "$here/docs/screens/daily-rewards-day-8.png")
    # A busy machine can end the run's frames before the answer is in: that day is tried again.
    for try in 1 2 3; do
        "$quor" --headless --scene DailyRewards --frames 6000 --data-dir "$data" --log-level info "${shot[@]}" >/dev/null 2>"$work/day$day.log" || { cat "$work/day$day.log"; exit 1; }
        grep -q "New login day" "$work/day$day.log" && break
    done
done
for f in "$work"/day?.log; do grep -h "streak day\|time service\|Set epoch" "$f" || echo "$f: no day"; done
echo "docs/screens/daily-rewards-day-1.png docs/screens/daily-rewards-day-8.png"
