#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the launcher, icons and metadata are in
# their places and valid, and starts the installed program headless, finding its data there.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/tovik share/applications/org.tovik.Tovik.desktop \
         share/metainfo/org.tovik.Tovik.metainfo.xml share/tovik/Creatures/YRover.ban; do
  [ -e "$prefix/$f" ] || { echo "missing $f"; exit 1; }
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/tovik.png
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || { echo "bad icon $icon"; exit 1; }
done
grep -qx 'StartupWMClass=MulboIWindow' "$prefix/share/applications/org.tovik.Tovik.desktop"
desktop-file-validate "$prefix/share/applications/org.tovik.Tovik.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.tovik.Tovik.metainfo.xml" >/dev/null
cd "$prefix"
printf 'dog 1 1\nsteps 3\nstate state.json\n' > script.txt
env -u DISPLAY HOME="$prefix" XDG_CONFIG_HOME= "$prefix/bin/tovik" --headless --script script.txt \
  --log-stderr 2> log.txt
if grep -q 'no data folder' log.txt; then cat log.txt; exit 1; fi
python3 -c 'import json,sys; d=json.load(open("state.json")); sys.exit(0 if d["dog"] else 1)'
