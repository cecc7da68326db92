#!/usr/bin/env bash
# Builds every deliverable and runs every test, each build through its CMake
# preset (CMakePresets.json), and stops at the first failure: first the format
# check and the x86-64 Linux build with its tests (the fast lane) and
# clang-tidy over the library and the simulated controller, then the
# i386 Linux build (its programs under qemu where the kernel needs it), the
# x86-64 and i386 Windows DLLs (tested under Wine), and two sanitizer builds
# with clang: AddressSanitizer and UndefinedBehaviorSanitizer over every suite,
# and ThreadSanitizer over the suites that start threads. Warnings are errors
# in every build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash "$root/cmake/setup-machine.sh"

source "$root/cmake/phases.sh"

jobs=$(nproc)
logs=$root/build/logs
mkdir -p "$logs"
# Runs a command quietly into a log, which is shown when it fails.
quiet() {  # quiet <log name> <command...>
  local log=$logs/$1
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 200 "$log" >&2
    echo "failed: $* (whole output in $log)" >&2
    exit 1
  fi
}
# Every build goes through ccache (set in the presets): a second run rebuilds
# only what changed.
build() {  # build <preset>
  phase_begin "Building build/$1"
  quiet "configure-$1.txt" cmake --preset "$1"
  quiet "build-$1.txt" cmake --build --preset "$1" -j "$jobs"
  phase_end
}
run_tests() {  # run_tests <preset>
  phase_begin "Tests of the $1 build"
  ctest --preset "$1" -j "$jobs"
  phase_end
}

phase_begin "Format check"
bash "$root/cmake/format.sh" --check
phase_end

# The fast lane: the x86-64 build and its tests, before anything else is built.
# It carries the benchmarks too, so that they cannot rot; ctest runs one short
# pass of them (bench_smoke), timing nothing. The Linux builds install into
# /usr (the Debian layout of their packages).
build x64
run_tests x64

# clang-tidy over the library's and the simulated controller's sources, from
# the x64 build's compile commands (.clang-tidy, simulator/.clang-tidy).
phase_begin "clang-tidy"
quiet "clang-tidy.txt" bash "$root/cmake/tidy.sh" "$root/build/x64"
phase_end

# Whether Wine runs a Windows program in the current prefix. Wine writes the
# prefix's registry only when its server exits, so the server is waited for
# first and the answer comes from a program that actually ran.
wine_runs() {  # wine_runs <wine loader>
  local out
  out=$(timeout 600 "$1" cmd.exe /c echo zelto-wine-ok 2>/dev/null | tr -d '\r') || true
  "${1%/*}/wineserver" -w 2>/dev/null || true
  [ "$out" = zelto-wine-ok ]
}

# Makes the Wine prefix of a build folder (kept under it); fails loudly when
# Wine cannot start.
wine_prefix() {  # wine_prefix <folder> <wine loader>
  local dir=$root/build/$1
  export WINEPREFIX=$dir/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
  # A finished prefix has its registry; anything else is an interrupted
  # set-up and is made again.
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  phase_begin "Creating the Wine prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  timeout 900 "$2" wineboot.exe -i >/dev/null 2>&1 || true
  "${2%/*}/wineserver" -w 2>/dev/null || true
  if ! wine_runs "$2" || [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Wine could not start ($2): the Windows tests cannot run on this machine." >&2
    exit 1
  fi
  phase_end
}

build x86
build win64
build win32
# The sanitizer builds: everything but the benchmarks and Octave's gateways
# (the root CMakeLists.txt says why) under AddressSanitizer, with the fuzzers;
# under ThreadSanitizer only the programs that start threads.
build asan
build tsan
wine_prefix win64 /usr/lib/wine/wine64
# 32-bit Wine under qemu-i386 maps its shared user data at 0x7ffe0000, which
# qemu's default guest address space leaves it no room for ("failed to map the
# shared user data"); a slightly smaller reserved space lets it start.
win32_qemu_va=
[ -e /proc/sys/fs/binfmt_misc/qemu-i386 ] && win32_qemu_va=0xf7000000
(
  [ -n "$win32_qemu_va" ] && export QEMU_RESERVED_VA=$win32_qemu_va
  wine_prefix win32 /usr/lib/wine/wine
)

# The win32 test preset sets the same reserved space (ignored where no qemu runs).
# Only the programs that start threads are built in the tsan build, and every
# program there runs under "setarch x86_64 -R" (set in CMake).
for preset in x86 win64 win32 asan tsan; do
  run_tests "$preset"
done
if [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
  left_out=$(grep -v '^#' "$root/tests/left-out-under-qemu-wine32.txt" | paste -sd' ' || true)
  echo "Note: 32-bit Wine ran under qemu here; the i386 Windows tests that need threads running side by side were left out ($left_out; they ran in the other builds)."
fi
