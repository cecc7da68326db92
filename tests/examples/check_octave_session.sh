#!/usr/bin/env bash
# Runs the Octave example session and checks what it says and the plot it
# draws: the callback answered, X where the program moved it, the samples read
# back, and a PNG file of the plot.
# Usage: check_octave_session.sh <octave-cli> <gateway folder> <examples folder> <work folder>
set -uo pipefail
octave=$1 gateways=$2 examples=$3 work=$4
rm -rf "$work" && mkdir -p "$work" || exit 2
output=$("$octave" --no-gui --norc --no-history --path "$gateways" --path "$examples" \
  --eval "octave_session('$work')" 2>&1)
status=$?
printf '%s\n' "$output"
# shellcheck source=tests/support/failures.sh
source "$(dirname "$0")/../support/failures.sh"
[ "$status" = 0 ] || fail "octave exited with status $status"
for want in 'callback 100 on task 1 asks: speed for X' 'axis X at 20 (wait timed out: 0)' \
  'collected 250 samples; every 25th (time in ms, X):' "plot written to $work/octave_session.png"; do
  grep -qxF -- "$want" <<<"$output" || fail "no line: $want"
done
# Nothing on the way out: neither Octave's plotting warnings nor its exit message.
grep -q 'warning\|error' <<<"$output" && fail "a warning or an error was printed"
png=$work/octave_session.png
if [ ! -s "$png" ]; then
  fail "no plot at $png"
elif [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
  fail "$png is not a PNG file"
fi
finish
