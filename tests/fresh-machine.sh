#!/usr/bin/env bash
# Runs one of the README's commands the way a newcomer meets it: in a clean
# Debian 12 root made with debootstrap, from a fresh clone of this repository's
# HEAD, with no Wine prefix, no compiler cache, no packages that the set-up
# installs and no qemu-i386 registration for 32-bit programs. The command runs
# twice in a row there (a cold run, then a warm one); each run's duration is
# printed at the end.
#
#   sudo bash tests/fresh-machine.sh [root folder] [revision] [test|main]
#
# The root folder defaults to /var/tmp/zelto-fresh, the revision to HEAD, the
# command to the test command (test); main is the main job (examples/run.sh).
#
# Needs root and Debian's package archive. The root folder is made anew on each
# run. binfmt_misc is shared by the whole machine: a qemu-i386 registration is
# removed before the runs, so that the set-up has to make it itself, and the
# set-up leaves it registered again. Not part of CI.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
target=${1:-/var/tmp/zelto-fresh}
revision=$(git -C "$repo" rev-parse "${2:-HEAD}")
mirror=${ZELTO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
case ${3:-test} in
  test) command="bash tests/run.sh" name="Test command" ;;
  main) command="bash examples/run.sh" name="Main job" ;;
  *) echo "fresh-machine: the command is test or main, not \"$3\"" >&2; exit 2 ;;
esac

[ "$(id -u)" -eq 0 ] || { echo "fresh-machine: needs root" >&2; exit 1; }
command -v debootstrap >/dev/null ||
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null

mounts=(proc sys dev dev/pts)
unmount_all() {
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount -l "$target/${mounts[i]}" 2>/dev/null || true
  done
}
trap unmount_all EXIT

unmount_all
rm -rf "$target"
echo "== Making a clean Debian root in $target"
debootstrap --variant=minbase --include=git,ca-certificates bookworm "$target" "$mirror" >/dev/null
cat > "$target/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
SOURCES
mount -t proc proc "$target/proc"
mount --rbind /sys "$target/sys"
mount --bind /dev "$target/dev"
mount --bind /dev/pts "$target/dev/pts"

if [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
  echo "== Removing the qemu-i386 registration (the set-up makes it again)"
  echo -1 > /proc/sys/fs/binfmt_misc/qemu-i386
fi

git clone -q --no-hardlinks "$repo" "$target/work/zelto"
git -C "$target/work/zelto" checkout -q "$revision"
echo "== Testing $(git -C "$target/work/zelto" log -1 --format='%h %s')"
for run in cold warm; do
  echo "== $name, $run run"
  start=$(date +%s)
  chroot "$target" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /work/zelto && $command"
  echo "== $name, $run run: $(( $(date +%s) - start )) s"
done
