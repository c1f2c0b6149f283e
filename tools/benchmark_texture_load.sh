#!/usr/bin/env bash
# Time and peak memory of loadTexture (decode and upload) on Mesa under a virtual X server,
# for 512, 4096 and 16384 pixel square pictures as JPEG and PNG, and for pictures whose
# headers claim 16384 x 16384 while their data stops after a row (PNG, JPEG, and JPEG with
# arithmetic coding, whose decoder would make up the missing rows). Given several build
# folders (say one of an older commit), it runs them in turn on each picture, so their
# figures come from the same minutes of a shared machine.
# Usage: tools/benchmark_texture_load.sh [REPEATS] [BUILD_DIR...]   (defaults: 3 build)
# Prints per build, picture and phase (load: loadTexture whole; decode: its GDI+ half without
# GL, see the benchmark program) the median time and peak added memory with min-max spread,
# over the runs that did not fail.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repeats=${1:-3}
shift || true
builds=()
for build in "${@:-build}"; do builds+=("$(cd "$build" && pwd)"); done
maker=${builds[0]}/tests/integration/lumarel_make_picture
for build in "${builds[@]}"; do
    [ -x "$build/tests/integration/lumarel_texture_load_benchmark" ] ||
        { echo "benchmark: build $build/tests/integration/lumarel_texture_load_benchmark first" >&2; exit 1; }
done

pictures=${LUMAREL_BENCHMARK_PICTURES:-${builds[0]}/benchmark-pictures}
mkdir -p "$pictures"
make_once() {  # NAME KIND SIZE [OPTIONS]
    local name=$1 kind=$2 size=$3
    shift 3
    [ -s "$pictures/$name" ] || "$maker" "$kind" "$size" "$size" "$pictures/$name" "$@" || exit 1
}
names=()
for size in 512 4096 16384; do
    make_once "square_$size.jpg" jpeg "$size"
    make_once "square_$size.png" png "$size" rgba
    names+=("square_$size.jpg" "square_$size.png")
done
make_once lying_header.jpg lying-jpeg 16384
make_once lying_header.png lying-png 16384
make_once lying_arithmetic.jpg lying-jpeg 16384 arithmetic
names+=(lying_header.jpg lying_header.png lying_arithmetic.jpg)

# A server of its own, on the first free display unless LUMAREL_BENCHMARK_DISPLAY names one.
server=$(mktemp -d /tmp/lumarel-texture-benchmark.XXXXXX)
trap '"$here/xvfb.sh" stop "$server/state"; rm -rf "$server"' EXIT
DISPLAY=$("$here/xvfb.sh" start "$server/state" ${LUMAREL_BENCHMARK_DISPLAY:-}) || exit 1
export DISPLAY

# Median and spread of a column of numbers.
summary() { sort -n | awk '{v[NR]=$1} END {printf "%.3f (%.3f-%.3f)", v[int((NR+1)/2)], v[1], v[NR]}'; }

printf '%-18s %-14s %-7s %-8s %-26s %s\n' picture build phase result "seconds median (min-max)" \
    "peak MB median (min-max)"
for name in "${names[@]}"; do
    for phase in load decode; do
        declare -A times=() peaks=() results=()
        for ((round = 0; round < repeats; ++round)); do
            for build in "${builds[@]}"; do
                arguments=("$pictures/$name")
                [ "$phase" = decode ] && arguments=(decode "${arguments[@]}")
                read -r result seconds peak < <(cd "$build" &&
                    ./tests/integration/lumarel_texture_load_benchmark "${arguments[@]}" 2>/dev/null)
                if [ -z "${result:-}" ]; then
                    results[$build]="${results[$build]:-} failed"
                    continue
                fi
                results[$build]=$result
                times[$build]+="$seconds "
                peaks[$build]+="$peak "
            done
        done
        for build in "${builds[@]}"; do
            printf '%-18s %-14s %-7s %-8s %-26s %s\n' "$name" "$(basename "$build")" "$phase" "${results[$build]}" \
                "$(tr ' ' '\n' <<<"${times[$build]:-}" | grep . | summary)" \
                "$(tr ' ' '\n' <<<"${peaks[$build]:-}" | grep . | summary)"
        done
        unset times peaks results
    done
done
