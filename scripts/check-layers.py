#!/usr/bin/env python3
"""Checks that every source includes only headers its layer may use.

Reads cmake/layers.txt (the one place the graph is written): each row names a library, its folders
and the libraries it uses. A file belongs to the row with the longest folder that holds it; it may
include headers of that row's folders and of every row reachable through the "depends on" column.
Files outside every row (tests, benchmarks, fuzzers) may include anything. Prints one line per
wrong include and exits 1 when there is one.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_layers():
    rows = {}
    for line in (ROOT / "cmake" / "layers.txt").read_text(encoding="utf-8").splitlines():
        if not line.startswith("sky_"):
            continue
        library, folders, _built, depends = (field.strip() for field in line.split("|"))
        rows[library] = (folders.split(), depends.split())
    return rows


def owner(path, folder_of):
    """The library whose folder is the longest prefix of path, or None."""
    best = None
    for folder, library in folder_of.items():
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best[0]):
                best = (folder, library)
    return best[1] if best else None


def reachable(library, rows):
    seen, todo = {library}, [library]
    while todo:
        current = todo.pop()
        for dependency in rows[current][1]:
            if dependency not in rows:
                sys.exit(f"cmake/layers.txt: {current} depends on unknown library {dependency}")
            if dependency not in seen:
                seen.add(dependency)
                todo.append(dependency)
    return seen


def main():
    rows = read_layers()
    folder_of = {folder: library for library, (folders, _) in rows.items() for folder in folders}
    allowed = {library: reachable(library, rows) for library in rows}
    problems = 0
    for file in sorted(ROOT.rglob("*")):
        if file.suffix not in (".h", ".cpp") or "build" in file.relative_to(ROOT).parts[:1]:
            continue
        relative = file.relative_to(ROOT).as_posix()
        library = owner(relative, folder_of)
        if library is None:
            continue
        text = file.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target = owner(match.group(1), folder_of)
            if target is not None and target not in allowed[library]:
                line = text.count("\n", 0, match.start()) + 1
                print(f"{relative}:{line}: includes {match.group(1)} of {target}, "
                      f"which {library} does not depend on (cmake/layers.txt)")
                problems += 1
    print(f"layers: {problems} wrong include(s)" if problems else "layers: every include follows cmake/layers.txt")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
