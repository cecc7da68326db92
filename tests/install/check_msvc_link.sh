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
# Windows' ExitProcess is __stdcall: on i386 its symbol carries the argument
# bytes, which the name it is imported by does not (-k).
if [ "$bits" = 64 ]; then exit_process=ExitProcess kill_at=; else exit_process=ExitProcess@4 kill_at=-k; fi
printf 'LIBRARY kernel32.dll\nEXPORTS\n  %s\n' $exit_process >"$work/kernel32.def"
llvm-dlltool -m $machine $kill_at -d "$work/kernel32.def" -D kernel32.dll -l "$work/kernel32.lib"
lld-link /nologo /nodefaultlib /entry:mainCRTStartup /subsystem:console "$work/probe.obj" \
  "$build/lib/ZeltoC$suffix.lib" "$work/kernel32.lib" /out:"$work/probe.exe"
cp "$build"/bin/*.dll "$work/"
status=0
"$wine" "$work/probe.exe" || status=$?
[ $status -eq 42 ] || { echo "the probe exited with $status, not 42"; exit 1; }
echo "linked with lld-link against ZeltoC$suffix.lib; the DLL answered"
