#!/usr/bin/env bash
# The manual as it ships: the Debian package zelto-doc (CPack's component doc)
# holds it for every architecture, and unpacked into an empty root its links
# and files are all there; cmake --install --component doc puts the same files
# under the prefix.
set -euo pipefail
build=$1 source=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G DEB -D CPACK_COMPONENTS_ALL=doc -B "$work/packages" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/packages/zelto-doc_*_all.deb)
dpkg-deb --info "$deb" | grep -E '^ (Package|Architecture|Section):'
dpkg-deb -x "$deb" "$work/root"
manual=$work/root/usr/share/doc/zelto-doc/html
for page in index.html search.html searchindex.js reference/c/motion-commands.html simulator/language.html; do
  [ -f "$manual/$page" ] || { echo "zelto-doc lacks $page"; exit 1; }
done
cmake --install "$build" --component doc --prefix "$work/prefix" >/dev/null
diff -r "$manual" "$work/prefix/share/doc/zelto-doc/html" >/dev/null ||
  { echo "cmake --install --component doc installs other files than zelto-doc"; exit 1; }
/usr/bin/python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import check_html
problems = check_html.check(__import__("pathlib").Path(sys.argv[2]))
print("\n".join(problems) or "the installed manual links only to itself, and all its links hold")
sys.exit(1 if problems else 0)' "$source/docs" "$manual"
