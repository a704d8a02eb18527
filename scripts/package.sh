#!/usr/bin/env bash
# Builds the Debian package: installs what is missing, builds in Release without the tests and runs
# CPack. The package lands in the build folder (build-package unless TG_BUILD_DIR says otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (dpkg-dev) and file work out the package's library dependencies; only packaging needs them.
bash scripts/install-deps.sh dpkg-dev file

build=${TG_BUILD_DIR:-build-package}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTG_BUILD_TESTS=OFF -DTG_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${TG_JOBS:-$(nproc 2>/dev/null || echo 2)}"
rm -f "$build"/tidegravity_*.deb
(cd "$build" && cpack -G DEB)
ls "$build"/tidegravity_*.deb
