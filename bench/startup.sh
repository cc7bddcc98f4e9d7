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

display=""
for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 69; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT INT TERM
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

DISPLAY="$display" QT_QPA_PLATFORM=xcb "$build/bench/startup_timer" "$runs" \
    "$build/src/mokusan" "$build/bench/bench_bare_window" "$build/bench/bench_bare_window_latin" "$@"
