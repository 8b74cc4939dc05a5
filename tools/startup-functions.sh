#!/bin/sh
# Writes app/startup_functions.txt: the functions of the program binary that run from its start
# to its painted, idle dialog on X11, as the benchmarks start it (without a session bus, then
# with one, where the accessibility status is asked). The program's link lays these out side by
# side (app/startup_layout.cmake), so that the pages mapped at start hold start-up code only.
#
# The list only steers where code lies: a function missing from it runs as well, and costs
# only the pages it lies on. Run it again (`make startup-functions`) when the start-up path
# has changed, and commit the list with the change.
#
# Usage: tools/startup-functions.sh [build dir, build/default by default]; KEEP_WORK=1 keeps
# its work folder (the callgrind dumps and the program's output).
# Needs valgrind (callgrind), Xvfb, xdotool, xprop and dbus-daemon.
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build/default}
PROGRAM=$BUILD/bin/quorvalent
LIST=app/startup_functions.txt
TITLE="ColorLevels To Choose From"
# Under valgrind the program runs some 50 times slower: time to paint after its window shows.
PAINT_SECONDS=4

[ -x "$PROGRAM" ] || { echo "startup-functions: build $PROGRAM first" >&2; exit 1; }
WORK=$(mktemp -d)
XVFB_PID=""
BUS_PID=""
cleanup() {
    [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

# A private X server on the first free display number it finds.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XVFB_PID=$!
while [ ! -s "$WORK/display" ]; do sleep 0.1; done
DISPLAY=:$(cat "$WORK/display")
export DISPLAY

# The functions the binary defines.
nm --defined-only "$PROGRAM" | awk '$2 ~ /^[tTwWi]$/ { print $3 }' | LC_ALL=C sort -u >"$WORK/defined"

# One start under callgrind, its functions dumped once the dialog has painted; $1 names it,
# and the environment says whether there is a session bus.
record() {
    QUORVALENT_DISPLAY=x11 valgrind --tool=callgrind --callgrind-out-file="$WORK/$1" \
        --dump-instr=no --compress-strings=no --compress-pos=no --demangle=no \
        "$PROGRAM" >"$WORK/$1.log" 2>&1 &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --name "^$TITLE\$" | head -n 1)
    sleep $PAINT_SECONDS
    # Under valgrind the start's events are all read before the program first sleeps; at
    # full speed some come while it sleeps and wake it. A property it does not read wakes it
    # the same way, so that its waking up is recorded too.
    xprop -id "$window" -f _QV_STARTUP_WAKE 8s -set _QV_STARTUP_WAKE 1
    sleep 1
    callgrind_control --dump "$pid" >/dev/null 2>&1
    # A dump is whole once its totals, its last line, are written.
    until grep -q '^totals:' "$WORK/$1.1" 2>/dev/null; do sleep 0.1; done
    kill "$pid"
    wait "$pid" || true
    # The functions that ran, by their linkage names (callgrind marks a recursive activation
    # with 'N), that the binary itself defines: callgrind does not always tell which object
    # a function's code is in.
    awk '/^c?fn=/ { name = substr($0, index($0, "=") + 1); sub(/'"'"'[0-9]+$/, "", name); print name }' \
        "$WORK/$1.1" | LC_ALL=C sort -u | LC_ALL=C comm -12 - "$WORK/defined" >"$WORK/$1.functions"
    # The window system's calls alone are more than this: fewer is a start that failed.
    [ "$(grep -c . "$WORK/$1.functions")" -ge 100 ] ||
        { echo "startup-functions: the start $1 failed:" >&2; cat "$WORK/$1.log" >&2; exit 1; }
}

(unset DBUS_SESSION_BUS_ADDRESS; record without_bus)
# A session bus of its own (its sockets in the work folder), with assistive technology off, as
# the benchmarks' row x11_session_bus has it: the status is asked and watched, nothing loads.
XDG_RUNTIME_DIR=$WORK dbus-daemon --session --fork --print-address=1 --print-pid=4 \
    >"$WORK/bus" 4>"$WORK/bus.pid"
BUS_PID=$(cat "$WORK/bus.pid")
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
export DBUS_SESSION_BUS_ADDRESS
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:false >/dev/null
record with_bus

# Those of every start first, then those only a start with a session bus runs, so that a start
# without one maps none of the latter.
{
    echo "# The functions that run from the program's start to its painted dialog on X11, written"
    echo "# by tools/startup-functions.sh: the program's link places them side by side, in this"
    echo "# order (app/startup_layout.cmake). Regenerate, do not edit."
    echo "# Every start:"
    cat "$WORK/without_bus.functions"
    echo "# Only a start with a session bus (the accessibility status asked):"
    LC_ALL=C comm -13 "$WORK/without_bus.functions" "$WORK/with_bus.functions"
} >"$LIST"
echo "startup-functions: $(grep -vc '^#' "$LIST") functions in $LIST"
