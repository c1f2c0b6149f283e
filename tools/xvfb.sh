#!/usr/bin/env bash
# Starts or stops the virtual X server that the integration tests run on.
# Usage: tools/xvfb.sh start|stop DISPLAY [WIDTHxHEIGHT]   (the screen, 1920x1080 unless given)
set -euo pipefail
action=$1 display=$2 screen=${3:-1920x1080}
pidfile=/tmp/lumarel-xvfb-${display#:}.pid

case "$action" in
    start)
        if [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then exit 0; fi
        Xvfb "$display" -screen 0 ${screen}x24 -nolisten tcp >/tmp/lumarel-xvfb-${display#:}.log 2>&1 &
        echo $! >"$pidfile"
        for _ in $(seq 100); do
            xdpyinfo -display "$display" >/dev/null 2>&1 && exit 0
            sleep 0.1
        done
        echo "xvfb: the X server on $display did not start" >&2
        exit 1 ;;
    stop)
        if [ -f "$pidfile" ]; then
            pid=$(cat "$pidfile")
            kill "$pid" 2>/dev/null || true
            # Until it has gone, its lock on the display would refuse the next server there.
            for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        fi
        rm -f "$pidfile" ;;
esac
