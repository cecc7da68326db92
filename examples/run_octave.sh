#!/usr/bin/env bash
# Builds the Octave gateways and the toolbox and runs an Octave example session
# against the simulated controller:
#   bash examples/run_octave.sh           the session through the toolbox
#                                         (octave_toolbox_session.m), plot in
#                                         build/user/octave_session/octave_toolbox_session.png
#   bash examples/run_octave.sh gateways  the session through the gateways alone
#                                         (octave_session.m), plot in
#                                         build/user/octave_session/octave_session.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
which=${1:-toolbox}
case "$which" in
  toolbox) session="octave_toolbox_session('$root/examples/pattern.pgm', '$root/build/user/octave_session')" ;;
  gateways) session="octave_session('$root/build/user/octave_session')" ;;
  *) echo "usage: $0 [toolbox|gateways]" >&2; exit 2 ;;
esac
bash "$root/cmake/setup-machine.sh" user
cd "$root"
cmake --preset user >/dev/null
targets=$(cmake --build "$root/build/user" --target help | grep -oE '[A-Za-z]+_internal_octave' | sort -u)
# shellcheck disable=SC2086
cmake --build "$root/build/user" -j "$(nproc)" --target $targets zelto_toolbox
work=$root/build/user/octave_session
mkdir -p "$work"
octave-cli --no-gui --norc --no-history --path "$root/build/user/bin" --path "$root/examples" \
  --eval "$session"
