#!/bin/bash
# Runs examples/pso_line.py against the simulated controller and checks what it
# wrote: the pulses a vector distance of 2 apart along the line from (0, 0) to
# (30, 20), only where X lies inside the window 5 to 25, and the plot drawn.
# Usage: check_pso_line.sh <pso_line.py> <output folder>
set -euo pipefail
example=$1
out=$2
mkdir -p "$out"
rm -f "$out/pso_line.csv" "$out/pso_line.png"
/usr/bin/python3 "$example" "$out/pso_line.csv" "$out/pso_line.png"
/usr/bin/python3 - "$out/pso_line.csv" <<'PY'
import math, sys
rows = [tuple(map(float, line.split(","))) for line in open(sys.argv[1]).read().split("\n")[1:] if line]
length = math.hypot(30, 20)
expected = [k for k in range(1, 19) if 5 <= 2 * k * 30 / length <= 25]
assert len(rows) == len(expected), (len(rows), len(expected))
for (t, x, y), k in zip(rows, expected):
    assert abs(x - 2 * k * 30 / length) < 1e-5 and abs(y - 2 * k * 20 / length) < 1e-5, (k, x, y)
times = [r[0] for r in rows]
assert times == sorted(times) and len(set(times)) == len(times), times
print(f"{len(rows)} pulses where the window allows, each on the line")
PY
test -s "$out/pso_line.png"
