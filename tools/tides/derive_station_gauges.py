#!/usr/bin/env python3
"""Chooses the tide gauge of every station of the catalogue and writes tides/station_gauge_data.cpp
and docs/station-gauges.md.

Rule: a station takes the nearest of the agency's ports (gauges "jma/...") within 30 km that lies on
the same water, otherwise the nearest gauge of the open database within 30 km on the same water,
otherwise none (it still gets the tide class). A gauge is on the same water when it lies within 5 km
of the station, or when the way from the station to it by sea is at most 1.5 times the straight
distance plus 5 km. The way by sea is the overland step from the station to its nearest sea, the
shortest path between sea cells of a 0.01-degree grid, and the step from the sea to the gauge; land
is Japan's outline of Natural Earth 1:10m (world-atlas 2.0.2, countries-10m.json, the same source as
the map of tools/map), whose lakes are land.

usage: python3 tools/tides/derive_station_gauges.py COUNTRIES_10M_JSON
(from the repository root; tools/tides/README.md says how to get the file)
"""
import json, math, os, re, sys
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
if len(sys.argv) != 2:
    sys.exit(__doc__)
TOPOLOGY = sys.argv[1]

sys.path.insert(0, os.path.join(ROOT, 'tools', 'map'))
import derive_japan_map as m
topo = json.load(open(TOPOLOGY))
arcs = m.decode_arcs(topo)
geo = [g for g in topo["objects"]["countries"]["geometries"] if str(g.get("id")) == "392"][0]
rings = [m.ring_points(arcs, p[0]) for p in geo["arcs"]]
boxes = [(min(x for x,y in r), max(x for x,y in r), min(y for x,y in r), max(y for x,y in r)) for r in rings]
def inside(lon, lat):
    c = False
    for r, (x0,x1,y0,y1) in zip(rings, boxes):
        if lon < x0 or lon > x1 or lat < y0 or lat > y1: continue
        n = len(r); j = n-1
        for i in range(n):
            xi, yi = r[i]; xj, yj = r[j]
            if (yi > lat) != (yj > lat) and lon < (xj-xi)*(lat-yi)/(yj-yi)+xi: c = not c
            j = i
    return c
def km(a, b, c, d):
    R=6371.0; p=math.pi/180
    x = math.sin((c-a)*p/2)**2 + math.cos(a*p)*math.cos(c*p)*math.sin((d-b)*p/2)**2
    return 2*R*math.asin(math.sqrt(min(1,x)))
src = open(os.path.join(ROOT, 'day', 'catalogue.cpp')).read()
stations = [(int(c), t, float(a), float(b)) for c,t,a,b in re.findall(r'\{(\d+), "([^"]+)", ([\d.]+), ([\d.]+)\}', src)]
gauges = []
for f in [os.path.join(ROOT, 'tides', 'agency_gauge_table_data.cpp'), os.path.join(ROOT, 'tides', 'gauge_table_data.cpp')]:
    for gid, name, src_, lat, lon in re.findall(r'\{"([^"]+)", "([^"]+)", "([^"]+)", ([\d.]+), ([\d.]+),', open(f).read()):
        gauges.append((gid, name, float(lat), float(lon)))
def profile(lat1, lon1, lat2, lon2, step=0.2):
    d = km(lat1, lon1, lat2, lon2); n = max(2, int(d/step)+1)
    land = [inside(lon1+(lon2-lon1)*i/n, lat1+(lat2-lat1)*i/n) for i in range(n+1)]
    seg = d/n
    if all(land): return d, None, None, None
    first = land.index(False); last = len(land)-1-land[::-1].index(False)
    crossing = sum(land[first:last+1])*seg
    return d, first*seg, crossing, (len(land)-1-last)*seg
import heapq
RES = 100  # cells per degree
LAT0, LAT1, LON0, LON1 = 24.0, 46.0, 122.0, 154.0
NR, NC = int((LAT1-LAT0)*RES), int((LON1-LON0)*RES)
land = [bytearray(NC) for _ in range(NR)]
edges_by_row = [[] for _ in range(NR)]
for r in rings:
    n = len(r)
    for i in range(n):
        (x1, y1), (x2, y2) = r[i], r[(i+1) % n]
        if y1 == y2: continue
        lo, hi = min(y1, y2), max(y1, y2)
        a = max(0, int(math.ceil((lo-LAT0)*RES-0.5))); b = min(NR-1, int(math.floor((hi-LAT0)*RES-0.5)))
        for row in range(a, b+1):
            edges_by_row[row].append((x1, y1, x2, y2))
for row in range(NR):
    y = LAT0 + (row+0.5)/RES
    xs = sorted(x1 + (y-y1)*(x2-x1)/(y2-y1) for x1, y1, x2, y2 in edges_by_row[row] if (y1 > y) != (y2 > y))
    L = land[row]
    for k in range(0, len(xs)-1, 2):
        c0 = max(0, int(math.ceil((xs[k]-LON0)*RES-0.5))); c1 = min(NC-1, int(math.floor((xs[k+1]-LON0)*RES-0.5)))
        for c in range(c0, c1+1): L[c] = 1
def cell(lat, lon): return int((lat-LAT0)*RES), int((lon-LON0)*RES)
def center(r, c): return LAT0+(r+0.5)/RES, LON0+(c+0.5)/RES
def nearest_sea(lat, lon, limit_km=25):
    r0, c0 = cell(lat, lon); best = None
    rad = int(limit_km/111*RES)+2
    for dr in range(-rad, rad+1):
        for dc in range(-2*rad, 2*rad+1):
            r, c = r0+dr, c0+dc
            if 0 <= r < NR and 0 <= c < NC and not land[r][c]:
                la, lo = center(r, c); d = km(lat, lon, la, lo)
                if d <= limit_km and (best is None or d < best[0]): best = (d, r, c)
    return best
