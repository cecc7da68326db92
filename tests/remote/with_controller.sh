#!/bin/bash
# with_controller.sh <zelto-simd> <program> [arguments...]
#
# Runs a program against a controller process of its own: starts zelto-simd
# on a socket in a new private folder, waits for its start line, runs the
# program with ZELTO_SIM_CONTROLLER naming it, stops the controller with
# SIGTERM (checking that it stops and removes its socket) and exits with the
# program's status. ZELTO_SIMD_OPTIONS adds options to zelto-simd.
set -u
simd=$1
shift
folder=$(mktemp -d /tmp/zelto-remote-XXXXXX)
chmod 700 "$folder"
socket=$folder/controller.sock
# shellcheck disable=SC2086
"$simd" --listen "unix:$socket" ${ZELTO_SIMD_OPTIONS:-} >"$folder/out" 2>&1 &
server=$!
for _ in $(seq 200); do
  grep -q "listening on" "$folder/out" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if ! grep -q "listening on unix:$socket" "$folder/out"; then
  echo "with_controller: zelto-simd did not start:" >&2
  cat "$folder/out" >&2
  kill "$server" 2>/dev/null
  rm -rf "$folder"
  exit 1
fi
ZELTO_SIM_CONTROLLER="unix:$socket" "$@"
status=$?
kill -TERM "$server"
if ! wait "$server"; then
  echo "with_controller: zelto-simd did not stop cleanly" >&2
  status=1
fi
if [ -e "$socket" ]; then
  echo "with_controller: zelto-simd left its socket behind" >&2
  status=1
fi
rm -rf "$folder"
exit $status
