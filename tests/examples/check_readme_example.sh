#!/usr/bin/env bash
# The README's first C example is examples/first_steps.c, which the build makes
# and a test runs: the two must not drift apart.
# Usage: check_readme_example.sh <README.md> <first_steps.c>
set -uo pipefail
readme=$1 example=$2
# The first fenced block of C, without its fences.
awk '/^```c$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$readme" |
  diff -u "$example" - || {
  echo "FAILED: the README's first C example differs from $example (above)"
  exit 1
}
