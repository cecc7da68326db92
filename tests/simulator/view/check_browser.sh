#!/usr/bin/env bash
# The live view in a browser: the console moves X and Y on the simulated
# controller (real time) with --view, while headless Chromium loads the page
# twice (each time for 60 updates, about 2 s, after which the page closes its
# stream and holds still), once to read what the page drew back from its DOM (updates taken,
# points on the chart and the path, X part way through its move) and once for
# a screenshot, kept as view.png in the work folder.
# Usage: check_browser.sh <zelto-console> <chromium> <work folder>
set -uo pipefail
console=$1 chromium=$2 work=$3
rm -rf "$work" && mkdir -p "$work" || exit 2
# shellcheck source=tests/support/failures.sh
source "$(dirname "$0")/../../support/failures.sh"
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# X from 0 to 400 and Y from 0 to 300 take 100 s at 5 units/s: the move is
# under way while the browser looks, and the console is ended afterwards.
printf '%s\n' 'ENABLE X Y' 'HOME X Y' '.wait' 'LINEAR X 400 Y 300 F 5' '.wait' >"$work/move.txt"
ZELTO_SIM_SPEED=1 "$console" -q --view "$port" -f "$work/move.txt" >"$work/console.out" 2>&1 &
console_pid=$!
for _ in $(seq 50); do grep -q "live view" "$work/console.out" && break; sleep 0.1; done
grep -q "live view of the simulated controller at http://127.0.0.1:$port/" "$work/console.out" ||
  fail "the console did not start the view: $(cat "$work/console.out")"
sleep 1
browse() {  # browse <chromium options...>
  timeout 60 "$chromium" --headless --no-sandbox --disable-gpu --no-first-run \
    --user-data-dir="$(mktemp -d "$work/profile.XXXX")" --window-size=1400,900 \
    --virtual-time-budget=1000 "$@" \
    "http://127.0.0.1:$port/?updates=60" 2>>"$work/chromium.log"
}
dom=$(browse --dump-dom)
printf '%s\n' "$dom" >"$work/page.html"
browse --screenshot="$work/view.png" >/dev/null
kill -TERM "$console_pid"
wait "$console_pid"

number() { grep -o "$1=\"[-0-9.e]*\"" <<<"$dom" | head -n 1 | grep -o '[-0-9.e]*' | tail -n 1; }
updates=$(number data-updates)
chart=$(number data-chart-points)
path=$(number data-path-points)
x=$(grep -o '<tr data-axis="X">.*' <<<"$dom" | grep -o 'data-position="[^"]*"' | head -n 1 |
  sed 's/data-position="\(.*\)"/\1/')
echo "updates ${updates:-none}, chart points ${chart:-none}, path points ${path:-none}, X at ${x:-none}"
[ "${updates:-0}" -ge 60 ] || fail "the page took ${updates:-no} updates"
[ "${chart:-0}" -ge 10 ] || fail "the chart holds ${chart:-no} points"
[ "${path:-0}" -ge 10 ] || fail "the path holds ${path:-no} points"
/usr/bin/python3 -c "import sys; x = float(sys.argv[1]); sys.exit(0 if 0 < x < 400 else 1)" "${x:-nan}" ||
  fail "X reads ${x:-nothing} on the page, not a position part way to 400"
grep -q '<canvas' <<<"$dom" || fail "no chart canvas on the page"
grep -q 'LINEAR X 400 Y 300 F 5' <<<"$dom" || fail "the command lines do not show the move"
if [ ! -s "$work/view.png" ]; then
  fail "no screenshot at $work/view.png"
elif [ "$(head -c 8 "$work/view.png" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
  fail "$work/view.png is not a PNG file"
fi
finish
