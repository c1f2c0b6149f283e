#!/usr/bin/env bash
# The X traffic that Lumarel and the GLFW scene make before their first frame, one run each
# per window size on an Xvfb of its own (the screen twice the window): round trips (waits in
# which the client slept until the server answered), replies (requests whose answer it waited
# for), the XSync calls among them, and FBConfig attribute reads, as the benchmark's preload
# probe counts them. The counts hardly vary between runs.
# Usage: tools/bench/traffic.sh BUILD BENCH_BUILD [WxH...]   (960x540 1920x1080 3840x2160)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
bench=$(cd "$2" && pwd)
shift 2
sizes=${*:-960x540 1920x1080 3840x2160}
work=$(mktemp -d /tmp/lumarel-traffic.XXXXXX)
trap '"$here/../xvfb.sh" stop "$work/server"; rm -rf "$work"' EXIT

printf '%-10s %-11s %11s %8s %6s %15s\n' window program round-trips replies XSync fbconfig-reads
for size in $sizes; do
    width=${size%x*} height=${size#*x}
    display=$("$here/../xvfb.sh" start "$work/server" "" "$((2 * width))x$((2 * height))") || exit 1
    for program in lumarel glfw-scene; do
        case $program in
            lumarel) command=./lumarel ;;
            glfw-scene) command=$bench/glfw_scene ;;
        esac
        rm -f "$work/report"
        (cd "$build" && DISPLAY=$display LD_PRELOAD=$bench/libframe_probe.so BENCH_REPORT=$work/report \
            BENCH_WARMUP=0 BENCH_SECONDS=0.1 timeout 60 $command >"$work/log" 2>&1)
        if [ ! -s "$work/report" ]; then
            echo "traffic: $program gave no report:" >&2
            tail -n 5 "$work/log" >&2
            continue
        fi
        report=$(cat "$work/report")
        figure() { sed -n "s/.*\b$1=\([0-9]*\).*/\1/p" <<<"$report"; }
        printf '%-10s %-11s %11s %8s %6s %15s\n' "$size" "$program" "$(figure round_trips)" "$(figure replies)" \
            "$(figure xsyncs)" "$(figure fbconfig_reads)"
    done
    "$here/../xvfb.sh" stop "$work/server"
done
