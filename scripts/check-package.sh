#!/usr/bin/env bash
# Tries the Debian package on a fresh, minimal Debian 12 (a debootstrap chroot, removed afterwards):
# installs it with apt-get, starts the program against an Xvfb display until its main window shows,
# takes a screenshot of it and runs the headless command: its numbers (without Qt) and its record and
# picture (through its Qt module). Run as root, after scripts/package.sh.
# usage: check-package.sh [PACKAGE.deb] [OUTPUT_FOLDER]
#   TG_CHROOT=FOLDER  starts from a copy of an existing fresh root instead of running debootstrap
#   TG_KEEP=1         keeps the root (its folder is printed) for a look by hand
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "${1:-$(ls -t build-package/tidegravity_*.deb | head -n 1)}")
out=$(realpath -m "${2:-build-package/check}")
mkdir -p "$out"
bash scripts/install-deps.sh debootstrap xdotool imagemagick

base=$(mktemp -d); root=$base/root
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
display=:$n
xvfb_pid=; app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  sleep 1
  umount "$root/tmp/.X11-unix" "$root/sys" "$root/proc" "$root/dev" 2>/dev/null || true
  if [ -n "${TG_KEEP:-}" ]; then echo "check-package: root kept in $root"; else rm -rf "$base"; fi
}
trap cleanup EXIT

if [ -n "${TG_CHROOT:-}" ]; then
  cp -a "$TG_CHROOT" "$root"
else
  mirror=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  [ -n "$mirror" ] || mirror=$(awk '/^deb /{print $2; exit}' /etc/apt/sources.list)
  echo "check-package: debootstrap bookworm (minbase)"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$out/debootstrap.log" 2>&1
fi
cp "$deb" "$root/tmp/"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /dev "$root/dev"; mount -t proc proc "$root/proc"; mount -t sysfs sys "$root/sys"
# The display runs outside; the program inside reaches it through the shared socket folder.
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

echo "check-package: apt-get install ./$(basename "$deb")"
in_root apt-get update -qq
in_root bash -c "cd /tmp && apt-get install -y ./$(basename "$deb")" >"$out/apt-install.log" 2>&1 \
  || { tail -n 20 "$out/apt-install.log"; exit 1; }
grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$out/apt-install.log" || true
in_root dpkg -L tidegravity | grep -E 'bin/|lib/tidegravity/|\.desktop|icons/.*tidegravity|help/' | sed 's/^/  /'

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 & xvfb_pid=$!
sleep 2
# Started as a launcher would: the home folder as the working directory.
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 DISPLAY="$display" \
  XDG_RUNTIME_DIR=/tmp/runtime QT_QPA_PLATFORM=xcb \
  bash -c 'mkdir -p -m 700 /tmp/runtime && cd "$HOME" && exec tidegravity' >"$out/app.log" 2>&1 &
app_pid=$!
window=
for _ in $(seq 1 40); do
  window=$(DISPLAY=$display xdotool search --name "Marovin Slate" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.5
done
if [ -z "$window" ]; then
  echo "check-package: the main window did not show"; cat "$out/app.log"; exit 1
fi
sleep 1
DISPLAY=$display xdotool getwindowname "$window" | sed 's/^/check-package: window "/; s/$/" is shown/'
DISPLAY=$display import -window root "$out/main-window.png"
echo "check-package: screenshot in $out/main-window.png"
kill "$app_pid" 2>/dev/null || true; app_pid=

echo "check-package: tidegravity-cli --station 331 --date 1996-07-15"
in_root bash -c 'cd /tmp && tidegravity-cli --station 331 --date 1996-07-15' | tee "$out/cli.txt" | head -n 40

echo "check-package: tidegravity-cli links no Qt; its record and picture come from its Qt module"
if in_root ldd /usr/bin/tidegravity-cli | grep -q libQt; then
  echo "check-package: tidegravity-cli links Qt"; exit 1
fi
in_root bash -c 'cd /tmp && tidegravity-cli --station 331 --date 1996-07-15 --format record --picture day.bmp' \
  >"$out/cli-record.txt"
in_root test -s /tmp/day.bmp
head -n 4 "$out/cli-record.txt"
