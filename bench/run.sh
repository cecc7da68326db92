#!/usr/bin/env bash
# Builds the benchmarks in Release (build/bench-x64; build/bench-win64 for the
# Windows timing loop, run under wine64 when it is installed), runs them and
# prints one table: each figure, the library's time, its baseline's from the
# same run, their ratio, the target and whether it is met.
# Usage: bash bench/run.sh [results folder, default build/bench-x64/results]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/bench-x64
results=${1:-$build/results}
jobs=$(nproc)
configure=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER_LAUNCHER=ccache
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DZELTO_BUILD_BENCH=ON -DZELTO_BUILD_TESTS=OFF)
# The Python package too (its configure check needs cffi, numpy and pytest), for
# its figures against the Release library of the same build; not in the
# Windows build, which has no Python package.
python_configure=(-DZELTO_BUILD_PYTHON=ON)

echo "Building $build (Release)" >&2
cmake -S "$root" -B "$build" "${configure[@]}" "${python_configure[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target bench_library bench_end_to_end bench_number_text \
  bench_python bench_octave bench_remote zelto_simd >/dev/null
mkdir -p "$results"
rm -f "$results"/*.json "$results"/wine_loop.txt

# Three repetitions of each; the table takes the fastest.
gbench=(--benchmark_repetitions=3 --benchmark_format=console)
run() {  # run <program> <json name>
  echo "Running $(basename "$1")" >&2
  "$1" "${gbench[@]}" --benchmark_out_format=json --benchmark_out="$results/$2" >/dev/null
}
run "$build/bench/null-platform/bench_library" library.json
run "$build/bin/bench_end_to_end" end_to_end.json
run "$build/bin/bench_number_text" number_text.json
# Through a controller process of its own (a Unix socket), against a raw
# ping-pong of the same sizes in the same run.
echo "Running bench_remote against zelto-simd" >&2
"$root/tests/remote/with_controller.sh" "$build/bin/zelto-simd" "$build/bin/bench_remote" \
  "${gbench[@]}" --benchmark_out_format=json --benchmark_out="$results/remote.json" >/dev/null
# The same commands with the live view on and one client reading its event
# stream throughout (it connects once the benchmark's first connection has
# started the view).
echo "Running bench_end_to_end watched by a live view client" >&2
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 - "$port" <<'WATCH' &
import sys, time, urllib.request
for _ in range(400):
    try:
        with urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/events") as stream:
            while stream.read(65536):
                pass
        break
    except OSError:
        time.sleep(0.05)
WATCH
watcher=$!
ZELTO_SIM_VIEW=$port "$build/bin/bench_end_to_end" "${gbench[@]}" \
  --benchmark_filter='EndToEnd_Command_Library' --benchmark_out_format=json \
  --benchmark_out="$results/end_to_end_watched.json" >/dev/null 2>&1
kill "$watcher" 2>/dev/null || true
wait "$watcher" 2>/dev/null || true
# The same commands with a controller made without a thread of its own, as
# the controller was before it ran on its own.
echo "Running bench_end_to_end with the controller's own thread off" >&2
ZELTO_SIM_OWN_THREAD=0 "$build/bin/bench_end_to_end" "${gbench[@]}" \
  --benchmark_filter='EndToEnd_Command_Library' --benchmark_out_format=json \
  --benchmark_out="$results/end_to_end_own_thread_off.json" >/dev/null 2>&1
echo "Running python_bench.py" >&2
platform=$build/bench/null-platform
ZELTO_LIBRARY=$platform/libZeltoC64.so.6 PYTHONPATH=$build/python \
  "$(sed -n 's/^ZELTO_PYTHON:FILEPATH=//p' "$build/CMakeCache.txt")" "$root/bench/python_bench.py" \
  --platform "$platform" --out "$results/python.json"

echo "Running octave_gateway_bench.m" >&2
LD_LIBRARY_PATH=$platform octave-cli --no-gui --norc --no-history --path "$build/bin" \
  --path "$build/bench" --path "$root/bench" \
  --eval "octave_gateway_bench(20000, 7, '$results/octave.json')" >/dev/null

wine=/usr/lib/wine/wine64
if [ -x "$wine" ] && command -v x86_64-w64-mingw32-g++ >/dev/null; then
  win=$root/build/bench-win64
  echo "Building $win (Release, mingw-w64) and running its timing loop under wine64" >&2
  cmake -S "$root" -B "$win" "${configure[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
  cmake --build "$win" -j "$jobs" --target bench_last_error_loop >/dev/null
  export WINEPREFIX=$win/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    rm -rf "$WINEPREFIX"
    timeout 900 "$wine" wineboot.exe -i >/dev/null 2>&1 || true
    "${wine%/*}/wineserver" -w 2>/dev/null || true
  fi
  timeout 600 "$wine" "$win/bench/null-platform/bench_last_error_loop.exe" 2000000 15 \
    | tr -d '\r' >"$results/wine_loop.txt" || echo "the timing loop did not run under Wine" >&2
else
  echo "wine64 or the mingw-w64 compiler is not installed: the Windows timing loop was not run" >&2
fi

python3 "$root/bench/table.py" "$results"
