#!/usr/bin/env bash
# Measures the processor time that the program uses while it is minimised, under each window
# manager: windowed and minimised by the window manager, and full screen left for another
# window (which minimises it). Prints per case the mean percentage of one core and the range
# over the rounds, with the active program's figure beside them for scale.
# A build folder with lumarel.exe is measured under Wine.
# Usage: tools/minimised-cpu.sh BUILD_DIR [ROUNDS [MANAGER...]]
#        (the display: the first free one, or LUMAREL_MEASURE_DISPLAY when set)
set -uo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-3}
shift 2 2>/dev/null || shift $#
managers=("${@:-none}")
[ $# -eq 0 ] && managers=(none openbox icewm)
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d /tmp/lumarel-measure.XXXXXX) wine_prefix=
desktop=$scratch/desktop
cleanup() {
    [ -n "$wine_prefix" ] && { wineserver -k >/dev/null 2>&1; rm -rf "$wine_prefix"; }
    "$here/desktop.sh" stop "$desktop"
    rm -rf "$scratch"
}
trap cleanup EXIT
seconds=3
program_command=(./lumarel)
if [ -f "$build/lumarel.exe" ]; then
    wine_prefix=$(mktemp -d /tmp/lumarel-wine.XXXXXX)
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPREFIX=$wine_prefix
    program_command=(wine ./lumarel.exe)
fi

ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null; }
# Percentage of one core that PID uses over the next $seconds; nothing when it has ended.
usage() {
    local before after
    before=$(ticks "$1"); sleep $seconds; after=$(ticks "$1")
    [ -n "$before" ] && [ -n "$after" ] || return
    awk -v a="$before" -v b="$after" -v hz="$(getconf CLK_TCK)" -v s=$seconds 'BEGIN { printf "%.1f", (b - a) / hz / s * 100 }'
}
lumarel_window() { xdotool search --onlyvisible --name '^Lumarel$' 2>/dev/null | head -n 1; }
keys() { xdotool keydown "$1" sleep 0.2 keyup "$1"; sleep 0.8; }
focus() {  # gives WINDOW the focus, through the window manager when one runs
    if [ "$manager" = none ]; then xdotool windowmap --sync "$1" windowfocus --sync "$1"
    else xdotool windowactivate --sync "$1"; fi 2>/dev/null
    sleep 1
}
summary() {  # summary LABEL VALUES...: mean and range over the rounds that measured
    local label=$1; shift
    printf '%-9s %-34s %s\n' "$manager" "$label" "$(printf '%s\n' "$@" | awk '
        NF { n++; sum += $1; if (n == 1 || $1 < lo) lo = $1; if (n == 1 || $1 > hi) hi = $1 }
        END { if (n) printf "%6.1f%%  (%.1f to %.1f, %d of %d rounds)", sum / n, lo, hi, n, NR
              else printf "no round measured" }')"
}

printf '%-9s %-34s %s\n' manager case "processor time (one core = 100%)"
for manager in "${managers[@]}"; do
    display=$("$here/desktop.sh" start "$desktop" "$manager" "${LUMAREL_MEASURE_DISPLAY:-}") || exit 1
    export DISPLAY=$display
    [ -n "$wine_prefix" ] && wineboot -i >/dev/null 2>&1
    active=() windowed=() fullscreen=()
    for _ in $(seq "$rounds"); do
        (cd "$build" && exec "${program_command[@]}") >/dev/null 2>&1 &
        program=$!
        for _ in $(seq 300); do window=$(lumarel_window); [ -n "$window" ] && break; sleep 0.1; done
        sleep 1
        focus "$window"
        active+=("$(usage $program)")
        if [ "$manager" != none ]; then
            xdotool windowminimize --sync "$window" 2>/dev/null; sleep 1
            windowed+=("$(usage $program)")
            focus "$window"
        fi
        keys alt+Return
        xmessage -name elsewhere elsewhere 2>/dev/null &
        other=$!
        sleep 1
        focus "$(xdotool search --classname '^elsewhere$' | head -n 1)"
        fullscreen+=("$(usage $program)")
        kill $other 2>/dev/null
        kill $program 2>/dev/null; wait $program 2>/dev/null
    done
    summary "active, windowed" "${active[@]}"
    [ ${#windowed[@]} -gt 0 ] && summary "minimised by the window manager" "${windowed[@]}"
    summary "full screen, focus elsewhere" "${fullscreen[@]}"
    "$here/desktop.sh" stop "$desktop"
done
