#!/bin/sh
# Start-up to a mapped window: the program against a bare Qt main window with a
# menu bar and one Japanese label (and one without Japanese), taking turns on
# a private Xvfb without a window manager.
#   sh bench/startup.sh [RUNS [PROGRAM...]]   (from the project's root; default
#   30 runs; further programs, such as an older build, are timed alongside)
set -eu
runs="${1:-30}"
[ $# -gt 0 ] && shift
build="${BUILD_DIR:-build/default}"
cmake --build "$build" --target mokusan bench_bare_window bench_bare_window_latin startup_timer >/dev/null

work="$(mktemp -d)"
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
# Xvfb picks a free display number and writes it to the file.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "no X server could be started:" >&2; cat "$work/xvfb.log" >&2; exit 69; }
display=":$(cat "$work/display")"

# No session bus for the private display: D-Bus would start one for whichever
# program came first (autolaunch, with dbus-x11) and charge it the time.
DBUS_SESSION_BUS_ADDRESS=disabled: DISPLAY="$display" QT_QPA_PLATFORM=xcb "$build/bench/startup_timer" "$runs" \
    "$build/src/mokusan" "$build/bench/bench_bare_window" "$build/bench/bench_bare_window_latin" "$@"
