#!/usr/bin/env python3
"""Checks that every C++ file includes only what its folder's layer may use.

The table below is the one place that says which folder may include which: a file may include the
headers of its own folder and of the folders its row names, nothing else of the tree. A folder whose
Qt column says "none" includes no Qt header at all. Every folder with C++ files needs a row; a file
belongs to the longest folder of the table its path starts with.

The build enforces most of the table a second time: each library target exposes only its own headers
(cmake/own_headers.cmake), links the targets of the folders it may include, PUBLIC only those its
headers need, and the Qt modules it links decide which Qt headers it finds. docs/layers.md explains
the layers and the few includes only this check can see.

usage: python3 tools/check-layers.py        (from anywhere in the repository; exits 1 on any fault)
"""
import pathlib
import re
import subprocess
import sys

# folder        Qt        may include (besides itself)
TABLE = """
loader          none      -
engine          none      -
tides           none      engine
month           none      engine tides
texts           none      engine tides month
day             none      engine tides texts
cli             none      day engine tides month texts loader
store           gui       day
ui/drawing      gui       -
present         gui       ui/drawing day engine month tides texts
cli/qt          gui       cli present store ui/drawing day engine
ui/widgets      widgets   ui/drawing loader
ui/print        widgets   ui/widgets ui/drawing
screens         widgets   ui/widgets ui/drawing present store day engine month tides texts
app             widgets   screens ui/widgets ui/drawing store day
fuzz            gui       screens store day
bench           widgets   *
tests           widgets   *
tools           widgets   *
"""

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
QT_HEADER = re.compile(r"^Q[A-Za-z]")


def read_table():
    rows = {}
    for line in TABLE.strip().splitlines():
        folder, qt, *allowed = line.split()
        rows[folder] = (qt, [] if allowed == ["-"] else allowed)
    return rows


def folder_of(path, rows):
    """The longest folder of the table that the path lies in, or None."""
    best = None
    for folder in rows:
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def main():
    root = pathlib.Path(subprocess.check_output(["git", "rev-parse", "--show-toplevel"], text=True).strip())
    files = subprocess.check_output(["git", "ls-files", "*.cpp", "*.h"], cwd=root, text=True).split()
    rows = read_table()
    faults = []
    for name in files:
        folder = folder_of(name, rows)
        if folder is None:
            faults.append(f"{name}: its folder has no row in the table of tools/check-layers.py")
            continue
        qt, allowed = rows[folder]
        here = pathlib.PurePosixPath(name).parent
        for number, line in enumerate((root / name).read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, header = match.groups()
            where = f"{name}:{number}"
            if kind == "<":
                if qt == "none" and QT_HEADER.match(header):
                    faults.append(f"{where}: {folder}/ is plain C++, but includes <{header}>")
                continue
            if "/" not in header:
                target = str(here / header)  # beside the file
            else:
                target = header
            if not (root / target).is_file():
                faults.append(f'{where}: "{header}" is no file of the tree (name headers from the root)')
                continue
            other = folder_of(target, rows)
            if other == folder or "*" in allowed or other in allowed:
                continue
            may = ", ".join(allowed) if allowed else "no other folder"
            faults.append(f'{where}: {folder}/ includes "{header}" of {other}/; {folder}/ may include {may}')
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check-layers: {len(faults)} includes against the table", file=sys.stderr)
        return 1
    print(f"check-layers: {len(files)} files include only what their layers may")
    return 0


if __name__ == "__main__":
    sys.exit(main())
