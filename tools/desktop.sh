#!/usr/bin/env bash
# A desktop for the tests: a virtual X server of our own (tools/xvfb.sh) with a window manager
# on it, or none, so that every window manager can be tested side by side.
# Usage: tools/desktop.sh start STATE_FILE none|openbox|icewm [DISPLAY|- [SCREEN [MONITOR...]]]
#                                                          prints the display
#        tools/desktop.sh stop STATE_FILE
# SCREEN is the server's WIDTHxHEIGHT (1920x1080 unless given); MONITORs lay out RandR monitors
# on it (tools/set-monitors.sh) before the window manager starts.
# The server is recorded in STATE_FILE as tools/xvfb.sh records it (tools/xvfb.sh exec runs a
# command on it); the window manager's pid in STATE_FILE.manager.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
action=${1:-} state=${2:-} manager=${3:-none} requested=${4:-} screen=${5:-}
monitors=("${@:6}")
[ "$requested" = - ] && requested=  # "-": a free display, when a screen follows

die() { echo "desktop: $*" >&2; exit 1; }

stop() {
    local pid
    if pid=$(cat "$state.manager" 2>/dev/null) && kill "$pid" 2>/dev/null; then
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
    rm -rf "$state.manager" "$state.home" "$state.manager.log"
    "$here/xvfb.sh" stop "$state"
}

# True once the window manager has announced itself on the root window (EWMH).
manager_runs() {
    DISPLAY=$1 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

[ -n "$state" ] || die "usage: tools/desktop.sh start STATE_FILE none|openbox|icewm [DISPLAY] | stop STATE_FILE"
case "$action" in
    start)
        stop
        display=$("$here/xvfb.sh" start "$state" "$requested" "$screen") || exit 1
        if [ ${#monitors[@]} -gt 0 ]; then
            DISPLAY=$display "$here/set-monitors.sh" "${monitors[@]}" || { stop; die "cannot lay out the monitors ${monitors[*]}"; }
        fi
        if [ "$manager" != none ]; then
            command -v "$manager" >/dev/null || { stop; die "no window manager '$manager' here"; }
            # A home of its own, so that the window manager starts from its defaults and writes
            # whatever it keeps there.
            mkdir -p "$state.home"
            HOME=$state.home DISPLAY=$display setsid "$manager" </dev/null >"$state.manager.log" 2>&1 &
            echo $! >"$state.manager"
            for _ in $(seq 100); do manager_runs "$display" && break; sleep 0.1; done
            manager_runs "$display" || { tail -n 3 "$state.manager.log" >&2; stop; die "$manager did not start on $display"; }
        fi
        echo "$display" ;;
    stop) stop ;;
    *) die "usage: tools/desktop.sh start STATE_FILE none|openbox|icewm [DISPLAY] | stop STATE_FILE" ;;
esac
