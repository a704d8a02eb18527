#!/usr/bin/env python3
"""Derives the compiled-in outline of Japan for the settings screen's map picture.

Reads Natural Earth's 1:10m country outlines from the npm package world-atlas 2.0.2
(countries-10m.json, TopoJSON), takes Japan (object id "392"), projects every ring to the
pixels of the 320 x 240 map picture and simplifies it, and writes screens/japan_map_data.h
and screens/japan_map_data.cpp. Only the Python standard library is used.

Layout of the picture (pixels, x to the right, y down):
- Main islands (Honshu, Shikoku, Kyushu and the islands near them): equirectangular with
  u = lon * cos 36 deg, v = lat, 23 px per degree, turned 26 deg clockwise, 137 E 36 N at (188, 171).
- Hokkaido inset, north up: cos 43.5 deg, 17 px per degree, 142.58 E 43.38 N at (192.5, 94.5),
  frame (150, 52)-(240, 132).
- South-western islands inset (Amami, Okinawa, Sakishima, Daito), north up: cos 26.3 deg,
  14 px per degree, 127.95 E 26.5 N at (67, 64), frame (1, 34)-(114, 101).
- Ogasawara inset, north up: cos 27.15 deg, 40 px per degree, 142.17 E 27.15 N at (302, 213),
  frame (291, 186)-(315, 238).
Frames are given by their inclusive corner pixels; the frame line is drawn on those pixels.

Usage (from the repository root; see README.md beside this script):
    mkdir -p /tmp/world-atlas && cd /tmp/world-atlas && npm pack world-atlas@2.0.2 && tar xzf world-atlas-2.0.2.tgz
    cd - && python3 tools/map/derive_japan_map.py /tmp/world-atlas/package/countries-10m.json screens
"""

import json
import math
import os
import sys

JAPAN_ID = "392"
PICTURE_WIDTH = 320
PICTURE_HEIGHT = 240
# Douglas-Peucker tolerance in picture pixels.
TOLERANCE = 0.4

# Parts of the picture, in drawing order; the names are those of the C++ enum MapPart.
MAIN, HOKKAIDO, SOUTH_WEST, OGASAWARA = range(4)
PART_NAMES = ["main_islands", "hokkaido", "south_west_islands", "ogasawara"]

# Inclusive frame corners (left, top, right, bottom) of the insets; the main islands use the whole picture.
FRAMES = {
    HOKKAIDO: (150, 52, 240, 132),
    SOUTH_WEST: (1, 34, 114, 101),
    OGASAWARA: (291, 186, 315, 238),
}


def project_main(lon, lat):
    k = 23.0
    r = math.radians(26.0)
    du = (lon - 137.0) * math.cos(math.radians(36.0))
    dv = lat - 36.0
    return (188.0 + k * (math.cos(r) * du + math.sin(r) * dv),
            171.0 + k * (math.sin(r) * du - math.cos(r) * dv))


def north_up(lon0, lat0, cos_lat, k, x0, y0):
    c = math.cos(math.radians(cos_lat))
    return lambda lon, lat: (x0 + k * c * (lon - lon0), y0 - k * (lat - lat0))


PROJECTIONS = {
    MAIN: project_main,
    HOKKAIDO: north_up(142.58, 43.38, 43.5, 17.0, 192.5, 94.5),
    SOUTH_WEST: north_up(127.95, 26.5, 26.3, 14.0, 67.0, 64.0),
    OGASAWARA: north_up(142.17, 27.15, 27.15, 40.0, 302.0, 213.0),
}


def part_of(ring):
    """Which part of the picture shows a ring of (lon, lat) points, by the ring's middle."""
    lons = [p[0] for p in ring]
    lats = [p[1] for p in ring]
    lon = (min(lons) + max(lons)) / 2
    lat = (min(lats) + max(lats)) / 2
    # Hokkaido and its islands (Rishiri, Rebun, Okushiri) lie north of the Tsugaru strait (41.3 N).
    if lat > 41.3 and lon > 139.0:
        return HOKKAIDO
    # Ogasawara (Bonin and Volcano islands) and the far Pacific islands.
    if lat < 28.5 and lon > 135.0:
        return OGASAWARA
    # Amami and everything south-west of it, and the Daito islands.
    if lat < 28.9:
        return SOUTH_WEST
    return MAIN


