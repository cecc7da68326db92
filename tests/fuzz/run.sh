#!/usr/bin/env bash
# A fuzzing campaign: builds (or reuses) the clang AddressSanitizer and
# UndefinedBehaviorSanitizer build with the harnesses under build/fuzz, then
# runs each harness in turn from a copy of its seed corpus outside the
# repository, and prints per harness the inputs run, the time taken and the
# faults found (crashes, sanitizer reports, leaks, time-outs; 0 expected).
#
#   bash tests/fuzz/run.sh            each harness for 10 million inputs
#   bash tests/fuzz/run.sh 600        each harness for 600 seconds
#   FUZZERS="fuzz_names fuzz_number" bash tests/fuzz/run.sh 60    only these
#
# Faulting inputs are kept in the campaign folder printed at the start.
set -u -o pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
bash "$root/cmake/setup-machine.sh" >/dev/null
build=$root/build/fuzz
seconds=${1:-}
fuzzers=${FUZZERS:-fuzz_names fuzz_command fuzz_program fuzz_files fuzz_messages fuzz_number fuzz_gateway}

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
if grep -q ZELTO_SANITIZE "$root/CMakeLists.txt"; then
  sanitizer_options=(-DZELTO_SANITIZE=address,undefined)
else
  # The shared libraries are linked with --no-undefined: they take the
  # sanitizer runtimes as shared libraries too.
  runtime=$(dirname "$(clang --print-file-name=libclang_rt.asan-x86_64.so)")
  link="$sanitize -shared-libsan -Wl,-rpath,$runtime"
  sanitizer_options=("-DCMAKE_C_FLAGS=$sanitize" "-DCMAKE_CXX_FLAGS=$sanitize"
    "-DCMAKE_EXE_LINKER_FLAGS=$link" "-DCMAKE_SHARED_LINKER_FLAGS=$link"
    "-DCMAKE_MODULE_LINKER_FLAGS=$link")
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DZELTO_BUILD_FUZZERS=ON -DZELTO_BUILD_OCTAVE=OFF "${sanitizer_options[@]}" || exit 1
fi
# shellcheck disable=SC2086
cmake --build "$build" -j2 --target $fuzzers || exit 1

campaign=$(mktemp -d "${TMPDIR:-/tmp}/zelto-fuzz-campaign-XXXXXX")
echo "campaign folder: $campaign"
export ZELTO_SIM_SPEED=0
export ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}
export UBSAN_OPTIONS=print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}

if [ -n "$seconds" ]; then
  limit=(-max_total_time="$seconds")
else
  limit=(-runs=10000000)
fi

printf '%-14s %12s %9s %8s %7s\n' harness inputs seconds inputs/s faults
total_faults=0
for fuzzer in $fuzzers; do
  work=$campaign/$fuzzer
  mkdir -p "$work/corpus" "$work/faults"
  cp "$root/tests/fuzz/corpus/$fuzzer/"* "$work/corpus/" 2>/dev/null
  dictionary=()
  [ -f "$root/tests/fuzz/$fuzzer.dict" ] && dictionary=(-dict="$root/tests/fuzz/$fuzzer.dict")
  start=$(date +%s)
  "$build/bin/$fuzzer" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/faults/" "${dictionary[@]}" "$work/corpus" >"$work/log" 2>&1
  status=$?
  elapsed=$(($(date +%s) - start))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  runs=${runs:-0}
  # libFuzzer also keeps inputs that merely ran slowly (slow-unit-*, e.g. on a
  # busy machine); only crashes, leaks, time-outs and memory blow-ups count.
  faults=$(find "$work/faults" -type f ! -name "slow-unit-*" | wc -l)
  if [ "$status" -ne 0 ] && [ "$faults" -eq 0 ]; then faults=1; fi
  total_faults=$((total_faults + faults))
  printf '%-14s %12s %9s %8s %7s\n' "$fuzzer" "$runs" "$elapsed" \
    "$((runs / (elapsed > 0 ? elapsed : 1)))" "$faults"
  if [ "$faults" -ne 0 ]; then
    echo "  see $work/log and $work/faults/"
  fi
done
[ "$total_faults" -eq 0 ]
