#!/usr/bin/python3
"""Runs one example of the manual and compares what it prints with what the
manual shows beside it: standard output with <example>.out and standard error
with <example>.err (each empty when the file is missing), and the exit status.
The simulated controller runs on its virtual clock, so a wait takes no time.

    check_example.py <example file> <status> [--stdin] -- <command...>

With --stdin the example file is the command's standard input (a console
script); otherwise the command names it itself."""
from __future__ import annotations

import difflib
import os
import pathlib
import subprocess
import sys


def expected(path: pathlib.Path) -> str:
    return path.read_text(encoding="utf-8") if path.exists() else ""


def main() -> int:
    args = sys.argv[1:]
    split = args.index("--")
    example, status, options, command = pathlib.Path(args[0]), int(args[1]), args[2:split], \
        args[split + 1:]
    stdin = open(example, "rb") if "--stdin" in options else subprocess.DEVNULL
    ran = subprocess.run(command, stdin=stdin, capture_output=True, text=True, timeout=120,
                         env=dict(os.environ, ZELTO_SIM_SPEED="0"))
    failures = []
    for name, seen in (("out", ran.stdout), ("err", ran.stderr)):
        wanted = expected(example.with_name(f"{example.name}.{name}"))
        if seen != wanted:
            diff = difflib.unified_diff(wanted.splitlines(), seen.splitlines(),
                                        f"{example.name}.{name} (the manual)", "printed",
                                        lineterm="")
            failures.append("\n".join(diff))
    if ran.returncode != status:
        failures.append(f"exit status {ran.returncode}, the manual says {status}")
    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print(f"{example.name}: prints what the manual shows")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
