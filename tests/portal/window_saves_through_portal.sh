#!/usr/bin/env bash
# The real window under Xvfb, beside the fake portal: the tool bar's Snapshot asks the
# desktop's save dialog, and the photograph lands where it answered, with ".bmp" added and the
# folder remembered. Skipped (77) without Xvfb, xdotool, dbus-run-session or python3-dbus.
set -euo pipefail
tovik=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ "${2:-}" != "--inside" ]; then
  command -v xvfb-run >/dev/null && command -v xdotool >/dev/null ||
    { echo "no Xvfb or xdotool: skipped"; exit 77; }
  exec "$here/with_fake_portal.sh" xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$tovik" --inside
fi

run=$(mktemp -d)
trap 'kill "$pet" 2>/dev/null || true; rm -rf "$run"' EXIT
chmod 700 "$run"
mkdir -p "$run/home/Pictures"
export HOME=$run/home XDG_RUNTIME_DIR=$run XDG_CONFIG_HOME=$run SDL_AUDIODRIVER=dummy

"$tovik" --size 640x480 --log-stderr 2>"$run/pet.log" &
pet=$!
wid=$(timeout 10 xdotool search --sync --name "Tovik Zubrel" | head -1)
[ -n "$wid" ] || { echo "no window appeared"; exit 1; }
sleep 1.5  # past the title image
# Client points of the 640 x 480 frame; the window's menu bar strip is 20 rows above them.
click() { xdotool mousemove --window "$wid" "$1" $(($2 + 20)) click 1; sleep 0.5; }
click 320 377  # the first run's Kennel: OK
click 321 381  # the puppy help: OK
click 565 448  # Snapshot
saved="$HOME/Pictures/dog 100%.bmp"
for _ in $(seq 50); do [ -s "$saved" ] && break; sleep 0.1; done
[ -s "$saved" ] || { echo "no photograph at $saved"; ls -R "$run"; cat "$run/pet.log"; exit 1; }
kill -TERM "$pet"
wait "$pet"
grep -q "PhotoPath.*$HOME/Pictures/" "$run/tovik/settings.ini" ||
  { echo "the folder was not remembered"; grep Photo "$run/tovik/settings.ini"; exit 1; }
head -c 2 "$saved" | grep -q BM || { echo "not a bitmap"; exit 1; }
echo "ok: $(stat -c %s "$saved") bytes"
