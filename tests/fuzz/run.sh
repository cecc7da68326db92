#!/usr/bin/env bash
# A fuzzing campaign: builds (or reuses) the clang AddressSanitizer and
# UndefinedBehaviorSanitizer build with the harnesses under build/fuzz, then
# runs each harness in turn from a copy of its seed corpus outside the
# repository, and prints per harness the inputs run, the time taken and the
# faults found (crashes, sanitizer reports, leaks, time-outs; 0 expected).
#
#   bash tests/fuzz/run.sh            each harness for 10 million inputs
#   bash tests/fuzz/run.sh 600        each harness for 600 seconds at most
#   FUZZERS="fuzz_names fuzz_number" bash tests/fuzz/run.sh 60    only these
#   ZELTO_FUZZ_CAMPAIGN=~/campaign bash tests/fuzz/run.sh 3600
#       a campaign in parts: each run goes on from the folder's corpus and
#       inputs, until each harness has run its 10 million
#
# To end a part early and keep its count: kill -USR1 the running harness
# (libFuzzer stops it cleanly); a file named "stop" in the campaign folder
# keeps the harnesses after it from starting (remove it for the next part).
#
# Faulting inputs are kept in the campaign folder printed at the start.
set -u -o pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
bash "$root/cmake/setup-machine.sh" >/dev/null
build=$root/build/fuzz
seconds=${1:-}
fuzzers=${FUZZERS:-fuzz_names fuzz_command fuzz_program fuzz_files fuzz_messages fuzz_number fuzz_gateway fuzz_link}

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

target=10000000
if [ -n "${ZELTO_FUZZ_CAMPAIGN:-}" ]; then
  campaign=$ZELTO_FUZZ_CAMPAIGN
  mkdir -p "$campaign" || exit 1
else
  campaign=$(mktemp -d "${TMPDIR:-/tmp}/zelto-fuzz-campaign-XXXXXX")
fi
echo "campaign folder: $campaign"
export ZELTO_SIM_SPEED=0
# The harnesses write a scratch file per input: on a memory file system when
# the machine has one, so that no input waits for the disk.
scratch=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm
export ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}
export UBSAN_OPTIONS=print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}

printf '%-14s %12s %9s %8s %7s %12s\n' harness inputs seconds inputs/s faults campaign
total_faults=0
for fuzzer in $fuzzers; do
  [ -e "$campaign/stop" ] && break
  work=$campaign/$fuzzer
  mkdir -p "$work/corpus" "$work/faults"
  cp -n "$root/tests/fuzz/corpus/$fuzzer/"* "$work/corpus/" 2>/dev/null
  # Inputs run by earlier parts of the campaign, one line per part.
  done_before=0
  [ -f "$work/runs" ] && done_before=$(awk '{ n += $1 } END { print n + 0 }' "$work/runs")
  if [ "$done_before" -ge "$target" ]; then
    printf '%-14s %12s %9s %8s %7s %12s\n' "$fuzzer" 0 0 - 0 "$done_before"
    continue
  fi
  limit=(-runs=$((target - done_before)))
  [ -n "$seconds" ] && limit+=(-max_total_time="$seconds")
  dictionary=()
  [ -f "$root/tests/fuzz/$fuzzer.dict" ] && dictionary=(-dict="$root/tests/fuzz/$fuzzer.dict")
  # The harness's own libFuzzer flags, one per line.
  options=()
  [ -f "$root/tests/fuzz/$fuzzer.options" ] && mapfile -t options < <(grep '^-' "$root/tests/fuzz/$fuzzer.options")
  # Faults of this part only: those of earlier parts stay in the folder.
  touch "$work/part-start"
  start=$(date +%s)
  TMPDIR=$scratch "$build/bin/$fuzzer" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/faults/" "${dictionary[@]}" "${options[@]}" "$work/corpus" >"$work/log" 2>&1
  status=$?
  elapsed=$(($(date +%s) - start))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  runs=${runs:-0}
  # libFuzzer also keeps inputs that merely ran slowly (slow-unit-*, e.g. on a
  # busy machine); only crashes, leaks, time-outs and memory blow-ups count.
  faults=$(find "$work/faults" -type f ! -name "slow-unit-*" -newer "$work/part-start" | wc -l)
  if [ "$status" -ne 0 ] && [ "$faults" -eq 0 ]; then faults=1; fi
  total_faults=$((total_faults + faults))
  echo "$runs $elapsed $status" >>"$work/runs"
  printf '%-14s %12s %9s %8s %7s %12s\n' "$fuzzer" "$runs" "$elapsed" \
    "$((runs / (elapsed > 0 ? elapsed : 1)))" "$faults" "$((done_before + runs))"
  if [ "$faults" -ne 0 ]; then
    echo "  see $work/log and $work/faults/"
  fi
done
[ "$total_faults" -eq 0 ]
