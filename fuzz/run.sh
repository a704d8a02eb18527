#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each one from its seed corpus in fuzz/corpus/<target>/.
#
#   bash fuzz/run.sh                 60 seconds each
#   bash fuzz/run.sh 600             600 seconds each
#   bash fuzz/run.sh -runs=1000000   a million executions each
#   bash fuzz/run.sh -runs=20000 -seed=1
#
# Arguments after a number of seconds, or all of them, go to libFuzzer as they are. The build folder is
# build-fuzz (TG_FUZZ_BUILD_DIR changes it); in it, corpus/<target>/ collects the inputs found (the
# seed corpus in the repository is only read), logs/<target>.log holds the fuzzer's output and
# artifacts/<target>/ the input of a crash, leak or sanitizer report. Any of those fails the script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TG_FUZZ_BUILD_DIR:-$root/build-fuzz}
case "$build" in /*) ;; *) build=$root/$build ;; esac
targets=(keypad_fuzzer record_fuzzer)

limit=(-max_total_time=60)
if [ $# -gt 0 ]; then
  case "$1" in
    *[!0-9]*) limit=() ;;
    *) limit=(-max_total_time="$1"); shift ;;
  esac
fi

for tool in clang++ cmake; do
  command -v "$tool" >/dev/null || { echo "fuzz: $tool is missing (bash scripts/install-deps.sh installs it)" >&2; exit 1; }
done

jobs=$(nproc 2>/dev/null || echo 2)
echo "fuzz: building ${targets[*]} with clang in $build"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTG_FUZZ=ON -DTG_WERROR=ON -DTG_SANITIZE=OFF -DTG_BUILD_TESTS=OFF -DTG_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The record fuzzer writes files for some inputs: a folder in memory keeps that cheap.
tmp=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ -w /dev/shm ]; then tmp=/dev/shm; fi

failed=()
for t in "${targets[@]}"; do
  work=$build/corpus/$t
  artifacts=$build/artifacts/$t
  log=$build/logs/$t.log
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  # Longer keypad inputs reach nothing new; a record of 45 lines is about 430 bytes.
  case $t in keypad_fuzzer) options=(-max_len=256) ;; *) options=(-max_len=4096) ;; esac
  [ -f "$root/fuzz/$t.dict" ] && options+=(-dict="$root/fuzz/$t.dict")
  echo "fuzz: running $t ${limit[*]} $* (log: $log)"
  status=0
  TMPDIR=$tmp "$build/fuzz/$t" -print_final_stats=1 -artifact_prefix="$artifacts/" "${options[@]}" "${limit[@]}" "$@" \
    "$work" "$root/fuzz/corpus/$t" >"$log" 2>&1 || status=$?

  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)
  corpus=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -n 1 || true)
  if [ "$status" -ne 0 ]; then
    echo "fuzz: $t FAILED (exit $status); the last lines of its log:" >&2
    tail -n 60 "$log" >&2
    failed+=("$t")
  else
    echo "fuzz: $t passed: ${runs:-?} executions, ${speed:-?} exec/s, ${cov:-no coverage line}, ${corpus:-}"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
