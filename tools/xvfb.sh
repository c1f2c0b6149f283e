#!/usr/bin/env bash
# A virtual X server of our own for tests, benchmarks and screenshots. Unless a display is
# named, the server takes a free one from :100 up and reports it once it accepts connections;
# the low numbers stay free for the X servers that Wayland compositors start, which look only
# at :0 to :32. A named display that is already in use is an error, never a server to share.
# The server runs with -noreset: by default an X server resets when its last client leaves,
# and a client that connects during the reset is turned away ("cannot open display").
#
# Usage: tools/xvfb.sh start STATE_FILE [DISPLAY [SCREEN]]  starts a server (its screen 1920x1080
#                                          unless given as WIDTHxHEIGHT), records it, prints its display
#        tools/xvfb.sh stop STATE_FILE             stops the server recorded there, if it still runs
#        tools/xvfb.sh run [DISPLAY] -- COMMAND... runs COMMAND with DISPLAY on a server of its own
#        tools/xvfb.sh exec STATE_FILE -- COMMAND... runs COMMAND with DISPLAY on the server recorded there
set -uo pipefail

die() { echo "xvfb: $*" >&2; exit 1; }

# The pid recorded in STATE_FILE when it is still the Xvfb that was started (pids are reused).
recorded_server() {
    local display pid
    read -r display pid 2>/dev/null <"$1" || return 1
    [ -n "${pid:-}" ] && [ "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | cut -d' ' -f1)" = Xvfb ] || return 1
    echo "$pid"
}

start() {
    local state=$1 requested=${2:-} screen=${3:-1920x1080} log=$1.log
    [ -n "$state" ] || die "start needs a state file"
    # A server left by an interrupted run of the same caller is stopped, not shared.
    if recorded_server "$state" >/dev/null; then
        echo "xvfb: stopping the server that $state still records" >&2
        stop "$state"
    fi
    mkdir -p "$(dirname "$state")"
    local candidates=("$requested") number candidate display=
    if [ -z "$requested" ]; then
        candidates=()
        for number in $(seq 100 199); do
            [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || candidates+=(":$number")
        done
    fi
    # Two servers may pick the same free number at once: the one refused tries the next.
    for candidate in "${candidates[@]:0:20}"; do
        display=$(serve "$candidate" "$screen" "$log") && break
    done
    [ -n "$display" ] || die "the X server${requested:+ on $requested} did not start: $(tail -n 3 "$log" | tr '\n' ' ')"
    echo "$display" >"$state"
    echo "${display% *}"
}

# serve DISPLAY SCREEN LOG: starts Xvfb there and prints ":N PID" once it accepts connections.
serve() {
    local ready pid display=
    ready=$(mktemp /tmp/lumarel-xvfb-ready.XXXXXX)
    # Detached from the caller's output, which a test runner waits on until every writer is gone.
    Xvfb "$1" -displayfd 3 -noreset -nolisten tcp -screen 0 "${2}x24" 3>"$ready" </dev/null >"$3" 2>&1 &
    pid=$!
    for _ in $(seq 200); do
        display=$(head -n 1 "$ready")
        [ -n "$display" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$ready"
    if [ -z "$display" ]; then
        kill "$pid" 2>/dev/null
        return 1
    fi
    echo ":$display $pid"
}

stop() {
    local state=$1 pid
    if pid=$(recorded_server "$state"); then
        kill "$pid"
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    fi
    rm -f "$state" "$state.log"
}

run() {
    local requested=
    [ "${1:-}" != -- ] && { requested=$1; shift; }
    [ "${1:-}" = -- ] || die "usage: run [DISPLAY] -- COMMAND..."
    shift
    local display
    folder=$(mktemp -d /tmp/lumarel-xvfb.XXXXXX)
    trap 'stop "$folder/server"; rm -rf "$folder"' EXIT
    display=$(start "$folder/server" "$requested") || exit 1
    DISPLAY=$display "$@"
}

on_recorded() {
    local state=$1 display pid
    [ "${2:-}" = -- ] || die "usage: exec STATE_FILE -- COMMAND..."
    shift 2
    recorded_server "$state" >/dev/null || die "no running server is recorded in $state"
    read -r display pid <"$state"
    DISPLAY=$display exec "$@"
}

case "${1:-}" in
    start) start "${2:-}" "${3:-}" "${4:-}" ;;
    stop) stop "${2:?stop needs a state file}" ;;
    run) shift; run "$@" ;;
    exec) shift; on_recorded "$@" ;;
    *) die "usage: $0 start STATE_FILE [DISPLAY [SCREEN]] | stop STATE_FILE | run [DISPLAY] -- COMMAND... | exec STATE_FILE -- COMMAND..." ;;
esac
