#!/bin/bash
# check_shorthands.sh <zelto-simd> <zelto-console> <python> <pythonpath> <octave-cli or ""> <bin folder>
#
# Three programs share one controller process through their shorthands, with
# no ZELTO_SIM_CONTROLLER in their environment: the console sets a global
# variable (--controller), Python reads it and sets another
# (zelto.connect(controller=...)), Octave reads that one
# (zelto.Controller('Controller', ...)), and the console reads it back.
set -u
simd=$1 console=$2 python=$3 pythonpath=$4 octave=$5 bin=$6
unset ZELTO_SIM_CONTROLLER
folder=$(mktemp -d /tmp/zelto-shorthands-XXXXXX)
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$folder"' EXIT
address=unix:$folder/controller.sock
"$simd" --listen "$address" --speed 0 >"$folder/out" 2>&1 &
server=$!
for _ in $(seq 200); do grep -q "listening on" "$folder/out" && break; sleep 0.05; done
failures=0
expect() {  # expect <what> <expected> <actual>
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: \"$3\", expected \"$2\""
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}

expect "the console sets \$global[3]" "" \
  "$(echo '$global[3] = 7' | "$console" -q --controller "$address")"
expect "Python reads it and sets \$global[4]" "7.0" "$(PYTHONPATH=$pythonpath "$python" -c "
import zelto
with zelto.connect(controller='$address') as ctrl:
    print(ctrl.execute('\$return = \$global[3]'))
    ctrl.execute('\$global[4] = 8')
")"
if [ -n "$octave" ]; then
  expect "Octave reads \$global[4] and sets \$global[5]" "8" "$("$octave" --no-gui --norc \
    --no-history --path "$bin" --eval "c = zelto.Controller('Controller', '$address');
disp(c.execute('\$return = \$global[4]')); c.execute('\$global[5] = 9'); c.close();")"
  expect "the console reads \$global[5]" "9" \
    "$(echo '$return = $global[5]' | "$console" -q --controller "$address")"
fi
expect "Python refuses an empty address" "ValueError" "$(PYTHONPATH=$pythonpath "$python" -c "
import zelto
try:
    zelto.connect(controller='')
except ValueError:
    print('ValueError')
")"
exit $((failures > 0))
