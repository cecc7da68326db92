#!/usr/bin/env bash
# The Debian package python3-zelto works where it is unpacked: made with the
# runtime and simulator packages, all three unpacked into one empty root, then
# Debian's python3 imports zelto from that root, loads the libraries by their
# SONAME from the root's library folder and runs commands against the simulated
# controller. The package is of the libraries' architecture, depends on the
# runtime package of its own version, and its Depends name exactly the Debian
# packages of the modules it imports beyond the standard library.
# Usage: check_python_package.sh <build folder> <work folder>
set -uo pipefail
build=$1 work=$2
python=/usr/bin/python3
rm -rf "$work" && mkdir -p "$work" || exit 2
if ! (cd "$build" && cpack -G DEB -B "$work/packages" -D "CPACK_COMPONENTS_ALL=runtime;simulator;python") \
  >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 2
fi
# shellcheck source=tests/support/failures.sh
source "$(dirname "$0")/../support/failures.sh"

package=$(ls "$work"/packages/python3-zelto_*.deb 2>/dev/null)
runtime=$(ls "$work"/packages/libzelto[0-9]*_*.deb 2>/dev/null)
if [ -z "$package" ] || [ -z "$runtime" ]; then
  fail "no python3-zelto or runtime package in $work/packages"
  finish
fi
for deb in "$work"/packages/*.deb; do
  dpkg-deb -x "$deb" "$work/root"
done
dpkg-deb --info "$package" | grep -E '^ (Package|Architecture|Depends):'

# Of the runtime's architecture, beside the runtime of its own version.
field() { dpkg-deb -f "$1" "$2"; }
[ "$(field "$package" Architecture)" = "$(field "$runtime" Architecture)" ] ||
  fail "architecture $(field "$package" Architecture), the runtime's $(field "$runtime" Architecture)"
runtime_depends="$(field "$runtime" Package) (= $(field "$runtime" Version))"
depends=$(field "$package" Depends)
depends_lines=${depends//, /$'\n'}
grep -qxF "$runtime_depends" <<<"$depends_lines" ||
  fail "Depends '$depends' without '$runtime_depends'"
grep -qx python3 <<<"$depends_lines" || fail "Depends '$depends' without python3"

# Only the package's modules (its compiled ones of the stable ABI among them), under
# lib/python3/dist-packages: no byte code.
stray=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ {print $6}' |
  grep -vE '^\./usr/lib/python3/dist-packages/zelto/[A-Za-z_]+\.(py|pyi|typed|abi3\.so)$')
[ -z "$stray" ] || fail "files outside the package's modules: $stray"

site=$work/root/usr/lib/python3/dist-packages
libdir=$(dirname "$(realpath "$(find "$work/root" -name libZeltoC64.so.6 | head -1)")")
# A clean environment: nothing from the build tree or the user's site folder.
run() {
  env -i PATH=/usr/bin:/bin PYTHONPATH="$site" LD_LIBRARY_PATH="$libdir" ZELTO_SIM_SPEED=0 \
    PYTHONDONTWRITEBYTECODE=1 "$python" -s -c "$1"
}
# Motion, a command line and a refused move (its error identifier made by
# ErrorTags) against the simulated controller; then where the package and the
# libraries came from, and every module file the package's import and use
# loaded from outside the standard library and the package (not those that
# Python's start-up loads, .pth files' modules).
# shellcheck disable=SC2016 # Python's text, not the shell's
output=$(run '
import os, sys, sysconfig
at_start = set(sys.modules)
import zelto
with zelto.connect() as ctrl:
    ctrl.enable("X")
    ctrl.move_abs("X", 10.0, 20.0)
    ctrl.wait_motion_done("X", 10000)
    print("position", ctrl.position("X"))
    print("return", ctrl.execute("$return = 6 * 7"))
    try:
        ctrl.move_abs("X", 5000.0, 10.0)
    except zelto.errors.MoveTargetViolatesSoftwareLimit as error:
        print("refused", error.identifier)
print("package", os.path.dirname(zelto.__file__))
with open("/proc/self/maps") as maps:
    for line in sorted({line.split()[-1] for line in maps if ".so" in line}):
        if os.path.basename(line).startswith(("libZelto", "libErrorTags")):
            print("library", line)
standard = tuple(os.path.abspath(sysconfig.get_paths()[key]) + os.sep for key in ("stdlib", "platstdlib"))
own = os.path.dirname(os.path.abspath(zelto.__file__)) + os.sep
for name in set(sys.modules) - at_start:
    path = getattr(sys.modules[name], "__file__", None)
    if path and not os.path.abspath(path).startswith(standard + (own,)):
        print("module", os.path.abspath(path))
' 2>&1)
status=$?
printf '%s\n' "$output" | grep -v '^module '
[ "$status" = 0 ] || { fail "python3 stopped with status $status"; finish; }

grep -qx 'position 10.0' <<<"$output" || fail "X not at 10.0"
grep -qx 'return 42.0' <<<"$output" || fail "the command line did not return 42.0"
grep -qE '^refused [^ ]+$' <<<"$output" || fail "the move past the limit not refused with an identifier"
grep -qx "package $site/zelto" <<<"$output" || fail "zelto not imported from $site"
for lib in libZeltoC64.so.6 libErrorTags64.so.6 libZeltoSys64.so; do
  grep -q "^library $libdir/$lib" <<<"$output" || fail "$lib not loaded from $libdir"
done
outside=$(grep '^library ' <<<"$output" | grep -v "^library $libdir/")
[ -z "$outside" ] || fail "libraries loaded from outside the root: $outside"

# The Debian packages of the imported modules, and the Depends besides the
# interpreter and the runtime.
mapfile -t files < <(sed -n 's/^module //p' <<<"$output")
[ ${#files[@]} -gt 0 ] || fail "no module from outside the standard library (numpy?)"
imported=$(dpkg -S "${files[@]}" | cut -d: -f1 | sort -u)
declared=$(awk -F' [(]' '{print $1}' <<<"$depends_lines" |
  grep -vxF -e python3 -e "$(field "$runtime" Package)" | sort -u)
echo "imported from: $(tr '\n' ' ' <<<"$imported")"
[ "$imported" = "$declared" ] ||
  fail "the package imports from '$(tr '\n' ' ' <<<"$imported")' but depends on '$(tr '\n' ' ' <<<"$declared")'"
finish
