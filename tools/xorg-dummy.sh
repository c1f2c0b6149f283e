#!/usr/bin/env bash
# A real X server with real RandR outputs but no hardware: Xorg with the dummy video driver
# (xserver-xorg-video-dummy), its outputs DUMMY0, DUMMY1, ... lit as given. The server is
# recorded in STATE_FILE as tools/xvfb.sh records one (":N PID"), so the tests find it alike.
# Usage: tools/xorg-dummy.sh start STATE_FILE OUTPUT...   prints the display; an OUTPUT is
#                                                        [*]WIDTHxHEIGHT+X+Y, * the primary
#        tools/xorg-dummy.sh stop STATE_FILE
set -uo pipefail
die() { echo "xorg-dummy: $*" >&2; exit 1; }

stop() {
    local display pid program
    # NOTE: /usr/bin/Xorg is a wrapper that becomes /usr/lib/xorg/Xorg under the same pid.
    if read -r display pid 2>/dev/null <"$1" && program=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | cut -d' ' -f1) &&
        [ "${program##*/}" = Xorg ]; then
        kill "$pid"
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    fi
    rm -rf "$1" "$1.d"
}

start() {
    local state=$1 folder=$1.d ready display= index=0
    shift
    command -v Xorg >/dev/null && [ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ] || die "no Xorg with the dummy driver here"
    stop "$state"
    mkdir -p "$folder/none"
    cat >"$folder/xorg.conf" <<'CONF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 7680 4320
    EndSubSection
EndSection
CONF
    ready=$folder/ready
    Xorg -displayfd 3 -noreset -nolisten tcp -config "$folder/xorg.conf" -configdir "$folder/none" \
        -logfile "$folder/log" 3>"$ready" </dev/null >"$folder/out" 2>&1 &
    local pid=$!
    for _ in $(seq 200); do
        display=$(head -n 1 "$ready" 2>/dev/null)
        [ -n "$display" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    [ -n "$display" ] || { kill "$pid" 2>/dev/null; die "Xorg did not start: $(tail -n 3 "$folder/out" | tr '\n' ' ')"; }
    echo ":$display $pid" >"$state"
    export DISPLAY=:$display
    local arguments=()
    for output in "$@"; do
        local primary=
        [ "${output:0:1}" = '*' ] && primary=--primary && output=${output:1}
        local size=${output%%+*} position=${output#*+}
        local width=${size%x*} height=${size#*x}
        local mode
        mode=$(gtf "$width" "$height" 60 | sed -n 's/^ *Modeline "[^"]*" *//p')
        # shellcheck disable=SC2086
        xrandr --newmode "$size" $mode 2>/dev/null
        xrandr --addmode "DUMMY$index" "$size" || die "cannot give DUMMY$index the mode $size"
        arguments+=(--output "DUMMY$index" --mode "$size" --pos "${position/+/x}" $primary)
        index=$((index + 1))
    done
    xrandr "${arguments[@]}" || die "cannot light the outputs $*"
    echo ":$display"
}

case "${1:-}" in
    start) shift; [ -n "${1:-}" ] || die "start needs a state file"; start "$@" ;;
    stop) stop "${2:?stop needs a state file}" ;;
    *) die "usage: $0 start STATE_FILE OUTPUT... | stop STATE_FILE" ;;
esac
