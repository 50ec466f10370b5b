#!/usr/bin/env python3
"""Checks that includes point down the layers, that headers form no loop, and that libraries stay out of headers.

usage: check_layers.py [SOURCE_FOLDER]
"""
import graphlib
import re
import sys
from pathlib import Path

# From the bottom up. Folders of one row may include each other.
LAYERS = [
    ["engine"],
    ["foundation"],
    ["net"],
    ["protocol", "platform"],
    ["config", "assets"],
    ["game", "world", "behaviour", "presentation"],
    ["ui"],
    ["script"],
    ["app"],
]
RANK = {folder: rank for rank, row in enumerate(LAYERS) for folder in row}

INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')
# The standard library's headers are the ones without a dot or a folder.
ALLOWED_IN_HEADERS = re.compile(r"\w+|fmt/.+|glm/.+")


def includes_of(path):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if match := INCLUDE.match(line):
            yield number, match[2], match[1] == '"'


def layer_fault(name, target):
    own, other = name.split("/")[0], target.split("/")[0]
    if other not in RANK:
        return f'"{target}" is not a path from the source folder'
    if RANK[other] > RANK[own]:
        return f'{own}/ may not include "{target}", which lies above it'
    if own == "ui" and other == "world" and "preview" not in name:
        return f'of the UI only the 3D preview may include "{target}"'
    return None


def faults(root):
    files = {path.relative_to(root).as_posix(): path for path in sorted(root.rglob("*")) if path.suffix in (".h", ".cpp")}
    header_includes = {}
    # A header under internal/ belongs to its folder's sources, and may include the library that they wrap.
    for name, path in files.items():
        if name.split("/")[0] not in RANK:
            yield f"{name}: lies in no layer"
            continue
        is_header = path.suffix == ".h"
        is_public = is_header and "/internal/" not in name
        for number, target, ours in includes_of(path):
            if ours and (fault := layer_fault(name, target)):
                yield f"{name}:{number}: {fault}"
            if ours and is_header:
                header_includes.setdefault(name, []).append(target)
            if is_public and ("/internal/" in target if ours else not ALLOWED_IN_HEADERS.fullmatch(target)):
                yield f"{name}:{number}: {target} belongs in a .cpp file, or in a header under internal/"
    try:
        graphlib.TopologicalSorter(header_includes).prepare()
    except graphlib.CycleError as error:
        yield "headers form a loop: " + " -> ".join(reversed(error.args[1]))


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src"
    found = list(faults(root))
    for fault in found:
        print(fault, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
