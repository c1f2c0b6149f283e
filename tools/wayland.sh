#!/usr/bin/env bash
# A headless Wayland compositor for tests and benchmarks, with a runtime folder and socket of
# its own, and what a test needs to tell it things from outside: which windows it shows,
# full screen, focus, minimising, closing, keys and screenshots, as far as each compositor
# can be told them.
#
# Usage: tools/wayland.sh start STATE weston|sway|kwin|mutter [SCALE [xwayland]]
#                                     starts one on a 1920x1080 output (SCALE 1 unless given),
#                                     with an X server of its own where asked; prints its socket
#        tools/wayland.sh stop STATE  stops the one recorded in STATE, if it still runs
#        tools/wayland.sh revive STATE   nothing while it runs; else says how it ended (its exit
#                                     status or signal, and the kernel's line of a crash), starts
#                                     it anew as it was started, and exits 2
#        tools/wayland.sh env STATE   prints the NAME=VALUE settings that reach it
#        tools/wayland.sh exec STATE -- COMMAND...   runs COMMAND as its client
#        tools/wayland.sh window STATE TITLE         the window: app_id= pid= x= y= width=
#                                     height= (the client area, in the output's logical pixels)
#                                     focused= fullscreen= visible= (1 or 0; ? where unknown)
#                                     and last title=
#        tools/wayland.sh fullscreen|focus|minimise|restore|close STATE TITLE
#        tools/wayland.sh undecorate STATE TITLE   the compositor leaves that window's decorations
#                                     to the client (sway's "border csd")
#        tools/wayland.sh keys STATE STEP...  presses keys (keysym names: Escape, Alt_L+Return;
#                                     down:Alt_L, up:Alt_L, wait:MS: tests/wayland/key_steps.h)
#                                     through LUMAREL_VIRTUAL_KEYBOARD (sway's virtual keyboard,
#                                     kwin's fake input), LUMAREL_DESKTOP_BUS (mutter's remote
#                                     desktop), the programs of tests/wayland/, or XTest (weston's)
#        tools/wayland.sh pointer STATE STEP...  moves the pointer, presses its buttons, turns its
#                                     wheel (the steps of tests/wayland/pointer_steps.h) through
#                                     LUMAREL_VIRTUAL_POINTER (sway's virtual pointer, kwin's fake input)
#                                     or LUMAREL_DESKTOP_BUS (mutter's remote desktop)
#        tools/wayland.sh screenshot STATE FILE.png [cursor]   of the whole output, in its pixels
#                                     (grim, weston-screenshooter, kwin's through LUMAREL_DESKTOP_BUS),
#                                     with the cursor where asked
#        tools/wayland.sh scale STATE SCALE          sets the output's scale (its logical size kept)
#        tools/wayland.sh activates STATE            whether it activates windows (moves the focus)
# Each verb that a compositor cannot be told exits 3 with one line that says so.
#
# STATE records the compositor as NAME=VALUE lines, and the folder of its runtime and logs.
# Facts of these compositors: sway refuses to run as root, so it runs as an unprivileged user
# of its own (made here when missing); the kwin binary carries a file capability that a
# sandbox may not grant, so a plain copy of it runs; weston takes screenshots and lists its
# windows only for clients when started with --debug, and runs on an X server of its own
# (tools/xvfb.sh), whose keyboard its seat takes. Every compositor here takes its X
# display itself, the first free one. Mutter is told keys and the pointer through one remote
# desktop session that lumarel_desktop_bus (LUMAREL_DESKTOP_BUS) holds for its whole life.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
compositor_user=lumarel-compositor

die() { echo "wayland: $*" >&2; exit 1; }
unable() { echo "wayland: $1 cannot be told to $2 from outside" >&2; exit 3; }

load() {  # load STATE: the recorded settings as variables, or false
    [ -f "$1" ] || return 1
    compositor='' pid='' folder='' runtime='' socket='' xdisplay='' swaysock='' bus='' buspid='' xserver=''
    supervisor='' scale='' xwayland='' holder='' remote=''
    # shellcheck disable=SC1090
    . "$1"
    [ -n "$pid" ]
}

