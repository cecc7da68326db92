#!/usr/bin/env bash
# Builds every deliverable and runs every test: the x86-64 and i386 Linux
# libraries natively (i386 under qemu where the kernel needs it), then the
# x86-64 and i386 Windows DLLs under Wine, then two sanitizer builds with
# clang: AddressSanitizer and UndefinedBehaviorSanitizer over every suite, and
# ThreadSanitizer over the suites that start threads.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/cmake/setup-machine.sh"

source "$root/cmake/phases.sh"

jobs=$(nproc)
# Every build goes through ccache: a second run rebuilds only what changed.
launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
build() {  # build <folder> [cmake arguments...] [-- targets...]
  local dir=$root/build/$1 options=() targets=()
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
  [ $# -gt 0 ] && shift && targets=(--target "$@")
  phase_begin "Building $dir"
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${options[@]}" \
    >/dev/null
  cmake --build "$dir" -j "$jobs" "${targets[@]}" >/dev/null
  phase_end
}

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

# The x64 build carries the benchmarks too, so that they cannot rot; ctest
# runs one short pass of them (bench_smoke), timing nothing.
# The Linux builds install into /usr (the Debian layout of their packages).
build x64 -DZELTO_BUILD_BENCH=ON -DCMAKE_INSTALL_PREFIX=/usr
build x86 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i386-linux.cmake" -DCMAKE_INSTALL_PREFIX=/usr
build win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake"
build win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake"
# The sanitizer builds: everything but the benchmarks and Octave's gateways
# (the root CMakeLists.txt says why) under AddressSanitizer, with the fuzzers;
# under ThreadSanitizer only the programs that start threads.
clang=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
build asan "${clang[@]}" -DZELTO_SANITIZE=address,undefined -DZELTO_BUILD_FUZZERS=ON
build tsan "${clang[@]}" -DZELTO_SANITIZE=thread -- zelto_thread_suites
wine_prefix win64 /usr/lib/wine/wine64
# 32-bit Wine under qemu-i386 maps its shared user data at 0x7ffe0000, which
# qemu's default guest address space leaves it no room for ("failed to map the
# shared user data"); a slightly smaller reserved space lets it start.
win32_qemu_va=
[ -e /proc/sys/fs/binfmt_misc/qemu-i386 ] && win32_qemu_va=0xf7000000
(
  [ -n "$win32_qemu_va" ] && export QEMU_RESERVED_VA=$win32_qemu_va
  wine_prefix win32 /usr/lib/wine/wine
) || exit 1

status=0
for arch in x64 x86 win64 win32; do
  phase_begin "Tests of the $arch build"
  (
    [ "$arch" = win32 ] && [ -n "$win32_qemu_va" ] && export QEMU_RESERVED_VA=$win32_qemu_va
    ctest --test-dir "$root/build/$arch" -j "$jobs" --output-on-failure
  ) || status=1
  phase_end
done
# Every report stops its program: leaks included, and undefined behaviour
# (built without recovery).
phase_begin "Tests of the asan build"
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:check_initialization_order=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$root/build/asan" -j "$jobs" --output-on-failure || status=1
phase_end
# Only the programs that start threads are built there; every program runs
# under "setarch x86_64 -R" (set in CMake).
phase_begin "Tests of the tsan build"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir "$root/build/tsan" -L threads -j "$jobs" --output-on-failure || status=1
phase_end
if [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
  left_out=$(grep -v '^#' "$root/tests/left-out-under-qemu-wine32.txt" | paste -sd' ' || true)
  echo "Note: 32-bit Wine ran under qemu here; the i386 Windows tests that need threads running side by side were left out ($left_out; they ran in the other builds)."
fi
exit $status
