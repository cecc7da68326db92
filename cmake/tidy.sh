#!/usr/bin/env bash
# clang-tidy over the library's own sources (core/, commands/, services/,
# enums/, errortags/) and the simulated controller's (simulator/), with the
# checks of .clang-tidy (simulator/.clang-tidy for the simulated controller),
# every finding an error. It reads the compile commands of a configured build
# (default build/x64) without the flags clang does not know (GCC's
# -mtls-dialect). Prints the findings; the exit status is 1 when there are any.
# Usage: bash cmake/tidy.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/x64}")
[ -f "$build/compile_commands.json" ] || {
  echo "tidy: $build/compile_commands.json is missing (configure the build first)" >&2
  exit 2
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 - "$build/compile_commands.json" "$work/compile_commands.json" <<'PY'
import json, sys
commands = json.load(open(sys.argv[1]))
for entry in commands:
    entry["command"] = entry["command"].replace(" -mtls-dialect=gnu2", "")
json.dump(commands, open(sys.argv[2], "w"))
PY
# Sources only: the tests, gateways, tools and generated files are not held to it.
status=0
run-clang-tidy-14 -p "$work" -quiet -j "$(nproc)" \
  "^$root/(core|commands|services|enums|errortags|simulator)/.*\.cpp$" >"$work/out.txt" 2>&1 ||
  status=1
sed 's/\x1b\[[0-9;]*m//g' "$work/out.txt" |
  grep -v -e '^clang-tidy-14 ' -e 'warnings generated' -e '^Suppressed' -e 'Use -header-filter' \
    -e '^Running clang-tidy' -e 'system-headers to display' || true
exit $status
