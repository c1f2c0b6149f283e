#!/usr/bin/env bash
# Runs the program on a virtual X server for MINUTES through a repeated cycle (Alt+Enter
# twice, Space twice, Up and Down, the focus to another window and back, each key held
# about 150 ms), sampling its resident memory, open descriptors and threads every 10 s.
# Ends with Escape, checks exit code 0, and prints the first-quarter and last-quarter
# means of each figure, whose difference is the trend. The samples stay in BUILD_DIR/soak.csv.
# Usage: tools/soak.sh MINUTES [BUILD_DIR]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
minutes=${1:?usage: tools/soak.sh MINUTES [BUILD_DIR]}
build=$(cd "${2:-build}" && pwd)
[ -x "$build/lumarel" ] || { echo "soak: build $build/lumarel first" >&2; exit 1; }
# A server of its own, on the first free display unless LUMAREL_SOAK_DISPLAY names one.
server=$(mktemp -d /tmp/lumarel-soak.XXXXXX)
other=
sampler=
program=
finish() {
    [ -n "$sampler" ] && kill "$sampler" 2>/dev/null
    [ -n "$other" ] && kill "$other" 2>/dev/null
    [ -n "$program" ] && kill "$program" 2>/dev/null
    "$here/xvfb.sh" stop "$server/state"
    rm -rf "$server"
}
trap finish EXIT
DISPLAY=$("$here/xvfb.sh" start "$server/state" ${LUMAREL_SOAK_DISPLAY:-}) || exit 1
export DISPLAY

xclock -geometry 120x120+0+0 2>/dev/null &
other=$!
(cd "$build" && exec ./lumarel) &
program=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --class '^GL3ApplicationWindowClass$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
done
clock=$(xdotool search --class '^XClock$' 2>/dev/null | head -1)
[ -n "$window" ] && [ -n "$clock" ] || { echo "soak: the program's or the other window did not appear" >&2; exit 1; }

samples=$build/soak.csv
echo "seconds,rss_kb,fds,threads" >"$samples"
(
    started=$SECONDS
    while kill -0 "$program" 2>/dev/null; do
        rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$program/status" 2>/dev/null)
        threads=$(awk '/^Threads:/ {print $2}' "/proc/$program/status" 2>/dev/null)
        fds=$(ls "/proc/$program/fd" 2>/dev/null | wc -l)
        [ -n "$rss" ] && echo "$((SECONDS - started)),$rss,$fds,$threads" >>"$samples"
        sleep 10
    done
) &
sampler=$!

press() {  # KEY... held together about 150 ms
    local down=() up=()
    for key in "$@"; do down+=(keydown "$key"); up=(keyup "$key" "${up[@]}"); done
    xdotool "${down[@]}" sleep 0.15 "${up[@]}"
    sleep 0.5
}
cycles=0
end=$((SECONDS + minutes * 60))
while [ $SECONDS -lt $end ] && kill -0 "$program" 2>/dev/null; do
    press Alt_L Return
    sleep 1
    press Alt_L Return
    sleep 1
    press space
    press space
    press Up
    press Down
    xdotool windowfocus --sync "$clock"
    sleep 1
    xdotool windowfocus --sync "$window"
    sleep 1
    cycles=$((cycles + 1))
done

kill -0 "$program" 2>/dev/null || { echo "soak: the program ended early, after $cycles cycles" >&2; wait "$program"; exit 1; }
xdotool windowfocus --sync "$window"
press Escape
for _ in $(seq 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program" 2>/dev/null && { echo "soak: the program did not end after Escape" >&2; exit 1; }
wait "$program"
code=$?
program=
kill "$sampler" 2>/dev/null
sampler=

echo "soak: $minutes min, $cycles cycles, exit code $code, samples in $samples"
awk -F, 'NR > 1 {n++; rss[n] = $2; fds[n] = $3; threads[n] = $4}
    END {
        q = int(n / 4); if (q < 1) q = 1
        for (i = 1; i <= q; i++) {r1 += rss[i]; f1 += fds[i]; t1 += threads[i]}
        for (i = n - q + 1; i <= n; i++) {r2 += rss[i]; f2 += fds[i]; t2 += threads[i]}
        min = max = rss[1]; for (i = 1; i <= n; i++) {if (rss[i] < min) min = rss[i]; if (rss[i] > max) max = rss[i]}
        printf "samples %d (every 10 s), %d per quarter\n", n, q
        printf "%-10s %16s %16s\n", "", "first quarter", "last quarter"
        printf "%-10s %16.1f %16.1f   (all samples %.1f-%.1f MB)\n", "RSS MB", r1 / q / 1024, r2 / q / 1024, min / 1024, max / 1024
        printf "%-10s %16.1f %16.1f\n", "fds", f1 / q, f2 / q
        printf "%-10s %16.1f %16.1f\n", "threads", t1 / q, t2 / q
    }' "$samples"
[ "$code" -eq 0 ]
