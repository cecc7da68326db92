#!/usr/bin/env bash
# Ctrl-C in each kind of wait of the toolbox: an interactive Octave reads its
# lines from a pipe, each wait is interrupted (SIGINT) while it runs, and the
# next line checks that the controller object still works and that the wait
# left nothing behind (no registration, no collection running) and stopped
# what it waited on (the motion, the program) unless it was asked not to.
# Usage: check_interrupt.sh <octave-cli> <gateway folder> <work folder>
set -uo pipefail
octave=$1 gateways=$2 work=$3
rm -rf "$work" && mkdir -p "$work" || exit 2
# shellcheck source=tests/support/failures.sh
source "$(dirname "$0")/../../support/failures.sh"
printf '%s\n' 'CALLBACK 200' >"$work/unanswered.pgm"
mkfifo "$work/in"
# The controller's clock runs in real time here: the waits last until stopped.
ZELTO_SIM_SPEED=1 "$octave" --no-gui --norc --no-history --interactive --path "$gateways" \
  <"$work/in" >"$work/out" 2>&1 &
octave_pid=$!
exec 3>"$work/in"
send() { printf '%s\n' "$1" >&3; }
interrupt() {  # interrupt <marker>: waits until Octave printed it, then sends SIGINT
  for _ in $(seq 100); do grep -q "$1" "$work/out" && break; sleep 0.1; done
  sleep 0.5
  kill -INT "$octave_pid"
  sleep 0.5
}
# A wait for motion stops that motion before the interrupt reaches the prompt
# (a move that would take 90 s ends within 5 s) unless it was asked not to.
send "c = zelto.Controller(); c.enable('X');"
send "disp('wait-1'); c.moveAbs('X', 900, 10, 'Wait', true); disp('not interrupted 1')"
interrupt wait-1
send "c.waitForMotionDone('X', 'Timeout', 5000); printf('after-1 %d %d\n', c.position('X') < 900, c.isOpen());"
send "c.freeRun('X', 5); disp('wait-1b'); c.waitForMotionDone('X', 'StopOnInterrupt', false); disp('not interrupted 1b')"
interrupt wait-1b
send "try, c.waitForMotionDone('X', 'Timeout', 200); disp('stopped'), catch e, printf('after-1b %s\n', e.identifier), end; c.freeRunStop('X', 'Wait', true);"
send "c.runProgram('$work/unanswered.pgm'); disp('wait-2'); c.answerCallbacks({100, @(varargin) 1}); disp('not interrupted 2')"
interrupt wait-2
send "c.stopProgram(); c.runProgram('$work/unanswered.pgm'); pause(0.2);"
send "try, ZeltoCallbackWait_internal(c.Handle, 100); disp('left registered'), catch e, printf('after-2 %s\n', e.identifier), end; c.stopProgram();"
send "disp('wait-3'); c.collect({'DataCollectionClock'}, 10, 100000); disp('not interrupted 3')"
interrupt wait-3
send "[d, t] = c.collect({'DataCollectionClock'}, 1, 5); printf('after-3 %d\n', numel(d));"
send "c.runProgram('$work/unanswered.pgm'); disp('wait-4'); c.waitForProgram(); disp('not interrupted 4')"
interrupt wait-4
send "s = c.taskState(); printf('after-4 %s\n', s.Name);"
send "c.close(); disp('closed'); exit"
exec 3>&-
wait "$octave_pid"
status=$?
cat "$work/out"
[ "$status" = 0 ] || fail "octave exited with status $status"
# Lines follow Octave's prompt.
for want in '> after-1 1 1' '> after-1b Morvanel:Zelto:ProgramTimeout:WaitMoveTimeout' \
  '> after-2 Morvanel:Zelto:LibraryCallbackError:CallbackNotFound' '> after-3 5' \
  '> after-4 Program Ready' '> closed'; do
  grep -qF -- "$want" "$work/out" || fail "no line ends: $want"
done
grep -q 'not interrupted' "$work/out" && fail "a wait ran to its end instead of being interrupted"
finish
