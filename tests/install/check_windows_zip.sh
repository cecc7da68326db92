#!/usr/bin/env bash
# Makes the Windows zip of a build and checks that it holds what a user needs:
# the DLLs, both kinds of import library, the headers, the CMake package, the
# gateway modules with their help files, the toolbox beside them, and the readme.
set -euo pipefail
build=$1 work=$2 bits=$3
rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G ZIP -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
zip=$(ls "$work"/zelto-*-windows-*.zip)
listing=$(cd "$work" && cmake -E tar tf "$zip" | sed 's|^[^/]*/||')
suffix=$([ "$bits" = 64 ] && echo 64 || true)
mex=$([ "$bits" = 64 ] && echo mexw64 || echo mexw32)
expected=(README.txt
  bin/ZeltoC$suffix.dll bin/ErrorTags$suffix.dll bin/ZeltoMex$suffix.dll
  bin/ZeltoSys$suffix.dll bin/ZeltoCmplr$suffix.dll bin/QelUtilities$suffix.dll
  lib/ZeltoC$suffix.lib lib/ErrorTags$suffix.lib lib/ZeltoSys$suffix.lib
  lib/libZeltoC$suffix.dll.a lib/libErrorTags$suffix.dll.a
  include/ZeltoC.h include/ZeltoErrors.h include/ErrorTags.h include/QelSim.h include/QelSimMachine.h
  include/zelto.hpp include/zelto/capi.hpp include/zelto/controller.hpp
  lib/cmake/Zelto/ZeltoConfig.cmake
  bin/ZeltoConnect_internal.$mex bin/ZeltoConnect_internal.m bin/zelto-console.exe
  bin/+zelto/Controller.m bin/+zelto/DataCollection.m bin/+zelto/+internal/machine.m)
status=0
for entry in "${expected[@]}"; do
  grep -qx "$entry" <<<"$listing" || { echo "missing from $(basename "$zip"): $entry"; status=1; }
done
[ $status -eq 0 ] && echo "$(basename "$zip"): $(wc -l <<<"$listing") entries, all expected ones present"
exit $status