running() { [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; }

client_env() {
    echo "XDG_RUNTIME_DIR=$runtime"
    echo "WAYLAND_DISPLAY=$socket"
    [ -n "$xdisplay" ] && echo "DISPLAY=$xdisplay"
    [ -n "$swaysock" ] && echo "SWAYSOCK=$swaysock"
    [ -n "$bus" ] && echo "DBUS_SESSION_BUS_ADDRESS=$bus"
    return 0
}

as_client() {  # as_client COMMAND...: runs it with the recorded compositor's settings
    local settings=()
    mapfile -t settings < <(client_env)
    env -u DISPLAY "${settings[@]}" "$@"
}

# The compositor runs as the child of a shell in a session of its own, which writes its pid
# into FOLDER/pid and then how it ended into FOLDER/ended: "exit N" or "signal N".
# shellcheck disable=SC2016
supervised='"$@" & echo $! >"$0/pid"; wait $!; status=$?
if [ $status -gt 128 ]; then echo "signal $((status - 128))"; else echo "exit $status"; fi >"$0/ended"'

ended() {  # ended PID: true once no such process runs
    for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
    return 1
}

stop() {
    local state=$1
    if load "$state"; then
        if running; then
            kill "$pid" 2>/dev/null
            ended "$pid" || kill -9 "$pid" 2>/dev/null
        fi
        [ -n "$supervisor" ] && ended "$supervisor"
        [ -n "$holder" ] && kill "$holder" 2>/dev/null
        [ -n "$buspid" ] && kill "$buspid" 2>/dev/null
        [ -n "$xserver" ] && "$here/xvfb.sh" stop "$folder/xvfb"
        rm -rf "$folder"
    fi
    rm -f "$state"
}

wait_for() {  # wait_for SECONDS COMMAND...: true once COMMAND succeeds while the compositor runs
    local tries=$(($1 * 20)); shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        running || return 1
        sleep 0.05
    done
    return 1
}

# The socket named, or else the first one the compositor made (sway names its own).
socket_appeared() {
    if [ -n "$named" ]; then
        [ -S "$runtime/$named" ] && socket=$named
    else
        socket=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1) && [ -n "$socket" ]
    fi
}
# Its X window takes the X server's keyboard focus, which no window manager gives it, and its
# pointer goes to the output's middle, away from the corners and the panel's launcher.
weston_focused() {
    local window
    window=$(DISPLAY=$xserver xwininfo -root -tree 2>/dev/null | awk '/"Weston Compositor/ {print $1; exit}')
    [ -n "$window" ] && DISPLAY=$xserver xdotool windowfocus "$window" mousemove 0 0 sleep 0.05 mousemove 960 540 2>/dev/null
}
xdisplay_known() { xdisplay=$(cat "$runtime/xdisplay" 2>/dev/null) && [ -n "$xdisplay" ]; }

