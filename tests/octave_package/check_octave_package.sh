#!/usr/bin/env bash
# Installs the Octave package into a clean Octave (an empty home, its own
# package folders) with pkg install, loads it and runs its tests with pkg test.
set -euo pipefail
octave=$1 package=$2 work=$3
rm -rf "$work"
mkdir -p "$work/home"
run() {
  HOME=$work/home "$octave" --no-init-file --no-site-file --no-history --norc --eval \
    "pkg prefix '$work/packages' '$work/packages'; pkg local_list '$work/octave_packages'; $1" 2>&1
}
run "pkg install '$package'; pkg list"
out=$(cd "$work" && run "pkg load zelto; pkg test zelto")
echo "$out"
grep -Eq 'PASS +[1-9]' <<<"$out" || { echo "no test of the package passed"; exit 1; }
grep -Eq 'FAIL +0' <<<"$out" || { echo "a test of the package failed"; exit 1; }
