#!/usr/bin/env bash
# Records under Wine on a virtual X server what WGL_EXT_swap_control answers
# (swap_interval_probe.exe): the reference for the model's swap interval.
# Usage: tools/record-swap-interval.sh BUILD_WINDOWS_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$(mktemp -d "$build/wine-swap-interval.XXXXXX")
server=$(mktemp -d /tmp/lumarel-record.XXXXXX)
cleanup() {
    wineserver -k >/dev/null 2>&1
    "$here/xvfb.sh" stop "$server/state"
    rm -rf "$WINEPREFIX" "$server"
}
trap cleanup EXIT
DISPLAY=$("$here/xvfb.sh" start "$server/state") || exit 1
export DISPLAY
wineboot -i >/dev/null 2>&1
wine "$build/swap_interval_probe.exe" 2>/dev/null | tr -d '\r'