free_displays() {
    local free=0 number
    for number in $(seq 0 32); do [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || free=$((free + 1)); done
    echo "$free"
}

# A session bus of the compositor's own, for those that need one.
start_bus() {
    local address
    { read -r address && read -r buspid; } < <(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 \
        --address="unix:path=$runtime/bus" 2>/dev/null)
    [ -n "${buspid:-}" ] || die "no session bus for $compositor"
    bus=$address
}

record() {
    {
        echo "compositor=$compositor pid=$pid folder=$folder"
        echo "runtime=$runtime socket=$socket"
        echo "xdisplay=$xdisplay swaysock=$swaysock xserver=$xserver"
        echo "bus=$bus buspid=$buspid"
        echo "supervisor=$supervisor scale=$scale xwayland=$xwayland holder=$holder remote=$remote"
    } >"$1"
}

start() {
    local state=$1 scale=${3:-1} xwayland=${4:-}
    case "$scale" in [1-4]) ;; *) die "the scale is a whole number from 1 to 4" ;; esac
    compositor=${2:-}
    [ -n "$state" ] && [ -n "$compositor" ] || die "usage: start STATE weston|sway|kwin|mutter [SCALE [xwayland]]"
    stop "$state"
    mkdir -p "$(dirname "$state")"
    # A folder of its own in /tmp: short socket paths, and one that a compositor running as
    # another user can reach wherever STATE lies.
    folder=$(mktemp -d /tmp/lumarel-wayland.XXXXXX)
    runtime=$folder/run named='' socket='' xdisplay='' swaysock='' bus='' buspid='' xserver='' holder='' remote=''
    mkdir -p "$runtime" "$folder/home"
    chmod 700 "$runtime"
    local log=$folder/compositor.log owner=
    case "$compositor" in
        weston)
            command -v weston >/dev/null || die "no weston here"
            named=lumarel-weston
            # On an X server of its own: the seat of its X11 backend has the keyboard that the
            # headless one lacks, and XTest presses its keys.
            xserver=$("$here/xvfb.sh" start "$folder/xvfb") || die "no X server for weston"
            DISPLAY=$xserver XDG_RUNTIME_DIR=$runtime HOME=$folder/home setsid bash -c "$supervised" "$folder" weston --backend=x11-backend.so --use-pixman \
                --width=1920 --height=1080 --scale="$scale" --socket="$named" --idle-time=0 --debug \
                ${xwayland:+--xwayland} --log="$log" </dev/null >/dev/null 2>&1 & ;;
        sway)
            command -v sway >/dev/null || die "no sway here"
            local config=$folder/sway.config
            {
                # The output is 1920x1080 in logical pixels at every scale.
                echo "output HEADLESS-1 resolution $((1920 * scale))x$((1080 * scale)) position 0 0 scale $scale"
                # Windows float where they ask to be, as on a stacking desktop, instead of tiling.
                echo 'for_window [title=".*"] floating enable'
                echo 'focus_follows_mouse no'
                # NOTE: sway 1.7 activates no pointer constraint without a seat block that allows it.
                echo 'seat * pointer_constraint enable'
                if [ -n "$xwayland" ]; then
                    echo 'xwayland enable'
                    # Its X server lets in the compositor's user only; the tests' clients are root.
                    echo "exec sh -c 'xhost +si:localuser:root >/dev/null; echo \$DISPLAY >$runtime/xdisplay'"
                else
                    echo 'xwayland disable'
                fi
            } >"$config"
            local launch=()
            if [ "$(id -u)" -eq 0 ]; then
                id -u "$compositor_user" >/dev/null 2>&1 ||
                    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$compositor_user" ||
                    die "cannot make the user $compositor_user that sway runs as"
                owner=$compositor_user
                chown -R "$owner:" "$folder"
                chmod 755 "$folder"
                launch=(setpriv --reuid="$owner" --regid="$owner" --clear-groups)
            fi
            env -i PATH=/usr/bin:/bin HOME="$folder/home" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
                WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=1 \
                setsid bash -c "$supervised" "$folder" "${launch[@]}" sway -c "$config" </dev/null >"$log" 2>&1 & ;;
        kwin)
            command -v kwin_wayland >/dev/null || die "no kwin_wayland here"
            # The copy must keep the name: kwin loads its own platform plugin only under it.
            mkdir -p "$folder/bin"
            cp /usr/bin/kwin_wayland "$folder/bin/kwin_wayland"
            named=lumarel-kwin
            start_bus
            # kwin runs each further argument as a program of its own, with its X display set.
            local program=()
            if [ -n "$xwayland" ]; then
                printf '#!/bin/sh\necho "$DISPLAY" >%s/xdisplay\nexec sleep infinity\n' "$runtime" >"$folder/announce"
                chmod +x "$folder/announce"
                program=(--xwayland "$folder/announce")
            fi
            XDG_RUNTIME_DIR=$runtime HOME=$folder/home DBUS_SESSION_BUS_ADDRESS=$bus QT_QPA_PLATFORM= \
                KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 setsid bash -c "$supervised" "$folder" "$folder/bin/kwin_wayland" --virtual --socket "$named" \
                --width 1920 --height 1080 --scale "$scale" --no-lockscreen --no-global-shortcuts "${program[@]}" \
                </dev/null >"$log" 2>&1 & ;;
        mutter)
            command -v mutter >/dev/null || die "no mutter here"
            named=lumarel-mutter
            start_bus
            local x11=(--no-x11) program=()
            [ -n "$xwayland" ] && x11=() program=(-- sh -c "echo \$DISPLAY >$runtime/xdisplay; exec sleep infinity")
            XDG_RUNTIME_DIR=$runtime HOME=$folder/home DBUS_SESSION_BUS_ADDRESS=$bus setsid bash -c "$supervised" "$folder" mutter --headless \
                --wayland "${x11[@]}" --virtual-monitor 1920x1080 --wayland-display "$named" "${program[@]}" </dev/null >"$log" 2>&1 & ;;
        *) die "no compositor '$compositor' here (weston, sway, kwin or mutter)" ;;
    esac
    supervisor=$! pid=
    for _ in $(seq 100); do pid=$(cat "$folder/pid" 2>/dev/null) && [ -n "$pid" ] && break; sleep 0.05; done
    record "$state"
    if ! wait_for 20 socket_appeared; then
        tail -n 3 "$log" >&2
        stop "$state"
        die "$compositor did not start"
    fi
    if [ "$compositor" = weston ]; then
        wait_for 10 weston_focused || { stop "$state"; die "weston shows no window on its X server"; }
    fi
    if [ "$compositor" = mutter ] && [ -x "${LUMAREL_DESKTOP_BUS:-}" ]; then
        remote=$runtime/remote-desktop
        # Run as a plain command, not through as_client: a shell of its own would keep the
        # caller's output open, and its pid would not be the holder's.
        local settings=()
        mapfile -t settings < <(client_env)
        env -u DISPLAY "${settings[@]}" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
            setsid "$LUMAREL_DESKTOP_BUS" serve "$remote" </dev/null >"$folder/remote-desktop.log" 2>&1 &
        holder=$!
        record "$state"
        if ! wait_for 20 test -S "$remote"; then
            tail -n 3 "$folder/remote-desktop.log" >&2
            stop "$state"
            die "mutter holds no remote desktop session"
        fi
    fi
    if [ "$compositor" = sway ]; then
        swaysock=$(find "$runtime" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n 1)
        wait_for 10 env SWAYSOCK="$swaysock" swaymsg -q -t get_version 2>/dev/null || die "sway does not answer"
    fi
    if [ -n "$xwayland" ]; then
        [ "$compositor" = weston ] && xdisplay_known() { xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | head -n 1) && [ -n "$xdisplay" ]; }
        # wlroots takes the first free display from :0 to :32 and gives up past it.
        # Its X server starts on the first client; on a loaded machine that takes far longer than the compositor.
        wait_for 60 xdisplay_known || {
            stop "$state"
            die "$compositor started no X server (free X displays: $(free_displays) of :0 to :32)"
        }
    fi
    record "$state"
    echo "$socket"
}

