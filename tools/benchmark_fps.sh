#!/usr/bin/env bash
# Frames per second of the scene at 960 x 540 beside a loop that only clears and swaps the
# same window (the ceiling), on a virtual X server with Mesa.
# Usage: tools/benchmark_fps.sh [BUILD_DIR [SECONDS]]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
export LUMAREL_BENCHMARK_SECONDS=${2:-5}
benchmark=$build/tests/integration/lumarel_fps_benchmark
[ -x "$benchmark" ] || { echo "benchmark: build $benchmark first (cmake --build $build)" >&2; exit 1; }
cd "$build" && "$here/xvfb.sh" run -- "$benchmark"