def sea_way(a, b, limit):
    # Dijkstra over sea cells from cell a to cell b, giving up beyond limit km.
    (ra, ca), (rb, cb) = a, b
    dist = {a: 0.0}; pq = [(0.0, ra, ca)]
    klat = 111.2/RES
    while pq:
        d, r, c = heapq.heappop(pq)
        if (r, c) == (rb, cb): return d
        if d > limit: return None
        if d > dist.get((r, c), 1e9): continue
        klon = 111.2*math.cos((LAT0+r/RES)*math.pi/180)/RES
        for dr in (-1, 0, 1):
            for dc in (-1, 0, 1):
                if dr == 0 and dc == 0: continue
                rr, cc = r+dr, c+dc
                if not (0 <= rr < NR and 0 <= cc < NC) or land[rr][cc]: continue
                nd = d + math.hypot(dr*klat, dc*klon)
                if nd < dist.get((rr, cc), 1e9):
                    dist[(rr, cc)] = nd; heapq.heappush(pq, (nd, rr, cc))
    return None
RADIUS_KM = 30.0
NEAR_KM = 5.0
FACTOR = 1.5
EXTRA_KM = 5.0


def judge(lat, lon, g):
    d = km(lat, lon, g[2], g[3])
    if d <= NEAR_KM:
        return True, 'within %.0f km' % NEAR_KM
    s = nearest_sea(lat, lon)
    t = nearest_sea(g[2], g[3])
    if s is None:
        return False, 'no sea within 25 km of the station'
    if t is None:
        return False, 'no sea within 25 km of the gauge'
    limit = FACTOR * d + EXTRA_KM
    w = sea_way((s[1], s[2]), (t[1], t[2]), limit - s[0] - t[0])
    if w is None:
        return False, 'way by sea over %.1f km' % limit
    way = s[0] + w + t[0]
    if way <= limit:
        return True, 'way by sea %.1f km (limit %.1f)' % (way, limit)
    return False, 'way by sea %.1f km over %.1f' % (way, limit)


def choose(lat, lon):
    near = sorted((km(lat, lon, g[2], g[3]), g) for g in gauges if km(lat, lon, g[2], g[3]) <= RADIUS_KM)
    passed_over = []
    for agency in (True, False):
        for d, g in near:
            if g[0].startswith('jma/') != agency:
                continue
            ok, why = judge(lat, lon, g)
            if ok:
                return g, d, why, passed_over
            passed_over.append('%s %s %.1f km: %s' % (g[0], g[1], d, why))
    return None, None, 'no gauge within %.0f km on the same water' % RADIUS_KM if near else 'no gauge within %.0f km' % RADIUS_KM, passed_over


def main():
    rows = []
    for code, text, lat, lon in stations:
        g, d, why, passed = choose(lat, lon)
        rows.append((code, text, lat, lon, g, d, why, passed))
    with open(os.path.join(ROOT, 'tides', 'station_gauge_data.cpp'), 'w', encoding='utf-8') as out:
        out.write('// The gauge of every station of the catalogue, by position. Generated by\n'
                  '// tools/tides/derive_station_gauges.py (the rule is written there and in docs/station-gauges.md);\n'
                  '// do not edit by hand.\n'
                  '#include "tides/station_gauges.h"\n\n// clang-format off\nnamespace tg::tides {\nnamespace {\n\n'
                  'const std::array<StationGauge, %d> table{{\n' % len(rows))
        for code, text, lat, lon, g, d, why, passed in rows:
            out.write('    {%r, %r, "%s"},  // %s\n' % (lat, lon, g[0] if g else '', text.strip()))
        out.write('}};\n\n}  // namespace\n\nconst std::span<const StationGauge> station_gauges{table};\n\n'
                  '}  // namespace tg::tides\n// clang-format on\n')
    with open(os.path.join(ROOT, 'docs', 'station-gauges.md'), 'w', encoding='utf-8') as out:
        out.write('# The gauge of every station\n\n'
                  'Generated by `tools/tides/derive_station_gauges.py`; do not edit by hand. A station takes the '
                  'nearest of the agency\'s ports within 30 km on the same water, otherwise the nearest gauge of the '
                  'open tide database within 30 km on the same water, otherwise none: then it shows the tide class '
                  'of the day only. A gauge is on the same water when it lies within 5 km of the station, or when '
                  'the way by sea from the station to the gauge (the step to the nearest sea, the shortest way '
                  'between sea cells of a 0.01-degree grid, the step to the gauge) is at most 1.5 times the straight '
                  'distance plus 5 km. Land is Japan\'s outline of Natural Earth 1:10m, lakes included.\n\n'
                  '| station | latitude | longitude | gauge | name | km | why | nearer gauges passed over |\n'
                  '|---|---:|---:|---|---|---:|---|---|\n')
        for code, text, lat, lon, g, d, why, passed in rows:
            out.write('| %s | %.4f | %.4f | %s | %s | %s | %s | %s |\n' % (
                text.strip(), lat, lon, g[0] if g else '—', g[1] if g else '—', '%.1f' % d if g else '—', why,
                '; '.join(passed) if passed else ''))
        served = sum(1 for r in rows if r[4])
        agency = sum(1 for r in rows if r[4] and r[4][0].startswith('jma/'))
        out.write('\n%d stations: %d served by an agency port, %d by a gauge of the open database, %d by none.\n'
                  % (len(rows), agency, served - agency, len(rows) - served))


main()
