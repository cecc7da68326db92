#!/usr/bin/env bash
# Builds the x86-64 and the i386 libraries and runs every test of both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/cmake/setup-machine.sh"

jobs=$(nproc)
build() {  # build <folder> [cmake arguments...]
  local dir=$root/build/$1
  shift
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

build x64
build x86 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i386-linux.cmake"

status=0
for arch in x64 x86; do
  echo "== Tests of the $arch build"
  ctest --test-dir "$root/build/$arch" -j "$jobs" --output-on-failure || status=1
done
exit $status
