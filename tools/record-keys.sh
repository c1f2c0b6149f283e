#!/usr/bin/env bash
# Records under Wine what a Win32 program receives from the keyboard: the keys of one X layout
# pressed by position (plain, with Shift, AltGr, Ctrl+Alt, dead keys, the keypad with and without
# Num Lock, F10 and Shift+F10), or the return of Alt+Tab under a window manager.
# Usage: tools/record-keys.sh PROBE_EXE LAYOUT [WINDOW_MANAGER]  > log   (LAYOUT: us, de, fr, ...)
#        tools/record-keys.sh PROBE_EXE alt-tab WINDOW_MANAGER   > log
# PROBE_EXE is tests/windows/keyboard_probe.exe from the Windows build. Keys are X keycodes
# (evdev code + 8), pressed with XTest through xdotool.
set -uo pipefail
probe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") layout=$2 manager=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$(mktemp -d /tmp/lumarel-wine.XXXXXX)
server=$(mktemp -d /tmp/lumarel-record.XXXXXX)
signals=$server/steps
cleanup() {
    [ -n "${other_pid:-}" ] && kill "$other_pid" 2>/dev/null
    [ -n "${manager_pid:-}" ] && kill "$manager_pid" 2>/dev/null
    wineserver -k >/dev/null 2>&1
    "$here/xvfb.sh" stop "$server/state"
    rm -rf "$WINEPREFIX" "$server"
}
trap cleanup EXIT
DISPLAY=$("$here/xvfb.sh" start "$server/state" "${LUMAREL_RECORD_DISPLAY:-}") || exit 1
export DISPLAY
[ "$layout" = alt-tab ] && setxkbmap -model pc105 -layout us || setxkbmap -model pc105 -layout "$layout"
if [ -n "$manager" ]; then "$manager" >/dev/null 2>&1 & manager_pid=$!; sleep 1; fi
wineboot -i >/dev/null 2>&1
rm -rf "$signals" && mkdir -p "$signals"

step() {  # step NAME XDOTOOL-ARGUMENTS...
    echo "$1" >"$signals/step"
    sleep 0.3
    shift
    [ $# -gt 0 ] && xdotool "$@"
    sleep 0.4
}
tap() { step "tap $1" key "$1"; }
with() { step "$1+$2" keydown "$1" key "$2" keyup "$1"; }  # with MODIFIER_KEYCODE KEYCODE
dead() { step "dead $1 then $2" key "$1" key "$2"; }

keys() {
    local key
    for key in $(seq 10 21) $(seq 24 35) $(seq 38 49) $(seq 51 61) 94; do tap "$key"; done
    for key in 10 11 12 19 20 21 34 35 47 48 49 51 59 60 61 94; do with 50 "$key"; done
    for key in 11 12 13 16 17 18 19 20 21 24 26 34 35 51 58 94; do with 108 "$key"; done
    with 37 38
    step "Ctrl+Alt+E" keydown 37 keydown 64 key 26 keyup 64 keyup 37
    step "Ctrl+Alt+2" keydown 37 keydown 64 key 11 keyup 64 keyup 37
    dead 49 26 && dead 49 65 && dead 49 28 && dead 49 49 && dead 21 26 && dead 21 65
    dead 34 24 && dead 34 65 && dead 34 26 && dead 34 28
    step "dead Shift+34 then 26" keydown 50 key 34 keyup 50 key 26
    step "dead Shift+21 then 26" keydown 50 key 21 keyup 50 key 26
    step "dead AltGr+13 then 24" keydown 108 key 13 keyup 108 key 24
    step "dead AltGr+16 then 26" keydown 108 key 16 keyup 108 key 26
    for key in 79 80 81 83 84 85 87 88 89 90 91 63 82 86 104 106 36; do tap "$key"; done
    tap 77
    for key in 79 80 84 90 91; do tap "$key"; done
    with 50 79
    tap 77
    for key in 110 111 112 113 114 115 116 117 118 119 105 37 50 62 64 108 66 67 76 95 96 107 127 133 134 135; do
        tap "$key"
    done
    tap 66
    step "F10 then Escape" key 76 key Escape
    step "F10 then A" key 76 key 38
    with 50 76
    step "Alt then A" key 64 key 38
}

alt_tab() {
    xlogo -geometry 300x200+600+100 & other_pid=$!
    sleep 1
    local probe_window
    probe_window=$(xdotool search --name '^KeyboardProbe$' | head -n 1)
    step "activate the probe" windowactivate "$probe_window"
    step "Alt+Tab away" keydown 64 key 23 keyup 64
    step "Alt+Tab back" keydown 64 key 23 keyup 64
    step "Enter" key 36
    step "Alt+Enter" keydown 64 key 36 keyup 64
    step "Alt+Tab away holding Alt" keydown 64 key 23
    step "release Alt away" keyup 64
    step "hold Shift away" keydown 50
    step "activate the probe with Shift held" windowactivate "$probe_window"
    step "release Shift" keyup 50
}

wine "$probe" "Z:${signals//\//\\}\\step" 2>/dev/null | while IFS= read -r line; do echo "${line%$'\r'}"; done &
reader=$!
for _ in $(seq 50); do xdotool search --name '^KeyboardProbe$' >/dev/null 2>&1 && break; sleep 0.2; done
sleep 1
if [ "$layout" = alt-tab ]; then alt_tab; else keys; fi
step end
wait "$reader"
