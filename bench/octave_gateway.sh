#!/usr/bin/env bash
# Times a gateway call in Octave (ZeltoMotionMoveAbs_internal against the
# simulated controller) against a module that does nothing with the same
# inputs, in one Octave run, and prints the ratio.
# Usage: bench/octave_gateway.sh [build folder, default build/x64] [calls] [rounds]
# The build folder is configured (again) with -DZELTO_BUILD_BENCH=ON; it needs
# the tests too (the simulated controller's controls, zelto_sim).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/x64}
calls=${2:-20000}
rounds=${3:-7}
cmake -S "$root" -B "$build" -DZELTO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target bench_empty_gateway zelto_sim \
  ZeltoConnect_internal_octave ZeltoCommandExecute_internal_octave \
  ZeltoMotionMoveAbs_internal_octave >/dev/null
octave-cli --no-gui --norc --no-history --path "$build/bin" --path "$build/bench" \
  --path "$build/tests/matlab" --path "$root/bench" --eval "octave_gateway_bench($calls, $rounds)"
