#!/bin/sh
# Installs the Debian packages that building, running and testing the program need,
# only those that are missing. Prints what it installs; stops with a clear message when it
# cannot install.
set -u

PACKAGES="
build-essential g++ clang clang-format cmake ninja-build pkg-config git
libsdl2-dev libfreetype-dev fonts-dejavu-core libpng-dev
libgtest-dev libbenchmark-dev libclang-rt-14-dev
libxcb1-dev libxcb-shm0-dev libxcb-xkb-dev libxkbcommon-dev libxkbcommon-x11-dev
xvfb xdotool x11-utils x11-apps imagemagick libx11-dev libxtst-dev openbox xclip
icewm twm fluxbox xfwm4 mutter dbus-daemon
weston libdecor-0-0 libdecor-0-plugin-1-cairo libegl-mesa0 libgl1-mesa-dri
libwayland-dev libwayland-bin wayland-protocols wl-clipboard mutter dbus
libsystemd-dev dbus-daemon dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0
valgrind
"

missing=""
for p in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $p" ;;
    esac
done

if [ -z "$missing" ]; then
    echo "setup: all packages are installed"
    exit 0
fi

echo "setup: installing:$missing"
if ! command -v apt-get >/dev/null 2>&1; then
    echo "setup: apt-get is not available; install these packages by hand:$missing" >&2
    exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "setup: not root and no sudo; as root run: apt-get install$missing" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# Another install running at the same time (a second checkout's set-up) holds the package
# lock; wait for it instead of failing.
LOCK_WAIT="-o DPkg::Lock::Timeout=900"
# shellcheck disable=SC2086
if ! $SUDO apt-get $LOCK_WAIT update -q; then
    echo "setup: apt-get update failed; check the network and the package sources" >&2
    exit 1
fi
# shellcheck disable=SC2086
if ! $SUDO apt-get $LOCK_WAIT install -y -q --no-install-recommends $missing; then
    echo "setup: apt-get install failed for:$missing" >&2
    exit 1
fi
echo "setup: done"