# sway: the window with this exact title in the tree, as jq sees it.
sway_window() {
    as_client swaymsg -t get_tree | jq -e --arg title "$1" '
        [recurse(.nodes[]?, .floating_nodes[]?) | select(.pid != null and .name == $title)] | first'
}

# weston: the toplevel's view in the scene graph ("top-level window 'TITLE' of APP_ID"), which
# does not name the focus.
weston_window() {
    local title=$1 graph line
    graph=$(as_client timeout 2 weston-debug scene-graph 2>/dev/null) || return 1
    line=$(grep -A1 "top-level window '$title'" <<<"$graph" | head -n 2) || return 1
    [ -n "$line" ] || return 1
    local wpid app x0 y0 x1 y1
    wpid=$(sed -n "s/.*PID \([0-9]*\),.*/\1/p" <<<"$line" | head -n 1)
    app=$(sed -n "s/.*top-level window '.*' of \([^ ,]*\), .*/\1/p" <<<"$line" | head -n 1)
    read -r x0 y0 x1 y1 < <(sed -n 's/.*position: (\(-\?[0-9]*\), \(-\?[0-9]*\)) -> (\(-\?[0-9]*\), \(-\?[0-9]*\)).*/\1 \2 \3 \4/p' <<<"$line")
    echo "app_id=${app:-?} pid=$wpid x=$x0 y=$y0 width=$((x1 - x0)) height=$((y1 - y0)) focused=? fullscreen=? visible=1 title=$title"
}

