#!/bin/sh
# Starts the window program, or says how to get a display when there is none.
set -eu
program="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<'MSG'
There is no display to show the Mokusan window on (DISPLAY and WAYLAND_DISPLAY are unset).
Run it from a desktop session, or use a virtual display:
    apt-get install -y xvfb && xvfb-run make run
The command-line calculator needs no display:
    build/default/src/cli/mokusan-calc --help
MSG
    exit 1
fi
exec "$program"
