#!/usr/bin/env bash
# Set-up, build, run and test in one place.
#   ./tovik.sh run [program options]   install what is missing, build the program, start it
#   ./tovik.sh test                    install what is missing, build, run every test headless
#   ./tovik.sh test-sanitized          the same in build-asan, under address and UB sanitizers
#   ./tovik.sh build                   install what is missing and build
#   ./tovik.sh bench                   build with the benchmarks and run them
#   ./tovik.sh package                 build and make a Debian package (build/tovik_*.deb)
#   ./tovik.sh setup                   only install what is missing
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ make pkg-config git python3
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libfluidsynth-dev libjack-jackd2-dev
  timgm6mb-soundfont fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  xvfb xauth x11-apps x11-utils imagemagick xdotool sox ffmpeg
  python3-ezdxf python3-pivy desktop-file-utils appstream libdbus-1-dev python3-dbus dbus)

setup() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "tovik: installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

JOBS=$(nproc 2>/dev/null || echo 2)
[ "$JOBS" -gt 8 ] && JOBS=8

# Optimised without debug information: the build is most of the test command's time.
# Benchmarks are built only by the bench command.
# build [TARGET]: everything, or only TARGET (the program and its data for run).
build() {
  setup
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTOVIK_BENCH="${BENCH:-OFF}" >/dev/null
  cmake --build build -j "$JOBS" ${1:+--target "$1"}
}

case "${1:-}" in
  setup) setup ;;
  build) build ;;
  run) shift; build tovik; exec ./build/tovik "$@" ;;
  package)
    build
    (cd build && cpack -G DEB)
    ;;
  bench)
    BENCH=ON build
    for b in build/bench/*; do [ -x "$b" ] && "$b"; done
    ;;
  test)
    build
    cd build
    # Headless: nothing in the suite needs a display; the screenshot tests start their own Xvfb.
    env -u DISPLAY SDL_AUDIODRIVER=dummy ctest -j "$JOBS" --output-on-failure --timeout 600
    ;;
  test-sanitized)
    # The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer in a
    # folder of its own; any report fails its test. Leaks inside fontconfig and libdbus are
    # theirs, not ours, and suppressed, also for the generators the build runs.
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    setup
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Release -DTOVIK_SANITIZE=ON -DTOVIK_BENCH=OFF >/dev/null
    cmake --build build-asan -j "$JOBS"
    cd build-asan
    env -u DISPLAY SDL_AUDIODRIVER=dummy ctest -j "$JOBS" --output-on-failure --timeout 600
    ;;
  *) echo "usage: $0 run|test|test-sanitized|build|bench|package|setup" >&2; exit 2 ;;
esac
