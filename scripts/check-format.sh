#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted as .clang-format says. Generated tables
# (*_data.cpp) are left as their scripts write them. Prints the files that differ; exits 1 if any do.
# One clang-format process reads all the files (one process per file took most of the check's time).
set -uo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '_data\.cpp$')
# A file that differs gets one "<file>:<line>:<column>: error: ..." line per place.
report=$(printf '%s\0' "${files[@]}" | xargs -0 clang-format --dry-run --Werror 2>&1 >/dev/null)
status=$?
if [ $status -ne 0 ]; then
  mapfile -t bad < <(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
  if [ ${#bad[@]} -eq 0 ]; then
    echo "check-format: clang-format failed:" >&2
    printf '%s\n' "$report" >&2
    exit 1
  fi
  echo "check-format: not formatted (run: clang-format -i FILE):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "check-format: every file is formatted"
