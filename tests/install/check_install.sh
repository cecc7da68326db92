#!/usr/bin/env bash
# Makes the packages of a build (Debian packages and the tarball), unpacks the
# Debian packages into one empty root and the tarball into another, then builds
# and runs a consumer against each: through find_package(Zelto CONFIG) against
# the Debian root (a C one and the README's C++ program through Zelto::Cpp),
# through pkg-config against the tarball.
set -euo pipefail
build=$1 source=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -B "$work/packages" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }

debs=("$work"/packages/*.deb)
for name in libzelto[0-9]* libzelto-dev zelto-sim zelto-matlab zelto-console; do
  ls "$work"/packages/${name}_*.deb >/dev/null 2>&1 || { echo "no Debian package $name in: ${debs[*]}"; exit 1; }
done
for deb in "${debs[@]}"; do
  dpkg-deb --info "$deb" | grep -E '^ (Package|Depends|Recommends):'
  # A package of no files is a component left over from an install rule.
  if ! grep -q '^-' <<<"$(dpkg-deb -c "$deb")"; then
    echo "$(basename "$deb") holds no file"
    exit 1
  fi
  dpkg-deb -x "$deb" "$work/root"
done
# Each gateway set's package holds the toolbox beside its modules.
for deb in "$work"/packages/zelto-matlab_*.deb "$work"/packages/zelto-octave_*.deb; do
  [ -e "$deb" ] || continue
  listing=$(dpkg-deb -c "$deb")
  for file in +zelto/Controller.m +zelto/DataCollection.m +zelto/+internal/machine.m; do
    grep -qF "/$file" <<<"$listing" || { echo "$(basename "$deb") lacks $file"; exit 1; }
  done
done
# The runtime package holds the libraries under their SONAME and nothing to
# link by; the link name comes with the development package.
runtime=$(ls "$work"/packages/libzelto[0-9]*.deb)
if dpkg-deb -c "$runtime" | grep -E 'lib(ZeltoC|ErrorTags)(64)?\.so$'; then
  echo "the runtime package holds a link name"; exit 1
fi
dev=$(ls "$work"/packages/libzelto-dev*.deb)
dpkg-deb -f "$dev" Depends | grep -q "libzelto[0-9]* (= " || { echo "libzelto-dev does not depend on the runtime"; exit 1; }
soname=$(objdump -p "$work"/root/usr/lib/*/libZeltoC*.so.*.* 2>/dev/null | awk '/SONAME/ {print $2}' ||
         objdump -p "$work"/root/usr/lib/libZeltoC*.so.*.* | awk '/SONAME/ {print $2}')
case "$soname" in libZeltoC*.so.[0-9]*) ;; *) echo "SONAME: '$soname'"; exit 1 ;; esac
echo "SONAME $soname"

toolchain=()
[ -n "${ZELTO_CONSUMER_TOOLCHAIN:-}" ] && toolchain=(-DCMAKE_TOOLCHAIN_FILE="$ZELTO_CONSUMER_TOOLCHAIN")
cmake -S "$source/tests/install/consumer" -B "$work/find_package" "${toolchain[@]}" \
  -DCMAKE_PREFIX_PATH="$work/root/usr" >/dev/null
cmake --build "$work/find_package" >/dev/null
"$work/find_package/consumer"
# The development package carries the C++ layer: the README's C++ program
# builds with find_package(Zelto) and Zelto::Cpp, moves X and prints where it is.
dev_files=$(dpkg-deb -c "$dev")
for header in zelto.hpp zelto/capi.hpp zelto/machine.hpp zelto/controller.hpp; do
  grep -q "/include/$header\$" <<<"$dev_files" || { echo "libzelto-dev lacks $header"; exit 1; }
done
cmake -S "$source/tests/install/consumer_cpp" -B "$work/find_package_cpp" "${toolchain[@]}" \
  -DCMAKE_PREFIX_PATH="$work/root/usr" -DZELTO_PROGRAM="$source/examples/first_steps.cpp" >/dev/null
cmake --build "$work/find_package_cpp" >/dev/null
out=$("$work/find_package_cpp/consumer_cpp")
[ "$out" = "X is at 10" ] || { echo "the C++ consumer printed '$out'"; exit 1; }
echo "C++ consumer: $out"

# The console from the Debian root runs a script against the simulated controller.
out=$(printf '$return = 6 * 7\n' | "$work"/root/usr/bin/zelto-console -q)
[ "$out" = 42 ] || { echo "zelto-console printed '$out'"; exit 1; }

mkdir -p "$work/prefix"
tar -xzf "$work"/packages/*.tar.gz -C "$work/prefix" --strip-components=1
pc=$(dirname "$(find "$work/prefix" -name zelto.pc)")
export PKG_CONFIG_PATH=$pc
libdir=$(pkg-config --variable=libdir zelto)
# shellcheck disable=SC2046
cc ${ZELTO_CONSUMER_CFLAGS:-} "$source/tests/install/consumer/consumer.c" -o "$work/pkg_config_consumer" \
  $(pkg-config --cflags --libs zelto errortags) -Wl,-rpath,"$libdir"
"$work/pkg_config_consumer"
