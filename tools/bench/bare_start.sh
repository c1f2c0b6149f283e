#!/usr/bin/env bash
# What a program pays before it does anything: Lumarel started with no display at all (no X
# server, no compositor), so that it loads its libraries, finds nothing and ends. Interleaved
# runs of each build, then per build the shared libraries it loads (ldd) and the median time
# from exec to exit with min-max.
# Usage: tools/bench/bare_start.sh BUILD [BASELINE_BUILD] (BARE_RUNS runs each, 50)
set -uo pipefail
export LC_ALL=C
runs=${BARE_RUNS:-50}
builds=()
for folder in "$@"; do builds+=("$(cd "$folder" && pwd)"); done
[ ${#builds[@]} -gt 0 ] || { echo "usage: $0 BUILD [BASELINE_BUILD]" >&2; exit 2; }
work=$(mktemp -d /tmp/lumarel-bare-start.XXXXXX)
trap 'rm -rf "$work"' EXIT

for round in $(seq 0 "$runs"); do
    for index in "${!builds[@]}"; do
        start=$EPOCHREALTIME
        env -u DISPLAY -u WAYLAND_DISPLAY -u LUMAREL_PLATFORM "${builds[index]}/lumarel" >/dev/null 2>&1
        end=$EPOCHREALTIME
        # Round 0 warms the page cache and is left out.
        [ "$round" -gt 0 ] && echo "$start $end" | awk '{ printf "%.3f\n", ($2 - $1) * 1000 }' >>"$work/$index"
    done
done

printf '%-40s %10s %28s\n' build libraries "bare start ms: median (min-max)"
for index in "${!builds[@]}"; do
    libraries=$(ldd "${builds[index]}/lumarel" | wc -l)
    sort -n "$work/$index" | awk -v name="${builds[index]}" -v libraries="$libraries" \
        '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
           printf "%-40s %10d %14.1f (%.1f-%.1f)\n", name, libraries, m, v[1], v[NR] }'
done
