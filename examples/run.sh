#!/usr/bin/env bash
# The main job: builds the library and runs a whole session against the
# simulated controller (examples/session.c running examples/pattern.pgm), then
# plots the positions it collected with gnuplot. Leaves the table on the
# terminal and build/x64/session/session.csv and session.png behind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/cmake/setup-machine.sh"
cmake -S "$root" -B "$root/build/x64" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$root/build/x64" -j "$(nproc)" --target zelto_session move_two_axes
out="$root/build/x64/session"
mkdir -p "$out"
"$root/build/x64/bin/zelto_session" "$root/examples/pattern.pgm" "$out/session.csv"
gnuplot -e "data='$out/session.csv'; out='$out/session.png'" "$root/examples/plot_session.gp"
echo "Plot written to $out/session.png"