# kwin: a script run in kwin on the window with this exact caption (as c), its print()s
# read back from kwin's log under a mark of their own.
kwin_script() {
    local title=$1 body=$2 mark script
    mark=lumarel-$$-$RANDOM
    script=$folder/$mark.js
    body=${body//'$MARK'/$mark}
    printf 'var found = workspace.clientList().filter(function (c) { return c.caption == %s; });\nif (found.length) { var c = found[0]; %s } else print("%s none");\n' \
        "$(jq -Rn --arg t "$title" '$t')" "$body" "$mark" >"$script"
    local call=(dbus-send --session --print-reply --dest=org.kde.KWin)
    as_client "${call[@]}" /Scripting org.kde.kwin.Scripting.loadScript string:"$script" string:"$mark" >/dev/null &&
        as_client "${call[@]}" /Scripting org.kde.kwin.Scripting.start >/dev/null || return 1
    local line=
    for _ in $(seq 40); do
        line=$(grep -a "js: $mark " "$folder/compositor.log" | tail -n 1) && [ -n "$line" ] && break
        sleep 0.05
    done
    as_client "${call[@]}" /Scripting org.kde.kwin.Scripting.unloadScript string:"$mark" >/dev/null
    rm -f "$script"
    line=${line#*js: $mark }
    [ -n "$line" ] && [ "$line" != none ] && echo "$line"
}

# The client area is the surface's buffer: kwin draws the title bar around it.
kwin_window() {
    local names='"app_id=" + (c.desktopFileName || c.resourceClass) + " pid=" + c.pid'
    local geometry='" x=" + c.bufferGeometry.x + " y=" + c.bufferGeometry.y + " width=" + c.bufferGeometry.width + " height=" + c.bufferGeometry.height'
    local states='" focused=" + (c.active ? 1 : 0) + " fullscreen=" + (c.fullScreen ? 1 : 0) + " visible=" + (c.minimized ? 0 : 1)'
    kwin_script "$1" "print(\"\$MARK \" + $names + $geometry + $states + \" title=\" + c.caption);"
}


window() {
    local title=$1 json
    case "$compositor" in
        sway)
            json=$(sway_window "$title") || exit 1
            jq -r '"app_id=\(.app_id // "?") pid=\(.pid) x=\(.rect.x + .window_rect.x) y=\(.rect.y + .window_rect.y) width=\(.window_rect.width) height=\(.window_rect.height) focused=\(if .focused then 1 else 0 end) fullscreen=\(if .fullscreen_mode > 0 then 1 else 0 end) visible=\(if .visible then 1 else 0 end) title=\(.name)"' <<<"$json" ;;
        weston) weston_window "$title" ;;
        kwin) kwin_window "$title" ;;
        *) unable "$compositor" "list its windows" ;;
    esac
}

sway_command() {  # sway_command TITLE COMMAND: COMMAND on the window with this exact title
    local id
    id=$(sway_window "$1" | jq -r .id) || die "no window '$1' on sway"
    as_client swaymsg -q "[con_id=$id] $2"
}

command_window() {
    local verb=$1 title=$2
    if [ "$compositor" = kwin ]; then
        local body
        case "$verb" in
            fullscreen) body='c.fullScreen = !c.fullScreen;' ;;
            focus | restore) body='c.minimized = false; workspace.activeClient = c;' ;;
            minimise) body='c.minimized = true;' ;;
            close) body='c.closeWindow();' ;;
            undecorate) unable kwin "leave a window's decorations to the client" ;;
        esac
        kwin_script "$title" "$body print(\"\$MARK done\");" >/dev/null
        return
    fi
    [ "$compositor" = sway ] || unable "$compositor" "$verb a window"
    case "$verb" in
        fullscreen) sway_command "$title" "fullscreen toggle" ;;
        focus)
            as_client swaymsg -t get_tree | jq -e --arg title "$title" \
                'any(recurse(.nodes[]?, .floating_nodes[]?); .fullscreen_mode > 0 and .name != $title) | not' >/dev/null ||
                unable sway "move the focus away from a full-screen window (it ends full screen)"
            sway_command "$title" focus ;;
        # The scratchpad hides a window as minimising does; showing it brings it back floating.
        minimise)
            [ "$(sway_window "$title" | jq .fullscreen_mode)" = 0 ] ||
                unable sway "minimise a full-screen window (its scratchpad ends full screen)"
            sway_command "$title" "move scratchpad" ;;
        restore) sway_command "$title" "scratchpad show" ;;
        close) sway_command "$title" kill ;;
        undecorate) sway_command "$title" "border csd" ;;
    esac
}

