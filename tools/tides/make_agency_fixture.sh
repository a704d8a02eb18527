#!/usr/bin/env bash
# Writes tests/tides/data/agency_2026_printed.txt: the agency's own lines (hourly heights and printed
# high and low waters, fixed columns as tools/tides/jma-2026/SOURCE.md describes) of February, April
# and October 2026 at six ports with printed tables: 神戸 KB, 東京 TK, 瀬棚 SE, 舞鶴 MZ, 境 SK and
# 苓北 RH (a large range, a small one, the Sea of Japan's flat tides). Run from anywhere.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/tests/tides/data/agency_2026_printed.txt"
: >"$out"
for code in KB TK SE MZ SK RH; do
  # Columns 73-78 are the date, YYMMDD with space-padded parts.
  awk '{ m = substr($0, 75, 2) + 0; if (m == 2 || m == 4 || m == 10) print }' \
    "$root/tools/tides/jma-2026/hourly/$code.txt" >>"$out"
done
