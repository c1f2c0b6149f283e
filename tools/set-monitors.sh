#!/usr/bin/env bash
# Lays out RandR monitors on an Xvfb screen (xrandr --setmonitor): each MONITOR is
# [*]WIDTHxHEIGHT+X+Y, the one marked * primary. The first monitor holds the server's one
# output, so that RandR reports no monitor of its own for the whole screen; the others have none.
# The monitors laid out before are removed first. Usage: DISPLAY=:N tools/set-monitors.sh MONITOR...
set -euo pipefail
for name in $(xrandr --listmonitors | sed -n 's/^ *[0-9]*: [*+]*\([^ ]*\) .*/\1/p'); do
    [ "$name" = screen ] || xrandr --delmonitor "$name"
done
output=$(xrandr | sed -n 's/^\([^ ]*\) connected.*/\1/p' | head -n 1)
index=0
for monitor in "$@"; do
    primary=
    [ "${monitor:0:1}" = '*' ] && primary='*' && monitor=${monitor:1}
    size=${monitor%%+*} position=${monitor#"$size"}
    width=${size%x*} height=${size#*x}
    # 96 dots per inch
    geometry="$width/$((width * 254 / 960))x$height/$((height * 254 / 960))$position"
    xrandr --setmonitor "${primary}M$index" "$geometry" "$([ $index -eq 0 ] && echo "$output" || echo none)" >/dev/null
    index=$((index + 1))
done
