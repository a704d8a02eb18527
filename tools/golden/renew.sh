#!/usr/bin/env bash
# Renews the golden outputs of the test suite (tests/golden/expected/) on purpose, after a change that
# is meant to change what a person or a program reads:
#
#   bash tools/golden/renew.sh [BUILD_DIR]     (default: build)
#
# Builds the golden tests in BUILD_DIR (configured as the test command configures it), runs them with
# TG_RENEW_GOLDEN=1 so that each writes what it made over its expected file, and lists the files that
# changed. Look at each (git diff for texts; the PNGs and the bitmap in an image viewer) before
# committing them. Without renewal, a golden test that finds a difference writes what it made to
# BUILD_DIR/tests/golden/actual/.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTG_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target golden_tests
QT_QPA_PLATFORM=offscreen TG_RENEW_GOLDEN=1 ctest --test-dir "$build" -L golden --output-on-failure
git status --short -- tests/golden/expected
