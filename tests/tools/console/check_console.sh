#!/usr/bin/env bash
# Drives zelto-console through a pipe, one case a row: the options, the lines
# piped in, the exit status and the whole output expected (standard output and
# error together). An expected line must equal its output line, or match it as
# an extended regular expression when it starts with "~". Each case is a fresh
# console and so a fresh simulated controller.
# Usage: check_console.sh <zelto-console> <work folder> <library that renames axis 0>
#   <the examples folder>
set -uo pipefail
console=$(realpath "$1") work=$2 rename=$(realpath "$3") examples=$(realpath "$4")
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2

cat >answer.pgm <<'EOF'
' Leaves 42 in global 3 and completes.
DVAR $n
$n = 6
$global[3] = $n * 7
EOF
cat >stops.pgm <<'EOF'
' Moves an axis nobody enabled: the program stops on line 3.
$global[4] = 1
MOVEABS X 5 10
EOF
cat >notes.pgm <<'EOF'
' Builds, with a message of two kinds.
#INFO made for the console test
#WARNING nothing to do
DVAR $n
EOF
cat >typo.pgm <<'EOF'
' A misspelt command on line 3.
DVAR $n
ENABEL X
EOF
cat >moves.pgm <<'EOF'
' Holds on a 0.1 s move of X, then leaves 42 in global 3 and completes.
ENABLE X
LINEAR X 10 F 100
$global[3] = 42
EOF
cat >late.pgm <<'EOF'
' Holds on a 0.1 s move of Z, then moves Y, which nobody enabled: an error on line 4.
ENABLE Z
LINEAR Z 10 F 100
MOVEABS Y 5 10
EOF
cat >holds.pgm <<'EOF'
' Holds on line 2 until global 9 is set.
WAIT $global[9]
EOF
cat >boxes.pgm <<'EOF'
' Two input boxes for a whole number (268435456 and 8388608 are their kinds),
' then a message.
CALLBACK 1001, 268435456, 8388608, "Parts;How many parts?;", "3"
CALLBACK 1001, 268435456, 8388608, "Parts;How many more?;", "4"
CALLBACK 1001, 0, 5, "Counted"
$global[8] = 8
EOF
cp "$examples/pattern.pgm" . || exit 2
# shellcheck disable=SC2016  # controller lines, not shell expansions
printf '%s\n' '$return = 2' 'ENABEL X' '$return = 3' >script.txt
long_line="\$return = 1$(printf ' %.0s' $(seq 5000))"

