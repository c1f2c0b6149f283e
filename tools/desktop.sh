#!/usr/bin/env bash
# Starts or stops a desktop for the tests: a virtual X server with a window manager on it
# (or none), each display its own, so that every window manager can be tested side by side.
# Usage: tools/desktop.sh start DISPLAY none|openbox|icewm
#        tools/desktop.sh stop DISPLAY
set -euo pipefail
action=$1 display=$2 manager=${3:-none}
state=/tmp/lumarel-desktop-${display#:}

stop() {
    local file pid
    for file in "$state/manager.pid" "$state/xvfb.pid"; do
        [ -f "$file" ] || continue
        pid=$(cat "$file")
        kill "$pid" 2>/dev/null || continue
        # The next server on this display can start only once this one has let it go.
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    done
    rm -rf "$state"
}

# True once the window manager has announced itself on the root window (EWMH).
manager_runs() {
    DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

case "$action" in
    start)
        stop
        mkdir -p "$state/home"
        # -noreset: with no window manager, every test's last client leaving would reset the
        # server, and the next test could not connect while it does.
        Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$state/xvfb.log" 2>&1 &
        echo $! >"$state/xvfb.pid"
        for _ in $(seq 100); do
            xdpyinfo -display "$display" >/dev/null 2>&1 && break
            sleep 0.1
        done
        xdpyinfo -display "$display" >/dev/null 2>&1 || { echo "desktop: no X server on $display" >&2; exit 1; }
        [ "$manager" = none ] && exit 0
        # A home of its own, so that the window manager starts from its defaults and writes
        # whatever it keeps there.
        HOME=$state/home DISPLAY=$display setsid "$manager" >"$state/manager.log" 2>&1 </dev/null &
        echo $! >"$state/manager.pid"
        for _ in $(seq 100); do
            manager_runs && exit 0
            sleep 0.1
        done
        echo "desktop: $manager did not start on $display (see $state/manager.log)" >&2
        exit 1 ;;
    stop) stop ;;
    *) echo "usage: tools/desktop.sh start DISPLAY none|openbox|icewm | stop DISPLAY" >&2; exit 2 ;;
esac
