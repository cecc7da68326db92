#!/usr/bin/env bash
# Builds the library and runs the example program against the simulated controller.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/cmake/setup-machine.sh"
cmake -S "$root" -B "$root/build/x64" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/x64" -j "$(nproc)" --target move_two_axes
"$root/build/x64/bin/move_two_axes"
