#!/usr/bin/env bash
# Installs what a command needs on a Debian machine, when missing.
#   setup-machine.sh main   what the main job needs: the compiler, CMake,
#                           Ninja, ccache and gnuplot; cpp-httplib, pkgconf and npm
#                           for the simulated controller's live view.
#   setup-machine.sh user   what the user build needs besides: Octave and its
#                           headers for the Octave gateways, what Octave needs to
#                           draw and print a plot (its fonts and Ghostscript),
#                           libedit for the console's line editing, Doxygen for
#                           the reference, for the Python package cffi
#                           and numpy, and for the manual Sphinx with breathe,
#                           MyST, sphinx-tabs and the furo theme.
#   setup-machine.sh        what building and testing everything needs
#                           besides the user build's: the i386 toolchain,
#                           GoogleTest's sources and Google Benchmark, the
#                           mingw-w64 cross compilers and Wine for the Windows
#                           DLLs, qemu for running i386 programs on kernels
#                           that cannot run them themselves, clang with its
#                           sanitizer and libFuzzer runtimes (libclang-rt-14-dev)
#                           and llvm-symbolizer (llvm) for the sanitizer builds,
#                           LLVM's dlltool for the Windows import libraries,
#                           clang-format-14 for the format check, clang-tidy-14
#                           for the static check (cmake/tidy.sh); Chromium
#                           and Python's websocket client for the live view's
#                           browser test; pytest
#                           for the Python package's tests, mypy for its
#                           type check, and the Python headers (python3-dev,
#                           with distutils) for the build's compile check of
#                           its declarations.
# setarch, which the sanitizer builds run under, comes with util-linux, which
# every Debian system has.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/cmake/phases.sh"

need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: $1 needs root" >&2
    exit 1
  fi
}

# apt and dpkg talk a lot ("debconf: delaying package configuration..."); their
# output goes to a log that is shown only when they fail.
apt_quiet() {  # apt_quiet <apt-get arguments...>
  local log
  log=$(mktemp)
  if ! DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes \
    apt-get -qq -o Dpkg::Use-Pty=0 -o APT::Color=0 "$@" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "setup: apt-get $* failed" >&2
    exit 1
  fi
  rm -f "$log"
}

set_name=${1:-all}
case $set_name in
  main | user | all) ;;
  *) echo "setup: unknown package set \"$set_name\" (main, user or all)" >&2; exit 2 ;;
esac

phase_begin "setup: machine packages ($set_name)"
packages=(cmake ninja-build g++ ccache gnuplot-nox libcpp-httplib-dev pkgconf libasio-dev
  libmsgpack-cxx-dev)
# npm for the live view's page (Debian's npm, unless another node's npm is there).
command -v npm >/dev/null || packages+=(npm)
if [ "$set_name" != main ]; then
  packages+=(octave liboctave-dev fonts-freefont-otf ghostscript libedit-dev doxygen pkgconf
    python3-cffi python3-numpy python3-matplotlib
    python3-sphinx python3-breathe python3-myst-parser python3-sphinx-tabs furo)
fi
if [ "$set_name" = all ]; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    need_root "adding the i386 package architecture (for 32-bit Wine)"
    dpkg --add-architecture i386
  fi
  packages+=(make g++-multilib googletest locales qemu-user libbenchmark-dev binutils mingw-w64
    wine wine64 wine32:i386 llvm lld clang libclang-rt-14-dev clang-format-14 clang-tidy-14
    python3-pytest
    python3-mypy python3-dev chromium python3-websocket)
fi
packages+=(${ZELTO_EXTRA_PACKAGES:-})
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  need_root "installing ${missing[*]}"
  echo "setup: installing ${missing[*]}"
  apt_quiet update
  apt_quiet install -y --no-install-recommends "${missing[@]}"
fi
phase_end
[ "$set_name" = all ] || exit 0

# 32-bit Linux programs (the i386 tests, 32-bit Wine's loader): when the kernel
# cannot run them, hand them to qemu-i386 through binfmt_misc.
phase_begin "setup: 32-bit programs"
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'int main(void) { return 0; }' > "$probe/p.c"
gcc -m32 "$probe/p.c" -o "$probe/p32"
if ! "$probe/p32" 2>/dev/null; then
  need_root "registering qemu-i386 for 32-bit programs"
  binfmt=/proc/sys/fs/binfmt_misc
  [ -e "$binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt"
  if [ ! -e "$binfmt/qemu-i386" ]; then
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386:F' > "$binfmt/register"
  fi
  "$probe/p32" || { echo "setup: 32-bit programs cannot run on this machine" >&2; exit 1; }
  echo "setup: 32-bit programs run under qemu-i386 (registered with binfmt_misc)"
fi
phase_end
