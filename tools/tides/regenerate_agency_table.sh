#!/usr/bin/env bash
# Regenerates tides/agency_gauge_table_data.cpp and docs/tide-fit.md from the agency's files in
# tools/tides/jma-2026, then compares the result with the agency's printed high and low waters.
# Needs Eigen (Debian's libeigen3-dev), installed here when missing. Run from anywhere.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bash "$root/scripts/install-deps.sh" libeigen3-dev
build="${TG_TIDE_TOOLS_BUILD:-$root/build-tide-tools}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTG_BUILD_TIDE_TOOLS=ON -DTG_BUILD_TESTS=OFF \
  -DTG_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target derive_agency_constants
"$build/tools/tides/derive_agency_constants" fit "$root/tools/tides/jma-2026" \
  "$root/tides/agency_gauge_table_data.cpp" "$root/docs/tide-fit.md"
# The comparison runs on the table just written.
cmake --build "$build" -j2 --target derive_agency_constants
"$build/tools/tides/derive_agency_constants" compare "$root/tools/tides/jma-2026"
