#!/usr/bin/env bash
# A window run on a virtual X server: it carries the launcher's class, opens at the stored
# size choice (2x) sharp, records what the user does, and its recording replayed headless
# ends in the same state. Skipped (77) where there is no Xvfb.
set -euo pipefail
tovik=$1
if [ "${2:-}" != "--inside" ]; then
  command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null ||
    { echo "no Xvfb, xdotool or xprop: skipped"; exit 77; }
  exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$tovik" --inside
fi

run=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$run"' EXIT
chmod 700 "$run"
export XDG_RUNTIME_DIR=$run XDG_CONFIG_HOME=$run SDL_AUDIODRIVER=dummy
mkdir -p "$run/tovik"
printf '[Software\\Telmuri Interactive\\Tovik\\1.0]\nDoggyType = DWORD 1\nScale = DWORD 2\nVolume = DWORD 50\n' \
  > "$run/tovik/settings.ini"

# A fixed calendar: the dates the window run stores must not depend on when its second ends.
"$tovik" --size 640x480 --now 2026-06-01T12:00:00 --record "$run/r.txt" --state "$run/window.json" \
  2>"$run/window.log" &
pid=$!
wid=$(timeout 10 xdotool search --sync --class MulboIWindow | head -1)
[ -n "$wid" ] || { echo "no window appeared"; exit 1; }
xprop -id "$wid" WM_CLASS | grep -q '"MulboIWindow", "MulboIWindow"' || { xprop -id "$wid" WM_CLASS; exit 1; }
sleep 1.5
size=$(xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
# 640 x 480 program pixels and the 20-row menu bar, each pixel two by two.
[ "$size" = "1280x1000" ] || { echo "the window is $size at size 2x"; exit 1; }
xdotool windowfocus --sync "$wid" mousemove --window "$wid" 600 500 mousedown 1
sleep 0.3
xdotool mousemove --window "$wid" 700 450
sleep 0.3
xdotool mouseup 1 key F2
sleep 1
kill -TERM "$pid"
wait "$pid"
grep -q ' mouse-down ' "$run/r.txt" || { echo "no press was recorded"; cat "$run/r.txt"; exit 1; }

env -u DISPLAY "$tovik" --headless --replay "$run/r.txt" --state "$run/replay.json"
python3 - "$run/window.json" "$run/replay.json" <<'PY'
import json, sys
window, replay = (json.load(open(p)) for p in sys.argv[1:3])
# The calendar of the window run ran on, and the desktop placed its window.
for s in (window, replay):
    s.pop("clock")
    s["settings"].pop("WindowPlacement")
if window != replay:
    print("the replay ended elsewhere:", [k for k in window if window[k] != replay.get(k)])
    sys.exit(1)
PY
echo "ok"
