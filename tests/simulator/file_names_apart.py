#!/usr/bin/python3
"""Fails when a source file of the simulated controller has the name of one of
the host library's, or when the simulated controller includes a private header
of the library: a search, a stack trace or an include then names one file.

Usage: file_names_apart.py <source root>
"""
import pathlib
import re
import sys

LIBRARY = ("core", "commands", "services", "enums", "errortags")
SOURCES = (".c", ".cpp", ".h", ".hpp")


def names(root: pathlib.Path, folder: str) -> dict[str, pathlib.Path]:
    return {path.name: path for path in (root / folder).rglob("*") if path.suffix in SOURCES}


def main(root: pathlib.Path) -> int:
    library: dict[str, pathlib.Path] = {}
    for folder in LIBRARY:
        library.update(names(root, folder))
    simulator = names(root, "simulator")
    faults = [f"{simulator[name].relative_to(root)} has the name of {library[name].relative_to(root)}"
              for name in sorted(simulator.keys() & library.keys())]
    private = re.compile(r'#include "(' + "|".join(LIBRARY) + r')/')
    for path in sorted(simulator.values()):
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if match := private.match(line):
                header = line[match.start(1):].split('"')[0]
                faults.append(f"{path.relative_to(root)}:{number} includes the library's {header}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
