#!/usr/bin/env bash
# Measures the time from starting the application to its main window being shown, on an Xvfb display,
# beside the same time for an empty Qt window of the main window's size and title (bench/empty_window):
# N rounds (default 10), each starting the application and then the empty window, so that the machine's
# load falls on both alike; prints each time, the medians in milliseconds, their ratio and the load
# average. The clock stops when xdotool first finds the visible window "Marovin Slate", so each figure
# includes one poll of xdotool (a few milliseconds).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh xdotool
build=${TG_BUILD_DIR:-build}
runs=${1:-10}
for target in app/tidegravity bench/bench_empty_window; do
  [ -x "$build/$target" ] || cmake --build "$build" --target "$(basename "$target")" >/dev/null
done

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display XDG_RUNTIME_DIR=$work
chmod 700 "$work"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# The time from starting a program to its window being visible, in milliseconds.
start_to_window() {
  local start app
  start=$(date +%s%N)
  (cd "$work" && exec "$OLDPWD/$1" >/dev/null 2>&1) &
  app=$!
  until xdotool search --onlyvisible --name 'Marovin Slate' >/dev/null 2>&1; do sleep 0.002; done
  echo $(( ($(date +%s%N) - start) / 1000000 ))
  kill "$app"; wait "$app" 2>/dev/null || true
  # The window is gone before the next start.
  while xdotool search --onlyvisible --name 'Marovin Slate' >/dev/null 2>&1; do sleep 0.002; done
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

load_before=$(cut -d' ' -f1 /proc/loadavg)
times=()
empty=()
for _ in $(seq "$runs"); do
  times+=("$(start_to_window "$build/app/tidegravity")")
  empty+=("$(start_to_window "$build/bench/bench_empty_window")")
done
printf 'start to main window: %s ms\n' "${times[*]}"
printf 'empty Qt window: %s ms\n' "${empty[*]}"
m=$(median "${times[@]}")
e=$(median "${empty[@]}")
printf 'median: %s ms, empty window %s ms, ratio %s\n' "$m" "$e" "$(awk -v a="$m" -v b="$e" 'BEGIN {printf "%.2f", a / b}')"
printf 'load average: %s at the start, %s at the end\n' "$load_before" "$(cut -d' ' -f1 /proc/loadavg)"
