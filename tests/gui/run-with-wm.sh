#!/bin/sh
# Runs a window test on a private X server with a real window manager (Xvfb
# and openbox), as a desktop would show the window. Exits 77, which CTest
# counts as skipped, only where no X server can be started.
#   run-with-wm.sh TEST-PROGRAM [ARGUMENTS...]
# MOKUSAN_WM_SCREEN sets the screen's size (WIDTHxHEIGHT, 1280x1024 by default).
set -u
program="$1"
shift

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed, so no X server can be started (tools/install-deps.sh installs it)"
    exit 77
fi
work="$(mktemp -d)"
xvfb=""
wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display number and writes it to the file.
Xvfb -displayfd 3 -screen 0 "${MOKUSAN_WM_SCREEN:-1280x1024}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
if ! [ -s "$work/display" ]; then
    echo "SKIP: no X server could be started:"
    cat "$work/xvfb.log"
    exit 77
fi
display=":$(cat "$work/display")"

# Its settings, cache and session files stay in the scratch folder: the
# user's own openbox neither shapes the test nor hears of it. Nothing here
# reaches a session bus, nor starts one for the private display (D-Bus's
# autolaunch, which would note it in the home folder).
DBUS_SESSION_BUS_ADDRESS=disabled:
export DBUS_SESSION_BUS_ADDRESS
mkdir "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
XDG_DATA_HOME="$work/home/.local/share" XDG_STATE_HOME="$work/home/.local/state" \
DISPLAY="$display" openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
    [ -e "$work/wm-ready" ] && break
    sleep 0.1
done
if ! [ -e "$work/wm-ready" ]; then
    echo "FAIL: openbox did not start on $display:"
    cat "$work/openbox.log"
    exit 1
fi

# Under AddressSanitizer: libxkbcommon-x11 reads X atom names with strndup,
# which strict string checks take for an overflow, and the session bus library
# keeps a buffer to the end; every other check stays.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan-x11.supp"
    export ASAN_OPTIONS LSAN_OPTIONS
fi
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$program" "$@"
