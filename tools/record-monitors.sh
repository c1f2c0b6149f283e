#!/usr/bin/env bash
# Records under Wine what a Win32 program learns of a monitor layout and of its change: the
# metrics, the monitors, the centred and full-screen window and the messages of the change.
# Usage: tools/record-monitors.sh BUILD_WINDOWS_DIR SCREEN "MONITOR..." "CHANGED MONITOR..." [WINDOW_MANAGER]
#        (SCREEN is WIDTHxHEIGHT, a MONITOR as tools/set-monitors.sh takes it)
set -uo pipefail
build=$(cd "$1" && pwd) screen=$2 layout=$3 changed=$4 manager=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$(mktemp -d /tmp/lumarel-wine.XXXXXX)
signals=/tmp/monitor-probe
server=$(mktemp -d /tmp/lumarel-record.XXXXXX)
cleanup() {
    [ -n "${manager_pid:-}" ] && kill "$manager_pid" 2>/dev/null
    wineserver -k >/dev/null 2>&1
    "$here/xvfb.sh" stop "$server/state"
    rm -rf "$WINEPREFIX" "$signals" "$server"
}
trap cleanup EXIT
DISPLAY=$("$here/xvfb.sh" start "$server/state" "" "$screen") || exit 1
export DISPLAY
# shellcheck disable=SC2086
"$here/set-monitors.sh" $layout
if [ -n "$manager" ]; then "$manager" >/dev/null 2>&1 & manager_pid=$!; sleep 1; fi
wineboot -i >/dev/null 2>&1
rm -rf "$signals" && mkdir -p "$signals"
echo "layout: $screen $layout, then $changed${manager:+, under $manager}"
wine "$build/monitor_probe.exe" --external 2>/dev/null | while IFS= read -r line; do
    line=${line%$'\r'}
    echo "$line"
    case "$line" in
        "== external layout change")
            # shellcheck disable=SC2086
            "$here/set-monitors.sh" $changed
            touch "$signals/layout-change" ;;
    esac
done
