#!/usr/bin/env bash
# Start-up and frame rate of Lumarel beside GLFW programs that draw the same (the scene, and
# a clear-and-swap ceiling), and under Wine beside a Win32 ceiling: interleaved rounds, each
# program on an Xvfb of its own whose screen makes the window the size asked for (half the
# screen), measured alike by the preload probe. Prints the table of medians with min-max.
# Usage: tools/bench/run.sh BUILD BENCH_BUILD [WINDOWS_BUILD WINDOWS_BENCH_BUILD]
# (make bench passes build build/bench build-windows build-windows/bench)
# On one headless sway (tools/wayland.sh; 1920x1080, so the windows are 960x540) the Wayland
# rows: Lumarel natively and through sway's XWayland, GLFW's Wayland build (unpacked by
# tools/install-deps.sh bench into GLFW_WAYLAND, as it conflicts with the X11 one) and SDL2's
# Wayland driver, drawing the same scene.
# Every program compared swaps at interval 0, so the frame rates are the programs' own: Lumarel
# through LUMAREL_SWAP_INTERVAL=0 (it sets no interval itself, and the platform's default is 1),
# the GLFW and SDL programs through their own calls, the programs under Wine through Mesa's
# vblank_mode=0. One more row on sway, lumarel-paced, swaps at the default interval 1: its
# frames keep to the output's 60 Hz.
# Environment: BENCH_ROUNDS (5), BENCH_SECONDS of steady state (5), BENCH_WARMUP seconds (1),
# BENCH_WINDOWS window sizes ("960x540 1920x1080 3840x2160"), BENCH_DISPLAY a first X display number to
# count up from (3 displays per window size, 2 more for Wine; free ones are taken without it),
# BENCH_BASELINE the build folder of an earlier Lumarel to measure in the same rounds, as
# lumarel-base (one more display per window size, and natively on sway), BENCH_WAYLAND=0 to
# leave out the Wayland rows, BENCH_X11=0 to leave out the X11 rows (the Wayland rows alone, with
# no Windows build given), BENCH_CPUS a taskset list of processors for every measured program.
set -uo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
bench=$(cd "$2" && pwd)
windows=${3:+$(cd "$3" && pwd)}
windows_bench=${4:+$(cd "$4" && pwd)}
rounds=${BENCH_ROUNDS:-5}
sizes=${BENCH_WINDOWS:-960x540 1920x1080 3840x2160}
[ "${BENCH_X11:-1}" = 0 ] && sizes=
pin=()
[ -n "${BENCH_CPUS:-}" ] && pin=(taskset -c "$BENCH_CPUS")
next_display=${BENCH_DISPLAY:-}
export BENCH_SECONDS=${BENCH_SECONDS:-5} BENCH_WARMUP=${BENCH_WARMUP:-1}
probe=$bench/libframe_probe.so
work=$(mktemp -d /tmp/lumarel-bench.XXXXXX)
results=$work/results
# Every program finds its compiled shaders in a cache of the benchmark's own, warmed by round 0.
export MESA_SHADER_CACHE_DIR=$work/shader-cache
servers=()
compositor=$work/compositor
glfw_wayland=${GLFW_WAYLAND:-/usr/local/lib/lumarel-glfw-wayland}

