#!/usr/bin/env bash
# Runs the session example and checks what it collected: the pattern's
# corners and the top of its arc, the axes back at the origin at the end, and
# a plot drawn from the samples when gnuplot is there.
# Usage: check_session.sh <zelto_session> <program file> <output folder> <plot script>
set -euo pipefail
session=$1 program=$2 out=$3 plot=$4
mkdir -p "$out"
"$session" "$program" "$out/session.csv" | tee "$out/session.txt"
grep -q "messages answered *2$" "$out/session.txt"
awk -F, '
  /^#/ { next }
  { n++; if ($2 > maxx) maxx = $2; if ($3 > maxy) maxy = $3; x = $2; y = $3 }
  END {
    ok = n >= 200 && maxx > 19.999 && maxx < 20.001 && maxy > 29.99 && maxy < 30.001 &&
         x * x + y * y < 1e-12
    printf "samples %d, largest X %.6f, largest Y %.6f, last (%.6f, %.6f)\n", n, maxx, maxy, x, y
    exit ok ? 0 : 1
  }' "$out/session.csv"
if command -v gnuplot >/dev/null; then
  gnuplot -e "data='$out/session.csv'; out='$out/session.png'" "$plot"
  test -s "$out/session.png"
fi
