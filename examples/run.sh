#!/usr/bin/env bash
# The main job: builds the library and runs a whole session against the
# simulated controller (examples/session.c running examples/pattern.pgm), then
# plots the positions it collected with gnuplot. Leaves the table on the
# terminal and build/main/session/session.csv and session.png behind.
# Its build folder, build/main, holds the library, the simulated controller and
# the examples only: no tests, no gateways, so it needs none of their tools.
# With ZELTO_SIM_VIEW set (a port, as in ZELTO_SIM_VIEW=8765), a browser can
# watch the session live at the address the session prints.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/cmake/setup-machine.sh" main
build=$root/build/main
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DZELTO_BUILD_TESTS=OFF -DZELTO_BUILD_OCTAVE=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target zelto_session move_two_axes
out="$build/session"
mkdir -p "$out"
if [ -n "${ZELTO_SIM_VIEW:-}" ]; then
  # The simulated controller serves the view from the session's process (and
  # says so, or why not, when it connects); the session keeps it open a moment
  # at the end.
  case $ZELTO_SIM_VIEW in
    *[!0-9]*) url="http://$ZELTO_SIM_VIEW/" ;;
    *) url="http://127.0.0.1:$ZELTO_SIM_VIEW/" ;;
  esac
  echo "Watch the session live at $url"
fi
"$build/bin/zelto_session" "$root/examples/pattern.pgm" "$out/session.csv"
gnuplot -e "data='$out/session.csv'; out='$out/session.png'" "$root/examples/plot_session.gp"
echo "Plot written to $out/session.png"