cleanup() {
    for prefix in "$work"/wine-*; do [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1; done
    for server in "${servers[@]}"; do "$here/../xvfb.sh" stop "$server"; done
    "$here/../wayland.sh" stop "$compositor"
    rm -rf "$work"
}
trap cleanup EXIT

screen_for() {  # the screen whose half is the window WxH
    local width=${1%x*} height=${1#*x}
    echo "$((2 * width))x$((2 * height))"
}

start_display() {  # start_display SCREEN: sets display
    local server=$work/server-${#servers[@]} requested=
    if [ -n "$next_display" ]; then
        requested=:$next_display
        next_display=$((next_display + 1))
    fi
    servers+=("$server")
    display=$("$here/../xvfb.sh" start "$server" "$requested" "$1") || exit 1
}

# run_one GROUP PROGRAM ROUND DISPLAY FOLDER COMMAND...: one measured run, its line in the results.
run_one() {
    local group=$1 program=$2 round=$3 display=$4 folder=$5; shift 5
    local report=$work/report
    rm -f "$report"
    (
        cd "$folder" || exit 1
        export DISPLAY=$display LD_PRELOAD=$probe BENCH_REPORT=$report BENCH_T0=$EPOCHREALTIME
        exec "${pin[@]}" timeout 120 "$@"
    ) >"$work/$program.log" 2>&1
    if [ -s "$report" ]; then
        [ "$round" -gt 0 ] && echo "group=$group program=$program round=$round $(cat "$report")" >>"$results"
    else
        echo "bench: $program gave no report in round $round (see its output below)" >&2
        tail -n 5 "$work/$program.log" >&2
    fi
}

[ -x "$build/lumarel" ] || { echo "bench: build $build/lumarel first" >&2; exit 1; }
[ -f "$probe" ] || { echo "bench: build $bench first" >&2; exit 1; }

programs=(lumarel glfw-scene glfw-clear)
unpaced="env LUMAREL_SWAP_INTERVAL=0"
declare -A command=([lumarel]="$unpaced ./lumarel" [glfw-scene]="$bench/glfw_scene" [glfw-clear]="$bench/glfw_clear")
declare -A folder_of=([lumarel]="$build" [glfw-scene]="$build" [glfw-clear]="$build")
if [ -n "${BENCH_BASELINE:-}" ]; then
    programs+=(lumarel-base)
    command[lumarel-base]="$unpaced ./lumarel"
    folder_of[lumarel-base]=$(cd "$BENCH_BASELINE" && pwd)
fi
declare -A display_of
for size in $sizes; do
    for program in "${programs[@]}"; do
        start_display "$(screen_for "$size")"
        display_of[$size/$program]=$display
    done
done

wine_programs=()
if [ -n "$windows" ]; then
    wine_programs=(lumarel.exe win32-clear)
    declare -A wine_folder=([lumarel.exe]="$windows" [win32-clear]="$windows_bench")
    declare -A wine_file=([lumarel.exe]="./lumarel.exe" [win32-clear]="./win32_clear.exe")
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    wine_size=${sizes%% *}
    wine_size=${wine_size:-960x540}
    # Each program has a Wine prefix of its own, made on its own display: a Wine that runs a
    # program on another display than its desktop's pays for that at start-up. The server
    # stays up between runs, as it does on a desktop where Wine has run before.
    for program in "${wine_programs[@]}"; do
        start_display "$(screen_for "$wine_size")"
        display_of[wine/$program]=$display
        WINEPREFIX=$work/wine-$program DISPLAY=$display wineboot -i >/dev/null 2>&1
        WINEPREFIX=$work/wine-$program wineserver -p
    done
fi

wayland_programs=()
if [ "${BENCH_WAYLAND:-1}" = 0 ]; then
    echo "bench: BENCH_WAYLAND=0, so no Wayland rows" >&2
elif command -v sway >/dev/null && "$here/../wayland.sh" start "$compositor" sway 1 xwayland >/dev/null; then
    mapfile -t wayland_settings < <("$here/../wayland.sh" env "$compositor")
    wayland_programs=(lumarel lumarel-paced lumarel-xwl sdl-scene)
    declare -A wayland_command=([lumarel]="$unpaced LUMAREL_PLATFORM=wayland ./lumarel"
        [lumarel-paced]="env LUMAREL_PLATFORM=wayland ./lumarel"
        [lumarel-xwl]="$unpaced LUMAREL_PLATFORM=x11 ./lumarel"
        [sdl-scene]="env SDL_VIDEODRIVER=wayland $bench/sdl_scene"
        [glfw-scene]="env LD_LIBRARY_PATH=$glfw_wayland $bench/glfw_scene")
    declare -A wayland_folder=([lumarel]="$build" [lumarel-paced]="$build" [lumarel-xwl]="$build" [sdl-scene]="$build" [glfw-scene]="$build")
    if [ -n "${BENCH_BASELINE:-}" ]; then
        wayland_programs+=(lumarel-base)
        wayland_command[lumarel-base]="$unpaced LUMAREL_PLATFORM=wayland ./lumarel"
        wayland_folder[lumarel-base]=${folder_of[lumarel-base]}
    fi
    if [ -f "$glfw_wayland/libglfw.so.3" ]; then
        wayland_programs+=(glfw-scene)
    else
        echo "bench: no GLFW Wayland build in $glfw_wayland (tools/install-deps.sh bench unpacks it)" >&2
    fi
else
    echo "bench: no headless sway here, so no Wayland rows" >&2
fi

echo "bench: $rounds rounds (and a warm-up round 0) of ${BENCH_SECONDS} s steady state after ${BENCH_WARMUP} s;" \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq 0 "$rounds"); do
    # The order turns each round, so that no program always follows the same one.
    turn=$((round % ${#programs[@]}))
    order=("${programs[@]:turn}" "${programs[@]:0:turn}")
    for size in $sizes; do
        for program in "${order[@]}"; do
            run_one "$size" "$program" "$round" "${display_of[$size/$program]}" "${folder_of[$program]}" \
                ${command[$program]}
        done
    done
    # The Wayland rows one after another on the same compositor, with only its settings.
    for index in "${!wayland_programs[@]}"; do
        program=${wayland_programs[(index + round) % ${#wayland_programs[@]}]}
        run_one sway-960x540 "$program" "$round" "" "${wayland_folder[$program]}" \
            env -u DISPLAY "${wayland_settings[@]}" ${wayland_command[$program]}
    done
    for index in "${!wine_programs[@]}"; do
        program=${wine_programs[(index + round) % ${#wine_programs[@]}]}
        run_one "wine-$wine_size" "$program" "$round" "${display_of[wine/$program]}" "${wine_folder[$program]}" \
            env WINEPREFIX="$work/wine-$program" vblank_mode=0 wine "${wine_file[$program]}"
    done
done
echo "bench: load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"

"$bench/bench_table" "$results" glfw-clear,win32-clear \
    lumarel/glfw-scene,lumarel-base/glfw-scene,lumarel/lumarel-base,lumarel.exe/win32-clear,lumarel/lumarel-xwl,lumarel/sdl-scene
