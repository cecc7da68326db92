#!/usr/bin/env bash
# Runs the Octave example session and checks what it says and the plot it
# draws: the callback answered, X where the program moved it, the samples read
# back, and a PNG file of the plot.
# Usage: check_octave_session.sh <octave-cli> <gateway folder> <examples folder> <work folder>
set -uo pipefail
work=$4
rm -rf "$work" && mkdir -p "$work" || exit 2
# shellcheck source=tests/examples/octave_example.sh
source "$(dirname "$0")/octave_example.sh"
run_octave_example "$1" "$2" "$3" "octave_session('$work')"
for want in 'callback 100 on task 1 asks: speed for X' 'axis X at 20 (wait timed out: 0)' \
  'collected 250 samples; every 25th (time in ms, X):' "plot written to $work/octave_session.png"; do
  grep -qxF -- "$want" <<<"$output" || fail "no line: $want"
done
# Nothing on the way out: neither Octave's plotting warnings nor its exit message.
grep -q 'warning\|error' <<<"$output" && fail "a warning or an error was printed"
check_plot "$work/octave_session.png"
finish
