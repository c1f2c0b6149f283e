#!/usr/bin/env bash
# Runs the program from its build folder (its content paths are relative to it). With a
# reachable display it just runs there; without one it runs on a virtual X server for a
# few seconds, saves a screenshot, presses Escape and ends with the program's exit code.
# Usage: tools/run.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
cd "$build"

# A display that answers (xdpyinfo asks, where it is installed) needs nothing more.
if [ -n "${DISPLAY:-}" ] && { ! command -v xdpyinfo >/dev/null || xdpyinfo >/dev/null 2>&1; }; then
    exec ./lumarel
fi
"$here/install-deps.sh" display || exit 1

server=$(mktemp -u /tmp/lumarel-run-xvfb.XXXXXX)
display=$("$here/xvfb.sh" start "$server") || exit 1
trap '"$here/xvfb.sh" stop "$server"' EXIT
DISPLAY=$display ./lumarel &
program=$!
sleep 4
if kill -0 "$program" 2>/dev/null; then
    "$here/screenshot.sh" "$display" "$build/screenshot.png" && echo "screenshot: $build/screenshot.png"
    # Held a moment: the program samples its keys once a frame.
    DISPLAY=$display xdotool keydown Escape sleep 0.2 keyup Escape
fi
for _ in $(seq 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program" 2>/dev/null && { echo "run: the program did not end after Escape" >&2; kill "$program"; }
wait "$program"
