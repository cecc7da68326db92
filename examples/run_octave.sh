#!/usr/bin/env bash
# Builds the Octave gateways and runs the Octave example session against the
# simulated controller.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/cmake/setup-machine.sh"
cd "$root"
cmake --preset x64 >/dev/null
targets=$(cmake --build "$root/build/x64" --target help | grep -oE '[A-Za-z]+_internal_octave' | sort -u)
# shellcheck disable=SC2086
cmake --build "$root/build/x64" -j "$(nproc)" --target $targets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
octave-cli --no-gui --norc --no-history --path "$root/build/x64/bin" --path "$root/examples" \
  --eval "octave_session('$work')"
