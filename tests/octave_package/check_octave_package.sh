#!/usr/bin/env bash
# Installs the Octave package into a clean Octave (an empty home, its own
# package folders and lists) with pkg install, loads it and runs its tests with
# pkg test (the gateways' and the toolbox's), then moves an axis through the
# toolbox. Run by root, pkg install writes the global list: it is the work
# folder's too, so that the machine's own list is left alone.
set -euo pipefail
octave=$1 package=$2 work=$3
rm -rf "$work"
mkdir -p "$work/home"
run() {
  HOME=$work/home "$octave" --no-init-file --no-site-file --no-history --norc --eval \
    "pkg prefix '$work/packages' '$work/packages'; pkg local_list '$work/octave_packages';
     pkg global_list '$work/octave_packages_global'; $1" 2>&1
}
run "pkg install '$package'; pkg list"
out=$(cd "$work" && run "pkg load zelto; pkg test zelto")
echo "$out"
grep -Eq 'PASS +[1-9]' <<<"$out" || { echo "no test of the package passed"; exit 1; }
grep -Eq 'FAIL +0' <<<"$out" || { echo "a test of the package failed"; exit 1; }
grep -Eq 'zelto_toolbox_test.m +pass +[1-9]' <<<"$out" || { echo "the toolbox's tests did not run"; exit 1; }
# The toolbox from the installed package, as a user starts with it.
out=$(cd "$work" && run "pkg load zelto; c = zelto.Controller(); c.enable('X');
  c.moveAbs('X', 10, 5); c.waitForMotionDone('X'); disp(c.position('X'))")
echo "$out"
[ "$(tail -n 1 <<<"$out")" = 10 ] || { echo "the installed toolbox did not move X to 10"; exit 1; }
