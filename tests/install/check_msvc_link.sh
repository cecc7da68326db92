#!/usr/bin/env bash
# Links a program against the import library made for Microsoft's linker the
# way that toolchain does (clang in its MSVC mode, lld-link, no MinGW runtime)
# and runs it under Wine: exit code 42 means the DLL answered through it.
set -euo pipefail
build=$1 source=$2 work=$3 bits=$4 wine=$5
rm -rf "$work"
mkdir -p "$work"
if [ "$bits" = 64 ]; then target=x86_64-pc-windows-msvc machine=i386:x86-64 suffix=64
else target=i686-pc-windows-msvc machine=i386 suffix=; fi
clang --target=$target -O1 -c "$source/tests/install/msvc_probe.c" -o "$work/probe.obj"
# Windows' ExitProcess is __stdcall: on i386 its symbol carries the argument bytes.
printf 'LIBRARY kernel32.dll\nEXPORTS\n  ExitProcess%s\n' "$([ "$bits" = 32 ] && echo @4)" >"$work/kernel32.def"
llvm-dlltool -m $machine -d "$work/kernel32.def" -D kernel32.dll -l "$work/kernel32.lib"
lld-link /nologo /nodefaultlib /entry:mainCRTStartup /subsystem:console "$work/probe.obj" \
  "$build/lib/ZeltoC$suffix.lib" "$work/kernel32.lib" /out:"$work/probe.exe"
cp "$build"/bin/*.dll "$work/"
status=0
"$wine" "$work/probe.exe" || status=$?
[ $status -eq 42 ] || { echo "the probe exited with $status, not 42"; exit 1; }
echo "linked with lld-link against ZeltoC$suffix.lib; the DLL answered"
