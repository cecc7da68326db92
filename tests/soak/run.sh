#!/usr/bin/env bash
# The long soak: an hour of mixed calls against the simulated controller at ten
# times real time after a warm-up of two minutes (and 5000 rounds), its
# resident memory printed every minute, built in the x86-64 build if it is not
# there yet.
#
#   bash tests/soak/run.sh [seconds]     3600 by default
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-3600}
if [ ! -x "$root/build/x64/bin/zelto_soak" ]; then
  cmake --preset x64 >/dev/null
  cmake --build --preset x64 --target zelto_soak
fi
exec "$root/build/x64/bin/zelto_soak" --seconds "$seconds" --warmup 120 --report 60 --speed 10
