# Sourced by the set-up and test scripts: one line per phase with its duration,
# so that a slow phase shows.
phase_begin() {  # phase_begin <name>
  phase_name=$1
  phase_start=$(date +%s)
  echo "== $phase_name"
}
phase_end() {
  echo "== $phase_name: $(( $(date +%s) - phase_start )) s"
}
