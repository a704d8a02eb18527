#!/usr/bin/env bash
# Installs what is missing, checks the sources, builds everything and runs every test, headless:
#   0. the source checks: the format of every C++ file, and the includes of every folder against the
#      table of allowed directions between the layers (tools/check-layers.py);
#   1. the normal build and its tests;
#   2. a short run of each fuzz target (clang, libFuzzer) from its seed corpus;
#   3. the whole test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Every stage runs even when an earlier one failed (a stage whose build fails runs no tests); the
# script ends with one line per stage and exits non-zero when any stage failed.
#
# Build folders: TG_BUILD_DIR (build), TG_FUZZ_BUILD_DIR (build-fuzz), TG_ASAN_BUILD_DIR (build-asan).
# TG_FUZZ_RUNS (20000) sets the executions of each fuzz target; TG_SKIP_FUZZ=1 and TG_SKIP_SANITIZE=1
# leave stages 2 and 3 out for a quicker run at the desk.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh || { echo "test.sh: installing the dependencies failed" >&2; exit 1; }

build=${TG_BUILD_DIR:-build}
fuzz_build=${TG_FUZZ_BUILD_DIR:-build-fuzz}
asan_build=${TG_ASAN_BUILD_DIR:-build-asan}
fuzz_runs=${TG_FUZZ_RUNS:-20000}
jobs=$(nproc 2>/dev/null || echo 2)

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

results=()
failed=0
stage_start=0
stage_begin() {
  stage_start=$SECONDS
  echo
  echo "==== test.sh: $* ===="
}
# stage_end <name> <exit status>: notes the stage's result and time.
stage_end() {
  local verdict=passed
  if [ "$2" -ne 0 ]; then verdict=FAILED; failed=1; fi
  results+=("$(printf '%-42s %-7s %5d s' "$1" "$verdict" $((SECONDS - stage_start)))")
}

# build_and_test <name> <folder> <cmake options...>: configures and builds the folder, then, when the
# build succeeded, runs its tests.
build_and_test() {
  local name=$1 dir=$2 status=0
  shift 2
  stage_begin "$name build in $dir"
  { cmake -S . -B "$dir" "$@" >/dev/null && cmake --build "$dir" -j "$jobs"; } || status=$?
  stage_end "$name build" $status
  [ $status -eq 0 ] || return 0
  stage_begin "tests of the $name build"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" || status=$?
  stage_end "$name build's tests" $status
}

# 0. Source checks.
stage_begin "source checks"
status=0
bash scripts/check-format.sh || status=$?
python3 tools/check-layers.py || status=$?
stage_end "source checks" $status

# 1. Normal build and tests.
build_and_test normal "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTG_WERROR=ON

# 2. Fuzzing: a crash, leak or sanitizer report in either target fails the stage.
if [ "${TG_SKIP_FUZZ:-0}" != 1 ]; then
  stage_begin "fuzzing, $fuzz_runs executions of each target, in $fuzz_build"
  status=0
  TG_FUZZ_BUILD_DIR=$fuzz_build bash fuzz/run.sh -runs="$fuzz_runs" || status=$?
  stage_end "fuzzing" $status
fi

# 3. The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer. Each test program is one
# CTest test there and runs all its cases in one process (TG_TEST_PER_PROGRAM, cmake/tests.cmake): an
# instrumented program starts slowly, and starting it once per case cost five times the cases' run. The
# real program is started 5 times instead of 50 (tests/app). A leak, a memory error or undefined
# behaviour fails the program whose case caused it, and the output names the case; leaks that lie
# wholly inside system libraries would be suppressed by tests/support/lsan.supp. The build is
# unoptimised: it compiles in about half the time, and keeps assertions (ours and Qt's) on; its debug
# information is line tables only (-g1), which is what the reports' stacks need, about a tenth less
# to compile.
if [ "${TG_SKIP_SANITIZE:-0}" != 1 ]; then
  export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
  export LSAN_OPTIONS=suppressions=$root/tests/support/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  build_and_test sanitizer "$asan_build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DTG_SANITIZE=ON -DTG_WERROR=ON -DTG_BUILD_BENCH=OFF
fi

echo
echo "==== test.sh: summary (total $SECONDS s) ===="
printf '%s\n' "${results[@]}"
exit $failed
