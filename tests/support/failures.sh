# Sourced by the shell checks: fail <what> records a failure and says it;
# finish exits 1 when any was recorded.
failures=0
fail() {
  echo "FAILED: $1"
  failures=$((failures + 1))
}
finish() {
  exit $((failures > 0))
}