def decode_arcs(topology):
    sx, sy = topology["transform"]["scale"]
    tx, ty = topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)
    return arcs


def ring_points(arcs, indices):
    ring = []
    for index in indices:
        arc = arcs[index] if index >= 0 else list(reversed(arcs[~index]))
        # Consecutive arcs share their joining point.
        ring.extend(arc if not ring else arc[1:])
    if len(ring) > 1 and ring[0] == ring[-1]:
        ring.pop()
    return ring


def distance_to_segment(p, a, b):
    ax, ay = a
    bx, by = b
    px, py = p
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    if length2 == 0.0:
        return math.hypot(px - ax, py - ay)
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def douglas_peucker(points, tolerance):
    """Simplifies an open polyline; keeps both ends. Iterative, so long coasts do not recurse deeply."""
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        first, last = stack.pop()
        worst, worst_index = -1.0, -1
        for i in range(first + 1, last):
            d = distance_to_segment(points[i], points[first], points[last])
            if d > worst:
                worst, worst_index = d, i
        if worst > tolerance:
            keep[worst_index] = True
            stack.append((first, worst_index))
            stack.append((worst_index, last))
    return [p for p, k in zip(points, keep) if k]


def simplify_ring(points, tolerance):
    """Simplifies a closed ring: split at the point farthest from the first, simplify both halves."""
    if len(points) < 4:
        return list(points)
    far = max(range(len(points)), key=lambda i: math.hypot(points[i][0] - points[0][0],
                                                            points[i][1] - points[0][1]))
    if far == 0:
        return [points[0]]
    first_half = douglas_peucker(points[:far + 1], tolerance)
    second_half = douglas_peucker(points[far:] + [points[0]], tolerance)
    return first_half[:-1] + second_half[:-1]


def to_pixels(points):
    """Rounds to whole pixels and drops repeated points, the closing repeat included."""
    out = []
    for x, y in points:
        p = (int(math.floor(x + 0.5)), int(math.floor(y + 0.5)))
        if not out or out[-1] != p:
            out.append(p)
    while len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return out


def visible_area(part):
    """Inclusive pixel box in which a part's rings can be seen."""
    if part == MAIN:
        return (0, 0, PICTURE_WIDTH - 1, PICTURE_HEIGHT - 1)
    left, top, right, bottom = FRAMES[part]
    return (left + 1, top + 1, right - 1, bottom - 1)


def overlaps(ring, box):
    left, top, right, bottom = box
    xs = [p[0] for p in ring]
    ys = [p[1] for p in ring]
    return max(xs) >= left and min(xs) <= right and max(ys) >= top and min(ys) <= bottom


def derive(topology):
    arcs = decode_arcs(topology)
    japan = [g for g in topology["objects"]["countries"]["geometries"] if str(g.get("id")) == JAPAN_ID]
    if len(japan) != 1:
        sys.exit("countries-10m.json: expected one object with id %s" % JAPAN_ID)
    geometry = japan[0]
    polygons = geometry["arcs"] if geometry["type"] == "MultiPolygon" else [geometry["arcs"]]
    rings = []  # (part, pixel points)
    for polygon in polygons:
        if len(polygon) != 1:
            sys.exit("Japan's outline has a polygon with holes; the map draws outer rings only")
        lonlat = ring_points(arcs, polygon[0])
        part = part_of(lonlat)
        projected = [PROJECTIONS[part](lon, lat) for lon, lat in lonlat]
        pixels = to_pixels(simplify_ring(projected, TOLERANCE))
        if pixels and overlaps(pixels, visible_area(part)):
            rings.append((part, pixels))
    # Largest rings first within each part, so that listings read from the main islands down.
    rings.sort(key=lambda r: (r[0], -len(r[1])))
    return rings


