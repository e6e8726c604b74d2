#!/usr/bin/env bash
# The real window on a virtual X server: it opens and paints, a second start raises it and
# exits 0, SIGTERM ends it with 0 and a save, and the next start puts the moved and resized
# window back exactly. Skipped (77) where there is no Xvfb.
set -euo pipefail
tovik=$1
if [ "${2:-}" != "--inside" ]; then
  command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v xwd >/dev/null &&
    command -v convert >/dev/null || { echo "no Xvfb, xdotool, xwd or convert: skipped"; exit 77; }
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$tovik" --inside
fi

run=$(mktemp -d)
trap 'kill "$first" 2>/dev/null || true; rm -rf "$run"' EXIT
chmod 700 "$run"
# The settings of a first run, in a folder of its own.
export XDG_RUNTIME_DIR=$run XDG_CONFIG_HOME=$run SDL_AUDIODRIVER=dummy

"$tovik" --log-stderr 2>"$run/first.log" &
first=$!
wid=$(timeout 10 xdotool search --sync --name "Tovik Zubrel" | head -1)
[ -n "$wid" ] || { echo "no window appeared"; exit 1; }
sleep 1.5  # past the title image

eval "$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {print "x=" $4} /Absolute upper-left Y/ {print "y=" $4}
  /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
[ "$w" -ge 640 ] && [ "$h" -ge 480 ] || { echo "window is $w x $h, expected at least 640 x 480"; exit 1; }
pixel() { xwd -root -silent | convert xwd:- -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -1; }
# Below the 20-row menu bar, and above the 64-row tool bar.
top=$(pixel $((x + w / 2)) $((y + 22)))
bottom=$(pixel $((x + w / 2)) $((y + h - 70)))
echo "window $w x $h at $x,$y; top $top, bottom $bottom"
# A first run shows the Kennel over its tiled backdrop, which fills the whole client area.
[ "$top" != "#000000" ] && [ "$bottom" != "#000000" ] || { echo "the frame was not painted"; exit 1; }

start=$(date +%s%N)
timeout 5 "$tovik" || { echo "second start answered $?, expected 0"; exit 1; }
echo "second start ended after $(( ($(date +%s%N) - start) / 1000000 )) ms"
kill -0 "$first" || { echo "the first instance is gone"; exit 1; }

xdotool windowmove "$wid" 60 40 windowsize "$wid" 700 520
sleep 0.5
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
  /Width:/ {w=$2} /Height:/ {h=$2} END {print x "," y " " w "x" h}'; }
moved=$(geometry "$wid")
kill -TERM "$first"
code=0
wait "$first" || code=$?
[ "$code" -eq 0 ] || { echo "closing answered $code"; cat "$run/first.log"; exit 1; }
[ ! -e "$run/tovik.sock" ] || { echo "the instance socket was left behind"; exit 1; }
grep -q '^WindowPlacement = BYTES' "$run/tovik/settings.ini" || { echo "nothing saved"; exit 1; }

"$tovik" --log-stderr 2>"$run/again.log" &
first=$!
wid=$(timeout 10 xdotool search --sync --name "Tovik Zubrel|Rover" | head -1)
sleep 0.5
again=$(geometry "$wid")
echo "moved to $moved, started again at $again"
[ "$again" = "$moved" ] || { echo "the window did not come back where it was"; exit 1; }
kill -TERM "$first"
wait "$first"
echo "ok"
