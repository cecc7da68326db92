#!/usr/bin/env bash
# Runs the toolbox's example session and checks what it says and the plot it
# draws: both messages of the program answered, X and Y back at 0, samples
# collected over the pattern, and a PNG file of the plot.
# Usage: check_octave_toolbox_session.sh <octave-cli> <gateway folder> <examples folder> <work folder>
set -uo pipefail
examples=$3 work=$4
rm -rf "$work" && mkdir -p "$work" || exit 2
# shellcheck source=tests/examples/octave_example.sh
source "$(dirname "$0")/octave_example.sh"
run_octave_example "$1" "$2" "$examples" \
  "octave_toolbox_session('$examples/pattern.pgm', '$work')"
for want in '  controller (task 1, message 1): Two sides drawn, the arc comes next' \
  '  controller (task 1, message 2): Pattern done; X and Y are at 0 and 0' \
  '  messages answered                   2' '  final X                        0.0000' \
  '  final Y                        0.0000' "Plot written to $work/octave_toolbox_session.png"; do
  grep -qxF -- "$want" <<<"$output" || fail "no line: $want"
done
# The pattern takes about 5 s of the controller's time, sampled every 10 ms.
samples=$(sed -n 's/^  samples collected  *//p' <<<"$output")
[ "${samples:-0}" -ge 450 ] || fail "only '${samples:-}' samples collected"
grep -q 'warning\|error' <<<"$output" && fail "a warning or an error was printed"
check_plot "$work/octave_toolbox_session.png"
finish