def write_sources(rings, out_dir, source_note):
    header = """// Outline of Japan in the pixels of the settings screen's 320 x 240 map picture.
// Generated by tools/map/derive_japan_map.py from {source};
// do not edit by hand.
#pragma once

#include <cstdint>
#include <span>

namespace tg::screens {{

// The part of the map picture a ring is drawn in: the main islands use the whole picture, the
// others are insets with a frame of their own, each with its own scale.
enum class MapPart : std::uint8_t {{ main_islands, hokkaido, south_west_islands, ogasawara }};

// A point in picture pixels (x to the right, y down); pixel (x, y) is the point's pixel.
struct MapPoint {{
    std::int16_t x;
    std::int16_t y;
}};

// One closed coastline: points first .. first + count - 1 of japan_map_points().
struct MapRing {{
    MapPart part;
    std::uint16_t first;
    std::uint16_t count;
}};

// An inset's frame: the inclusive corner pixels of its one-pixel black rectangle.
struct MapFrame {{
    MapPart part;
    std::int16_t left;
    std::int16_t top;
    std::int16_t right;
    std::int16_t bottom;
}};

// Coastline points of all rings, ring after ring.
std::span<const MapPoint> japan_map_points();
// The rings, grouped by part in drawing order (main islands, Hokkaido, south-western islands, Ogasawara).
std::span<const MapRing> japan_map_rings();
// The frames of the three insets.
std::span<const MapFrame> japan_map_frames();

}}  // namespace tg::screens
""".format(source=source_note)

    lines = []
    lines.append("// Outline of Japan in map picture pixels. Generated by tools/map/derive_japan_map.py")
    lines.append("// from %s; do not edit by hand." % source_note)
    lines.append('#include "screens/japan_map_data.h"')
    lines.append("")
    lines.append("namespace tg::screens {")
    lines.append("namespace {")
    lines.append("")
    total = sum(len(points) for _, points in rings)
    lines.append("// %d coastline points of %d rings, ring after ring." % (total, len(rings)))
    lines.append("// clang-format off")
    lines.append("constexpr MapPoint points[] = {")
    for part, points in rings:
        row = "   "
        for x, y in points:
            item = " {%d, %d}," % (x, y)
            if len(row) + len(item) > 110:
                lines.append(row)
                row = "   "
            row += item
        lines.append(row)
    lines.append("};")
    lines.append("// clang-format on")
    lines.append("")
    lines.append("// Rings: part, first point, point count.")
    lines.append("constexpr MapRing rings[] = {")
    first = 0
    for part, points in rings:
        lines.append("    {MapPart::%s, %d, %d}," % (PART_NAMES[part], first, len(points)))
        first += len(points)
    lines.append("};")
    lines.append("")
    lines.append("// Inset frames: part, left, top, right, bottom (inclusive pixels).")
    lines.append("constexpr MapFrame frames[] = {")
    for part in (HOKKAIDO, SOUTH_WEST, OGASAWARA):
        lines.append("    {MapPart::%s, %d, %d, %d, %d}," % ((PART_NAMES[part],) + FRAMES[part]))
    lines.append("};")
    lines.append("")
    lines.append("}  // namespace")
    lines.append("")
    for kind, name, table in (("MapPoint", "points", "points"), ("MapRing", "rings", "rings"),
                              ("MapFrame", "frames", "frames")):
        lines.append("std::span<const %s> japan_map_%s() {" % (kind, name))
        lines.append("    return %s;" % table)
        lines.append("}")
    lines.append("")
    lines.append("}  // namespace tg::screens")
    with open(os.path.join(out_dir, "japan_map_data.h"), "w", encoding="utf-8", newline="\n") as f:
        f.write(header)
    with open(os.path.join(out_dir, "japan_map_data.cpp"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    return total


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: derive_japan_map.py <world-atlas>/countries-10m.json <output folder>")
    source, out_dir = sys.argv[1], sys.argv[2]
    version = "?"
    package_json = os.path.join(os.path.dirname(os.path.abspath(source)), "package.json")
    if os.path.exists(package_json):
        with open(package_json, encoding="utf-8") as f:
            package = json.load(f)
        version = package.get("version", "?")
        if package.get("name") != "world-atlas" or version != "2.0.2":
            print("warning: expected world-atlas 2.0.2, found %s %s" % (package.get("name"), version),
                  file=sys.stderr)
    with open(source, encoding="utf-8") as f:
        topology = json.load(f)
    rings = derive(topology)
    note = "world-atlas %s countries-10m.json, object %s" % (version, JAPAN_ID)
    total = write_sources(rings, out_dir, note)
    counts = [sum(1 for p, _ in rings if p == part) for part in range(4)]
    print("%d rings (%s), %d points" % (len(rings), ", ".join(
        "%s %d" % (PART_NAMES[i], counts[i]) for i in range(4)), total))


if __name__ == "__main__":
    main()
