#!/usr/bin/env bash
# The README's first example in a language (C unless named) is a program the
# build makes and a test runs (examples/first_steps.c, first_steps.cpp): the
# two must not drift apart.
# Usage: check_readme_example.sh <README.md> <example> [<fence language, c>]
set -uo pipefail
readme=$1 example=$2 language=${3:-c}
# The first fenced block of the language, without its fences.
fence='```'$language
awk -v fence="$fence" '$0 == fence { inside = 1; next } inside && /^```$/ { exit } inside' "$readme" |
  diff -u "$example" - || {
  echo "FAILED: the README's first $language example differs from $example (above)"
  exit 1
}
