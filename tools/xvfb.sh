#!/usr/bin/env bash
# A virtual X server of our own for tests, benchmarks and screenshots. Unless a display is
# named, the server takes the first free one itself and reports it once it accepts
# connections; a named display that is already in use is an error, never a server to share.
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
    local state=$1 requested=${2:-} screen=${3:-1920x1080} log=$1.log ready
    [ -n "$state" ] || die "start needs a state file"
    # A server left by an interrupted run of the same caller is stopped, not shared.
    if recorded_server "$state" >/dev/null; then
        echo "xvfb: stopping the server that $state still records" >&2
        stop "$state"
    fi
    mkdir -p "$(dirname "$state")"
    ready=$(mktemp /tmp/lumarel-xvfb-ready.XXXXXX)
    # Detached from the caller's output, which a test runner waits on until every writer is gone.
    # shellcheck disable=SC2086
    Xvfb $requested -displayfd 3 -noreset -nolisten tcp -screen 0 "${screen}x24" \
        3>"$ready" </dev/null >"$log" 2>&1 &
    local pid=$! display=
    for _ in $(seq 200); do
        display=$(head -n 1 "$ready")
        [ -n "$display" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$ready"
    if [ -z "$display" ]; then
        kill "$pid" 2>/dev/null
        die "the X server${requested:+ on $requested} did not start: $(tail -n 3 "$log" | tr '\n' ' ')"
    fi
    echo ":$display $pid" >"$state"
    echo ":$display"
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
