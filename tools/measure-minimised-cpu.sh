#!/usr/bin/env bash
# Processor time of the Windows program under Wine while its window is minimised by a
# window manager, as a share of one core over a few seconds, once per run.
# Usage: tools/measure-minimised-cpu.sh EXE DISPLAY [RUNS] [WINDOW_MANAGER]   (default 3 runs,
# openbox; the window manager must be installed)
set -uo pipefail
exe=$(readlink -f "$1") display=$2 runs=${3:-3} manager=${4:-openbox}
here=$(cd "$(dirname "$0")" && pwd)
export DISPLAY=$display WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$(mktemp -d /tmp/lumarel-wine.XXXXXX)
cleanup() {
    [ -n "${manager_pid:-}" ] && kill "$manager_pid" 2>/dev/null
    wineserver -k >/dev/null 2>&1
    "$here/xvfb.sh" stop "$display"
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
"$here/xvfb.sh" start "$display" || exit 1
"$manager" >/dev/null 2>&1 & manager_pid=$!
sleep 1
wineboot -i >/dev/null 2>&1
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
cd "$(dirname "$exe")"
for run in $(seq "$runs"); do
    while xdotool search --name '^Lumarel$' >/dev/null 2>&1; do sleep 0.2; done
    # NOTE: wine execs the program in the same process, so $! is the program itself.
    wine "$exe" >/dev/null 2>&1 &
    pid=$!
    window=
    for _ in $(seq 100); do window=$(xdotool search --name '^Lumarel$' 2>/dev/null | head -n 1); [ -n "$window" ] && break; sleep 0.2; done
    sleep 2
    xdotool windowminimize "$window"; sleep 1
    xprop -id "$window" WM_STATE | grep -q Iconic || echo "run $run: the window did not become iconic"
    before=$(ticks "$pid"); sleep 5; after=$(ticks "$pid")
    echo "run $run: $(( (after - before) * 100 / $(getconf CLK_TCK) / 5 ))% of one core while minimised"
    kill "$pid" 2>/dev/null; wineserver -k >/dev/null 2>&1; sleep 1
done
