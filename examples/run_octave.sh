#!/usr/bin/env bash
# Builds the Octave gateways and runs the Octave example session against the
# simulated controller. Leaves its program file and its plot,
# build/user/octave_session/octave_session.png, behind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/cmake/setup-machine.sh" user
cd "$root"
cmake --preset user >/dev/null
targets=$(cmake --build "$root/build/user" --target help | grep -oE '[A-Za-z]+_internal_octave' | sort -u)
# shellcheck disable=SC2086
cmake --build "$root/build/user" -j "$(nproc)" --target $targets
work=$root/build/user/octave_session
mkdir -p "$work"
octave-cli --no-gui --norc --no-history --path "$root/build/user/bin" --path "$root/examples" \
  --eval "octave_session('$work')"
