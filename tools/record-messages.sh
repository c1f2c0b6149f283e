#!/usr/bin/env bash
# Records under Wine every message of the platform sequence cases
# (tests/support/platform_sequence_cases.h), on a desktop of their own, with each case's
# result beside it: what to read when a case is written or Wine changes.
# Usage: tools/record-messages.sh BUILD_WINDOWS_DIR [none|openbox]  > log
#        (on the first free display, or on LUMAREL_RECORD_DISPLAY when set)
set -uo pipefail
build=$(cd "$1" && pwd) desktop=${2:-none}
here=$(cd "$(dirname "$0")" && pwd)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$(mktemp -d /tmp/lumarel-wine.XXXXXX)
state=$(mktemp -d /tmp/lumarel-record.XXXXXX)
cleanup() {
    wineserver -k >/dev/null 2>&1
    "$here/desktop.sh" stop "$state/desktop"
    rm -rf "$WINEPREFIX" "$state"
}
trap cleanup EXIT
DISPLAY=$("$here/desktop.sh" start "$state/desktop" "$desktop" "${LUMAREL_RECORD_DISPLAY:-}") || exit 1
export DISPLAY
wineboot -i >/dev/null 2>&1
"$here/run-sequence-probe.sh" "$build" "$desktop" --record
