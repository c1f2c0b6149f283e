#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# (build-fuzz/), writes the seed corpus, replays the regression inputs, then fuzzes each
# target for the given time. Each target's corpus grows in build-fuzz/corpus/TARGET across
# runs; inputs that fail land in build-fuzz/findings/TARGET and fail the run.
# Usage: tools/fuzz.sh SECONDS_PER_TARGET [BUILD_DIR]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: tools/fuzz.sh SECONDS_PER_TARGET [BUILD_DIR]}
build=${2:-$root/build-fuzz}
jobs=${JOBS:-4}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DLUMAREL_SANITIZE=ON -DLUMAREL_FUZZ=ON \
    -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null || exit 1
cmake --build "$build" -j "$jobs" --target lumarel_picture_fuzzer lumarel_shader_fuzzer lumarel_make_picture \
    >"$build/fuzz-build.log" 2>&1 || { cat "$build/fuzz-build.log" >&2; exit 1; }
"$root/tools/make_fuzz_corpus.sh" "$build/tests/integration/lumarel_make_picture" "$build/fuzz-corpus" || exit 1

# A picture's memory must follow what its data delivers: the resident limit catches a decoder
# that fills memory from a header's figures; a single allocation may be larger, as libjpeg
# asks for a progressive picture's coefficients at once and touches them as they arrive.
options=(-rss_limit_mb=512 -malloc_limit_mb=2048 -timeout=10 -max_len=65536)
# NOTE: AddressSanitizer keeps freed memory in a quarantine (256 MB by default) that counts as
# resident: after enough pictures of a few MB each it alone would reach the limit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32}
status=0
for target in picture shader; do
    fuzzer=$build/tests/fuzz/lumarel_${target}_fuzzer
    corpus=$build/corpus/$target
    findings=$build/findings/$target
    mkdir -p "$corpus" "$findings"
    log=$build/fuzz-$target.log
    if ! "$fuzzer" "${options[@]}" "$build/fuzz-corpus/$target/regressions"/* >"$log" 2>&1; then
        echo "fuzz: $target: a regression input fails again, see $log" >&2
        status=1
        continue
    fi
    "$fuzzer" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
        "$corpus" "$build/fuzz-corpus/$target/seeds" >>"$log" 2>&1
    result=$?
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
    echo "fuzz: $target: ${runs:-?} executions in ${seconds} s, $coverage, corpus $(ls "$corpus" | wc -l) inputs," \
        "findings $(ls "$findings" | wc -l)"
    if [ "$result" -ne 0 ]; then
        echo "fuzz: $target: failed, see $log and $findings" >&2
        status=1
    fi
done
exit $status
