#!/bin/sh
# Runs a test binary on a private session bus beside our fake portal; 77 (skip) without the
# tools for it.
command -v dbus-run-session >/dev/null 2>&1 || { echo "no dbus-run-session"; exit 77; }
# The system's Python has the Debian modules; another one first in PATH may not.
py=
for p in /usr/bin/python3 python3; do
  if "$p" -c 'import dbus, gi' 2>/dev/null; then py=$p; break; fi
done
[ -n "$py" ] || { echo "no python3-dbus or python3-gi"; exit 77; }
if [ -z "$TOVIK_IN_PRIVATE_BUS" ]; then
  TOVIK_IN_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
here=$(dirname "$0")
ready=$(mktemp)
rm -f "$ready"
"$py" "$here/fake_portal.py" "$ready" &
portal=$!
trap 'kill $portal 2>/dev/null' EXIT
i=0
while [ ! -s "$ready" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
[ -s "$ready" ] || { echo "the fake portal did not start"; exit 1; }
rm -f "$ready"
TOVIK_FAKE_PORTAL=1 "$@"
