#!/usr/bin/env bash
# cmake --install in a build folder that has built nothing of what it installs
# (configured only) stops before copying anything, names a missing file of
# that folder and says which build it needs.
# Usage: check_install_needs_build.sh <cmake> <source folder> <work folder>
set -uo pipefail
cmake=$1 source=$2 work=$3
rm -rf "$work" && mkdir -p "$work" || exit 2
if ! "$cmake" -S "$source" -B "$work/build" -G Ninja -DZELTO_BUILD_TESTS=OFF \
  -DZELTO_BUILD_OCTAVE=OFF >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  exit 2
fi
output=$("$cmake" --install "$work/build" --prefix "$work/prefix" 2>&1)
status=$?
printf '%s\n' "$output"
# shellcheck source=tests/support/failures.sh
source "$(dirname "$0")/../support/failures.sh"
[ "$status" != 0 ] || fail "cmake --install succeeded"
grep -qF "This build folder has not built $work/build/bin/" <<<"$output" || fail "no missing file named"
grep -qF "cmake --build $work/build --target installed" <<<"$output" || fail "no build command given"
if [ -d "$work/prefix" ] && [ -n "$(find "$work/prefix" -type f)" ]; then
  fail "files were installed: $(find "$work/prefix" -type f | head -3)"
fi
finish
