#!/usr/bin/env bash
# Measures the time from starting the application to its main window being shown, on an Xvfb display:
# starts the program N times (default 10) and prints each time and the median, in milliseconds.
# The clock stops when xdotool first finds the visible window "Marovin Slate", so each figure includes
# one poll of xdotool (a few milliseconds).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh xdotool
build=${TG_BUILD_DIR:-build}
runs=${1:-10}
[ -x "$build/app/tidegravity" ] || cmake --build "$build" --target tidegravity >/dev/null

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display XDG_RUNTIME_DIR=$work
chmod 700 "$work"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  (cd "$work" && exec "$OLDPWD/$build/app/tidegravity" >/dev/null 2>&1) &
  app=$!
  until xdotool search --onlyvisible --name 'Marovin Slate' >/dev/null 2>&1; do sleep 0.002; done
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
  kill "$app"; wait "$app" 2>/dev/null || true
done
printf 'start to main window: %s ms\n' "${times[*]}"
printf 'median: %s ms\n' "$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
