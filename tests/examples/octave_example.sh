# Sourced by the Octave example checks: runs an example and checks its plot.
#   run_octave_example <octave-cli> <gateway folder> <examples folder> <expression>
#     sets output (what Octave printed, both streams) and status (its exit status)
#     and prints the output
#   check_plot <png file>   the file is there and is a PNG file
# shellcheck source=tests/support/failures.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/failures.sh"

run_octave_example() {
  output=$("$1" --no-gui --norc --no-history --path "$2" --path "$3" --eval "$4" 2>&1)
  status=$?
  printf '%s\n' "$output"
  [ "$status" = 0 ] || fail "octave exited with status $status"
}

check_plot() {
  if [ ! -s "$1" ]; then
    fail "no plot at $1"
  elif [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
    fail "$1 is not a PNG file"
  fi
}