failures=0
# check <name> <options> <input> <exit status> <expected line>...
check() {
  local name=$1 options=$2 input=$3 want_status=$4
  shift 4
  local output status
  # shellcheck disable=SC2086  # the options are words
  output=$(printf '%s' "$input" | "$console" $options 2>&1)
  status=$?
  local -a lines=()
  [ -n "$output" ] && mapfile -t lines <<<"$output"
  local problem=""
  if [ "$status" != "$want_status" ]; then
    problem="exit status $status, expected $want_status"
  elif [ ${#lines[@]} != $# ]; then
    problem="${#lines[@]} lines of output, expected $#"
  else
    local i=0 want
    for want in "$@"; do
      if [[ $want == "~"* ]]; then
        [[ ${lines[i]} =~ ${want:1} ]] || problem="line $((i + 1)) does not match: ${want:1}"
      else
        [ "${lines[i]}" == "$want" ] || problem="line $((i + 1)) is not: $want"
      fi
      [ -n "$problem" ] && break
      i=$((i + 1))
    done
  fi
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    printf 'FAIL %s: %s\n--- output:\n%s\n---\n' "$name" "$problem" "$output"
  else
    printf 'ok   %s\n' "$name"
  fi
}

compiler_error='The command line could not be compiled. The word "ENABEL" is not a command of the controller.'

check "values handed back; lines without one, blanks and comments print nothing" "-q" \
  $'\' a comment\n\nENABLE X\n  $return = 6 * 7  \n// another\n$return = ENABLED(X) + 0.5\n' 0 \
  42 1.5

check "a failed line: error name, code and text; the lines after it still run" "-q" \
  $'ENABEL X\n$return = 1\n' 1 \
  "stdin:1: error CompilerError/NoLocation (129/0): $compiler_error" 1

check "-e stops at the first failed line" "-q -e" $'ENABEL X\n$return = 1\n' 1 \
  "stdin:1: error CompilerError/NoLocation (129/0): $compiler_error"

check "a script file" "-q -f script.txt" "" 1 \
  2 "script.txt:2: error CompilerError/NoLocation (129/0): $compiler_error" 3

# The usage, as -h and --help print it on standard output and a wrong command line on standard error.
usage=(
  "~^usage: .*zelto-console \[-q\] \[-e\] \[-t TASK\] \[-f FILE\] \[--view \[ADDRESS\]\] \[--controller ADDRESS\]$"
  "  -f FILE  read lines from FILE instead of standard input"
  "  -t TASK  run lines on TASK at first (default 1)"
  "  -e       stop at the first line that fails (files and pipes)"
  "  -q       no banner, prompt or confirmations"
  "  -h       show this help (also --help)"
  "  --view [ADDRESS]"
  "           watch the simulated controller live in a browser, at ADDRESS"
  "           (a port, 127.0.0.1:PORT or [::1]:PORT; default 8765)"
  "  --controller ADDRESS"
  "           use the controller process zelto-simd listening at ADDRESS"
  "           (unix:PATH or 127.0.0.1:PORT), as ZELTO_SIM_CONTROLLER does"
)
for option in --help -h "-q --help"; do
  check "$option shows the usage and succeeds" "$option" "" 0 "${usage[@]}"
  # shellcheck disable=SC2086  # the options are words
  stdout=$("$console" $option 2>/dev/null)
  if [[ $stdout != "usage: "* ]]; then
    failures=$((failures + 1))
    echo "FAIL $option: the usage is not on standard output"
  fi
done

# <options>|<the message before the usage>
while IFS='|' read -r options message; do
  check "a wrong command line: $options" "$options" "" 2 "zelto-console: $message" "${usage[@]}"
done <<'EOF_CASES'
-x|unknown option "-x"
-q --frob|unknown option "--frob"
-f|option "-f" needs a value
-q -t|option "-t" needs a value
-t one|no task number: one
script.txt|unexpected argument "script.txt" (-f reads a file)
EOF_CASES

check "a script file that cannot be read" "-q -f missing.txt" "" 2 \
  "~^zelto-console: cannot read missing.txt: "

check ".quit ends the input" "-q" $'$return = 1\n.quit\n$return = 2\n' 0 1

check "a line too long is one failure, and the next line runs" "-q" \
  "$long_line"$'\n$return = 5\n' 1 \
  "stdin:1: error: a line longer than 4094 characters" 5

check "choosing the task" "-q" \
  $'$task[0] = 5\n.task\n.task 2\n$return = $task[0]\n.task\n.task 1\n$return = $task[0]\n.task 8\n.task\n' \
  1 1 0 2 5 "~^stdin:8: error TaskMismatch \(23/0\): .*8" 1

check "the task to start with" "-q -t 3" $'.task\n' 0 3
check "a start task the controller lacks" "-q -t 9" "" 2 \
  "~^zelto-console: error TaskMismatch \(23/0\): .*task 9"

check "programs loaded and run; a program that stops fails its line; task states" "-q" \
  $'.run answer.pgm\n$return = $global[3]\n.load answer.pgm 3\n.run stops.pgm 4\n$return = $global[4]\n.tasks\n' \
  1 42 \
  "~^stdin:4: error AxisNotEnabled \(52/0\): .*line 3 of stops\.pgm\. Axis X must be enabled first\.$" \
  1 \
  "  task 0  Idle" \
  "* task 1  Program Complete" \
  "  task 2  Idle" \
  "  task 3  Program Ready" \
  "~^  task 4  Error: .*line 3 of .*stops\.pgm" \
  "  task 5  Idle" "  task 6  Idle" "  task 7  Idle"

check "a program file that is not there" "-q" $'.run nowhere.pgm\n' 1 \
  "~^stdin:1: error CompilerError/FileNotFound \(129/2\): .*nowhere\.pgm"

check "status items by name (any case) or number; the axis by name or number, in brackets or after" "-q" \
  $'ENABLE Y\nSETEXTPOS Y, 12.5\n.status ExternalPosition Y\n.status externalposition[Y]\n.status 9 Y\n.status ExternalPosition 1\n.status ExternalPosition\n.run answer.pgm\n.status TaskState\n.status 110 2\n.status 1 20\n.status Speed\n.status TaskState[1] 2\n.status PositionFeedback Q\n.status TaskState Y\n' \
  1 12.5 12.5 12.5 12.5 0 7 2 \
  "~^stdin:11: error TooManyStatusItems \(33/0\): .*axis 20" \
  "stdin:12: error: no status item: Speed (.status lists the names)" \
  "stdin:13: error: two indexes for one item" \
  "stdin:14: error: no axis or index: Q" \
  "stdin:15: error: no axis or index: Y"

check "build results: messages of a file that builds, then of one with an error" "-q" \
  $'.build notes.pgm\n.build typo.pgm\n.status TaskState\n.build\n' 1 \
  "~^.*/notes\.pgm:2: Information: made for the console test$" \
  "~^.*/notes\.pgm:3: Warning: nothing to do$" \
  "~^.*/typo\.pgm:3: Error: The word \"ENABEL\" is not a command of the controller\.$" \
  "~^stdin:2: error CompilerError/FailedToCompile \(129/1\): .*typo\.pgm, line 3: " \
  3 \
  "~^.*/typo\.pgm:3: Error: The word \"ENABEL\" is not a command of the controller\.$"

check "a file without build messages: one line says so, and it is loaded" "-q" \
  $'.build answer.pgm\n.status TaskState\n' 0 \
  "answer.pgm: built, no messages" 3

check "a data collection written to CSV" "" \
  $'ENABLE X\nMOVEINC X 10 100\n.collect PositionCommand,440 10 25 motion.csv\n' 0 \
  "~^zelto-console, library [0-9.]+; " \
  "25 samples of 2 items written to motion.csv"
# 25 rows after the header, 10 ms apart; X passes between 0 and 10 and ends on 10.
if ! awk -F, '
  NR == 1 { ok = $0 == "PositionCommand[X],DataCollectionClock[0]"; next }
  NR > 2 && ($2 - clock != 10 || $1 < x) { ok = 0 }
  $1 > 0 && $1 < 10 { moving = 1 }
  { x = $1; clock = $2; rows++ }
  END { exit ok && moving && rows == 25 && x == 10 ? 0 : 1 }' motion.csv; then
  failures=$((failures + 1))
  printf 'FAIL the collected samples:\n%s\n' "$(cat motion.csv)"
fi

check "data collection refusals" "-q" \
  $'.collect Speed 10 5 a.csv\n.collect 1 0 5 a.csv\n.collect 1 10 0 a.csv\n.collect 1 10 5 nowhere/a.csv\n.collect 500 10 5 a.csv\n' 1 \
  "stdin:1: error: no status item: Speed (.status lists the names)" \
  "stdin:2: error: no period in ms: 0" \
  "stdin:3: error: no sample count: 0" \
  "~^stdin:4: error: cannot write nowhere/a.csv: " \
  "~^stdin:5: error DataCollectionConfiguration/DataCollectionInvalidDataItem \(170/6\): "

[ ! -e a.csv ] || { failures=$((failures + 1)); echo "FAIL a failed collection left a.csv"; }

# MOVEINC X 10 1 takes 10 s of the virtual clock; the motion wait moves the clock.
check ".wait for axes by name: a time-out fails the line, a wait without one sees the moves end" "-q" \
  $'ENABLE X\nMOVEINC X 10 1\n.wait X 100\n.status PositionCommand\n.wait\n.status PositionCommand\n.wait X,Y 0\nENABLE Y\nMOVEINC Y 5 1\n.wait all 100\n.wait Y\n.status PositionCommand Y\n.wait all 0\nMOVEINC X 1 1\nMOVEINC Y 1 1\n.wait X Y 50\n.wait X Y\n.status PositionCommand X\n' \
  1 \
  "stdin:3: error: time-out after 100 ms: the motion of axis X is not done" \
  "~^0\.09" 10 \
  "stdin:10: error: time-out after 100 ms: the motion of axes X Y is not done" \
  5 \
  "stdin:16: error: time-out after 50 ms: the motion of axes X Y is not done" \
  11

# HOME returns with X home at 0, HOMEASYNC as X starts (the next move meets it
# moving); a home that enters a zone X may not enter fails with the fault.
check "HOME waits for its axes, HOMEASYNC does not, a fault ends a home" "-q" \
  $'ENABLE X\nMOVEINC X 10 1000\n.wait\nHOME X\n.status PositionCommand\nMOVEINC X 10 1000\n.wait\nHOMEASYNC X\n.status PositionCommand\nMOVEINC X 1 1\n.wait\nMOVEINC X 10 1000\n.wait\nSAFEZONE 0 TYPE 2\nSAFEZONE 0 SET X 2, 4\nSAFEZONE 0 ON\nHOME X\n.status PositionCommand\n' \
  1 \
  0 10 \
  "~^stdin:10: error MotionActive/NoLocation \(62/0\): .*Axis X is still moving" \
  "~^stdin:17: error AxisFaultError \(77/0\): .*Axis X faulted before it was home" \
  4

check ".wait refusals" "-q" \
  $'.wait AX20\n.wait X,x\n.wait X 1 2\n.wait X 5000000000\n.wait task 1 2 3\n.wait task one\n.wait X 1e3\n' 1 \
  "stdin:1: error: no axis named AX20 (the controller's names, as in ENABLE)" \
  "stdin:2: error: no axis named x (the controller's names, as in ENABLE)" \
  "stdin:3: error: no axis named 1 (the controller's names, as in ENABLE)" \
  "stdin:4: error: no time-out in ms: 5000000000" \
  "stdin:5: error: usage: .wait [AXIS...] [TIMEOUT_MS], or .wait task [TASK] [TIMEOUT_MS]" \
  "stdin:6: error: no task number: one" \
  "stdin:7: error: no time-out in ms: 1e3"

check ".wait task: a program that completes, one that ends in error, one past the time-out" "-q" \
  $'.run moves.pgm\n$return = $global[3]\n.wait task\n$return = $global[3]\n.run late.pgm 2\n.wait task 2\n.run holds.pgm 3\n.wait task 3 100\n$global[9] = 1\n.wait task 3 0\n.status TaskState 3\n.wait task 4\n' \
  1 0 42 \
  "~^stdin:6: error AxisNotEnabled \(52/0\): .*line 4 of late\.pgm\. Axis Y must be enabled first\.$" \
  "stdin:8: error: time-out after 100 ms: the program on task 3 still runs" \
  7

# The end of a script or pipe waits for the programs its .run lines started.
waiting="waiting for the program on task 1 to end (Ctrl-C stops it)"
check "the end of the input waits for a running program to complete" "-q" \
  $'.run moves.pgm\n$return = $global[3]\n' 0 0 "$waiting"
check "the end of the input waits; a program that ends in error there fails the run" "-q" \
  $'$return = 1\n.run late.pgm\n$return = 2\n' 1 1 2 "$waiting" \
  "~^stdin:2: error AxisNotEnabled \(52/0\): .*line 4 of late\.pgm\. Axis Y must be enabled first\.$"
check "so does the end of a run that -e stopped" "-q -e" $'.run moves.pgm\nENABEL X\n' 1 \
  "stdin:2: error CompilerError/NoLocation (129/0): $compiler_error" "$waiting"
# A program that raises message callbacks: a wait prints its messages and,
# reading a pipe, answers its input boxes with their defaults, said once.
check "the end of the input serves the project's pattern program's messages" "-q" \
  $'ENABLE X Y\nHOME X Y\n.run pattern.pgm\n' 0 "$waiting" \
  "task 1 message 1: Two sides drawn, the arc comes next" \
  "task 1 message 2: Pattern done; X and Y are at 0 and 0"
check ".tasks shows a callback hold; .wait task answers the boxes; .stop stops a program" "-q" \
  $'.run boxes.pgm\n.tasks\n.wait task\n$return = $global[8]\n.run boxes.pgm 2\n.stop 2\n.tasks\n' 0 \
  "  task 0  Idle" "* task 1  Program Running (held by a callback)" \
  "  task 2  Idle" "  task 3  Idle" "  task 4  Idle" "  task 5  Idle" "  task 6  Idle" "  task 7  Idle" \
  "zelto-console: the input is not a terminal; input boxes take their default answer" \
  "task 1 asks: Parts How many parts? (default)" \
  "task 1 asks: Parts How many more? (default)" \
  "task 1 message 5: Counted" 8 \
  "  task 0  Idle" "* task 1  Program Complete" "  task 2  Program Ready" "  task 3  Idle" \
  "  task 4  Idle" "  task 5  Idle" "  task 6  Idle" "  task 7  Idle"
check "no wait for a program that has ended" "-q" $'.run moves.pgm\n.wait task\n.quit\n' 0

# Ctrl-C while the end of a script waits for a program that never ends stops it.
# shellcheck disable=SC2016  # a controller line, not a shell expansion
printf '%s\n' '$return = 1' '.run holds.pgm 2' >forever.txt
"$console" -q -f forever.txt >interrupted.txt 2>&1 &
pid=$!
for _ in $(seq 200); do grep -q '^waiting' interrupted.txt && break; sleep 0.05; done
kill -INT "$pid"
for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  failures=$((failures + 1))
  echo "FAIL Ctrl-C did not end the wait"
fi
wait "$pid"
status=$?
expected=$'1\nwaiting for the program on task 2 to end (Ctrl-C stops it)\nforever.txt:2: error: interrupted; the program on task 2 is stopped'
if [ "$status" != 1 ] || [ "$(cat interrupted.txt)" != "$expected" ]; then
  failures=$((failures + 1))
  printf 'FAIL Ctrl-C at the end of a script: exit status %s\n--- output:\n%s\n---\n' "$status" \
    "$(cat interrupted.txt)"
else
  echo "ok   Ctrl-C at the end of a script stops the program"
fi

# The console names axes as the controller does: renamed, X is gone and Gantry
# is everywhere X was.
renamed=$(printf '%s\n' 'ENABLE Gantry' 'MOVEINC Gantry 2 1' '.wait Gantry 100' '.wait Gantry' \
  '.status PositionCommand Gantry' '.wait X' '.collect PositionCommand 1 2 renamed.csv' |
  LD_PRELOAD="$rename" "$console" -q 2>&1)
expected=$'stdin:3: error: time-out after 100 ms: the motion of axis Gantry is not done\n2\nstdin:6: error: no axis named X (the controller\'s names, as in ENABLE)'
if [ "$renamed" != "$expected" ] || [ "$(head -1 renamed.csv 2>/dev/null)" != "PositionCommand[Gantry]" ]; then
  failures=$((failures + 1))
  printf 'FAIL a renamed axis:\n%s\n--- header: %s\n' "$renamed" "$(head -1 renamed.csv 2>/dev/null)"
else
  echo "ok   a renamed axis is named as the controller names it"
fi

check "console commands misused" "-q" $'.frob\n.\n.task 1 2\n.load\n.load "open\n' 1 \
  "stdin:1: error: no console command .frob (.help lists them)" \
  "stdin:2: error: a console command needs a name (.help lists them)" \
  "stdin:3: error: usage: .task [TASK]" \
  "stdin:4: error: usage: .load FILE [TASK]" \
  "stdin:5: error: too many words or an open quote"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