# Whether the compositor activates windows at all.
activates() {
    return 0
}

# GLib keeps what it sets up for the life of the process: a sanitised build of the tool
# would report that as leaks, and fail.
desktop_bus() {
    [ -x "${LUMAREL_DESKTOP_BUS:-}" ] || die "LUMAREL_DESKTOP_BUS names no session bus program"
    if [ "$1" != screenshot ]; then
        [ -n "$remote" ] || die "mutter was started with no remote desktop session (LUMAREL_DESKTOP_BUS unset)"
        kill -0 "$holder" 2>/dev/null || die "mutter's remote desktop session has gone: $(tail -n 1 "$folder/remote-desktop.log")"
    fi
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 LUMAREL_REMOTE_DESKTOP=$remote as_client "$LUMAREL_DESKTOP_BUS" "$@"
}

# weston's keys: XTest's on its X server, each held for a frame as the tests' keyboards hold them.
weston_keys() {
    local step keys=() key index
    for step in "$@"; do
        case "$step" in
            wait:*) sleep "$(awk -v ms="${step#wait:}" 'BEGIN { print ms / 1000 }')"; continue ;;
            down:*) keys=("keydown ${step#down:}") ;;
            up:*) keys=("keyup ${step#up:}") ;;
            *)
                keys=()
                IFS=+ read -ra names <<<"$step"
                for key in "${names[@]}"; do keys+=("keydown $key"); done
                for ((index = ${#names[@]} - 1; index >= 0; index--)); do keys+=("keyup ${names[index]}"); done ;;
        esac
        for key in "${keys[@]}"; do
            # shellcheck disable=SC2086
            DISPLAY=$xserver xdotool $key sleep 0.15 || die "xdotool cannot press '${key#* }'"
        done
    done
}

keys() {
    case "$compositor" in
        weston) weston_keys "$@" ;;
        sway | kwin)
            [ -x "${LUMAREL_VIRTUAL_KEYBOARD:-}" ] || die "LUMAREL_VIRTUAL_KEYBOARD names no virtual keyboard program"
            as_client "$LUMAREL_VIRTUAL_KEYBOARD" "$@" ;;
        mutter) desktop_bus keys "$@" ;;
        *) unable "$compositor" "press keys (it offers no virtual keyboard)" ;;
    esac
}

# weston's pointer: XTest's on its X server, which moves it to points only.
weston_pointer() {
    local step notches button
    for step in "$@"; do
        case "$step" in
            by:*) unable weston "move the pointer by so much (XTest moves its pointer only to points, which give no raw motion)" ;;
        esac
    done
    for step in "$@"; do
        case "$step" in
            # NOTE: by way of the corner, where the X server's pointer and weston's meet whatever
            # weston made of the motion before.
            to:*)
                local point=${step#to:}
                DISPLAY=$xserver xdotool mousemove 0 0 sleep 0.05 mousemove "${point%,*}" "${point#*,}" ;;
            down:* | up:*)
                case "${step#*:}" in left) button=1 ;; middle) button=2 ;; right) button=3 ;; *) die "no button '${step#*:}'" ;; esac
                DISPLAY=$xserver xdotool "mouse${step%%:*}" "$button" ;;
            wheel:*)
                notches=${step#wheel:}
                if [ "$notches" -gt 0 ]; then button=4; else button=5 notches=$((-notches)); fi
                DISPLAY=$xserver xdotool click --repeat "$notches" --delay 50 "$button" ;;
            wait:*) sleep "$(awk -v ms="${step#wait:}" 'BEGIN { print ms / 1000 }')" ;;
            *) die "cannot read the pointer step '$step'" ;;
        esac || die "xdotool cannot do '$step'"
    done
}

