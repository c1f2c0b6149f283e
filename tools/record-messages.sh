#!/usr/bin/env bash
# Records under Wine the message sequences that the platform model copies (minimise,
# restore, activation, a click, the keyboard menu), without a window manager or under one.
# Usage: tools/record-messages.sh BUILD_WINDOWS_DIR [WINDOW_MANAGER]  > log
#        (on the first free display, or on LUMAREL_RECORD_DISPLAY when set)
# The probe acts on its windows itself; at its "external" steps this script acts from
# outside through X (the window manager's iconify and activation, Alt+Tab, real key events).
set -uo pipefail
build=$(cd "$1" && pwd) manager=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$(mktemp -d /tmp/lumarel-wine.XXXXXX)
signals=/tmp/message-probe
server=$(mktemp -d /tmp/lumarel-record.XXXXXX)
cleanup() {
    [ -n "${manager_pid:-}" ] && kill "$manager_pid" 2>/dev/null
    wineserver -k >/dev/null 2>&1
    "$here/xvfb.sh" stop "$server/state"
    rm -rf "$WINEPREFIX" "$signals" "$server"
}
trap cleanup EXIT
DISPLAY=$("$here/xvfb.sh" start "$server/state" "${LUMAREL_RECORD_DISPLAY:-}") || exit 1
export DISPLAY
if [ -n "$manager" ]; then "$manager" >/dev/null 2>&1 & manager_pid=$!; sleep 1; fi
wineboot -i >/dev/null 2>&1
rm -rf "$signals" && mkdir -p "$signals"

x_window() { xdotool search --name "^$1\$" 2>/dev/null | head -n 1; }
act() {  # the outside action of one external step
    case "$1" in
        "minimise A") xdotool windowminimize "$(x_window ProbeA)" ;;
        "activate A") xdotool windowactivate "$(x_window ProbeA)" 2>/dev/null || xdotool windowfocus "$(x_window ProbeA)" ;;
        "Alt+Tab") xdotool key alt+Tab ;;
        "click A") xdotool mousemove --window "$(x_window ProbeA)" 200 150 click 1 ;;
        "tap Alt") xdotool windowfocus "$(x_window ProbeA)"; xdotool keydown alt sleep 0.15 keyup alt ;;
        "hold Alt") xdotool keydown alt sleep 1.5 keyup alt ;;  # long enough for the key to repeat
        "Escape" | "Escape again" | "Escape after the held Alt") xdotool keydown Escape sleep 0.15 keyup Escape ;;
    esac
    sleep 0.5
}

wine "$build/message_probe.exe" --external 2>/dev/null | while IFS= read -r line; do
    line=${line%$'\r'}
    echo "$line"
    case "$line" in
        "== external "*) step=${line#== external }; act "$step"; touch "$signals/${step// /-}" ;;
    esac
done
