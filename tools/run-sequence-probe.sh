#!/usr/bin/env bash
# Runs tests/windows/sequence_probe.exe under Wine on the current DISPLAY and WINEPREFIX,
# whose desktop (no window manager, or openbox) the caller started, and makes the X events
# it asks for: key presses, a click, the window manager's iconify and activation. Prints
# the probe's lines (a case's "ok", "FAIL" or "note" and its report), then how long it ran.
# Usage: tools/run-sequence-probe.sh BUILD_WINDOWS_DIR none|openbox [--record]
set -uo pipefail
build=$(cd "$1" && pwd) desktop=$2 record=${3:-}
signals=$(mktemp -d /tmp/lumarel-sequences.XXXXXX)
trap 'rm -rf "$signals"' EXIT

x_window() { xdotool search --name "^$1\$" 2>/dev/null | head -n 1; }
act() {  # act WHAT...: one request of the probe
    local what=$1; shift
    case "$what" in
        keys)
            local window key
            window=$(x_window "$1"); shift
            # Without a window manager nobody moves the X focus: it goes to the window the
            # keys are for, and only when it is elsewhere, since Wine reacts to each change.
            if [ "$desktop" = none ] && [ "$(xdotool getwindowfocus 2>/dev/null)" != "$window" ]; then
                xdotool windowfocus --sync "$window" 2>/dev/null
            fi
            for key in "$@"; do
                case "$key" in
                    hold:*) sleep "$(awk -v ms="${key#*:}" 'BEGIN { print ms / 1000 }')" ;;
                    *) xdotool "key${key%%:*}" "${key#*:}" sleep 0.05 ;;
                esac
            done ;;
        click) xdotool mousemove --sync "$1" "$2" click 1 ;;
        minimise) xdotool windowminimize --sync "$(x_window "$1")" ;;
        activate) xdotool windowactivate --sync "$(x_window "$1")" ;;
    esac 2>/dev/null
}

start=$SECONDS
wine "$build/sequence_probe.exe" "$desktop" "Z:${signals//\//\\}" $record 2>/dev/null | while IFS= read -r line; do
    line=${line%$'\r'}
    case "$line" in
        "do "*)
            read -r _ id request <<<"$line"
            # shellcheck disable=SC2086
            act $request
            touch "$signals/$id" ;;
        *) echo "$line" ;;
    esac
done
echo "sequences/$desktop: ran in $((SECONDS - start)) s"