pointer() {
    case "$compositor" in
        weston) weston_pointer "$@" ;;
        sway | kwin)
            [ -x "${LUMAREL_VIRTUAL_POINTER:-}" ] || die "LUMAREL_VIRTUAL_POINTER names no virtual pointer program"
            as_client "$LUMAREL_VIRTUAL_POINTER" "$@" ;;
        mutter) desktop_bus pointer "$@" ;;
    esac
}

rescale() {
    local scale=$1
    [ "$compositor" = sway ] || unable "$compositor" "change its output's scale"
    as_client swaymsg -q "output HEADLESS-1 resolution $((1920 * scale))x$((1080 * scale)) scale $scale"
}

screenshot() {
    local file=$1 cursor=${2:-}
    [ -z "$cursor" ] || [ "$cursor" = cursor ] || die "usage: screenshot STATE FILE [cursor]"
    case "$compositor" in
        sway) as_client grim ${cursor:+-c} "$file" ;;
        weston)
            # weston-screenshooter writes, with the cursor, into its working folder under a name of its own.
            local shots=$folder/shots
            rm -rf "$shots" && mkdir -p "$shots"
            (cd "$shots" && as_client weston-screenshooter) && mv "$shots"/*.png "$file" ;;
        kwin) desktop_bus screenshot "$file" $cursor ;;
        *) unable "$compositor" "take a screenshot" ;;
    esac
}

# How the recorded compositor ended, in one line: its status, and the kernel's line of a crash
# where the kernel log can be read.
how_it_ended() {
    local how kernel
    [ -n "$supervisor" ] && ended "$supervisor"
    how=$(cat "$folder/ended" 2>/dev/null)
    case "$how" in
        signal\ *) how="killed by signal ${how#signal } (SIG$(kill -l "${how#signal }"))" ;;
        exit\ *) how="exited with status ${how#exit }" ;;
        *) how="ended" ;;
    esac
    kernel=$(dmesg 2>/dev/null | grep -F "[$pid]: segfault" | tail -n 1 | sed 's/^\[[ 0-9.]*\] //')
    echo "$compositor (pid $pid) $how${kernel:+; kernel: $kernel}"
}

revive() {
    local state=$1
    load "$state" || die "no compositor is recorded in $state"
    running && return 0
    how_it_ended
    local again=("$compositor")
    [ -n "$scale" ] && again+=("$scale")
    [ -n "$xwayland" ] && again+=(xwayland)
    start "$state" "${again[@]}" >/dev/null || exit 1
    exit 2
}

verb=${1:-} state=${2:-}
case "$verb" in
    start) start "$state" "${3:-}" "${4:-}" "${5:-}" ;;
    revive) revive "${state:?revive needs a state file}" ;;
    stop) stop "${state:?stop needs a state file}" ;;
    env | exec | window | fullscreen | focus | minimise | restore | close | undecorate | keys | pointer | screenshot | scale | activates)
        load "$state" && running || die "no running compositor is recorded in $state"
        shift 2
        case "$verb" in
            env) client_env ;;
            exec) [ "${1:-}" = -- ] || die "usage: exec STATE -- COMMAND..."; shift; as_client "$@" ;;
            window) window "${1:?window needs a title}" ;;
            keys) keys "$@" ;;
            pointer) pointer "$@" ;;
            screenshot) screenshot "${1:?screenshot needs a file}" "${2:-}" ;;
            scale) rescale "${1:?scale needs a scale}" ;;
            activates) activates ;;
            *) command_window "$verb" "${1:?$verb needs a title}" ;;
        esac ;;
    *) die "usage: $0 start STATE weston|sway|kwin|mutter [SCALE [xwayland]] | stop STATE | revive STATE | env STATE | exec STATE -- COMMAND... | window STATE TITLE | fullscreen|focus|minimise|restore|close|undecorate STATE TITLE | keys STATE STEP... | pointer STATE STEP... | screenshot STATE FILE [cursor] | scale STATE SCALE" ;;
esac
