#!/usr/bin/env bash
# Tests the Windows programs under Wine on a virtual X server, run from the unpacked
# package as a user runs them: the window, the frame, the keys through real X key events,
# the exit codes and the error box; the orbit example's drag through WM_INPUT; then the
# desktop checks with no window manager and under openbox (one row each); beside them, the
# platform sequence cases that the model's unit test checks, against Wine on both desktops;
# and a program of one's own built outside the tree with the unpacked Windows kit.
# Usage: tools/test-windows.sh BUILD_DIR   (the folder with lumarel-windows-x86_64.zip,
#        lumarel-windows-sdk-x86_64.zip, window_probe.exe and sequence_probe.exe)
set -uo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$(mktemp -d /tmp/lumarel-wine.XXXXXX)
work=$(mktemp -d /tmp/lumarel-windows.XXXXXX)
passed=0 failed=0

cleanup() {
    wineserver -k >/dev/null 2>&1
    "$here/xvfb.sh" stop "$work/xvfb"
    "$here/desktop.sh" stop "$work/desktop"
    sequences_stop
    rm -rf "$WINEPREFIX" "$work"
}
trap cleanup EXIT
# A server of this run's own: on the first free display, or on LUMAREL_WINDOWS_DISPLAY when set.
display=$("$here/xvfb.sh" start "$work/xvfb" "${LUMAREL_WINDOWS_DISPLAY:-}") || exit 1
export DISPLAY=$display

check() {  # check NAME COMMAND...: one test case
    local name=$1; shift
    if "$@"; then passed=$((passed + 1)); echo "ok   $name"
    else failed=$((failed + 1)); echo "FAIL $name"; fi
}
# A case that fails because of Wine itself, not the program: noted, not counted; should
# it pass one day, that is said too.
known_wine() {  # known_wine WHY NAME COMMAND...
    local why=$1 name=$2; shift 2
    if "$@"; then echo "ok   $name (Wine used to fail it: $why)"
    else echo "note $name: known Wine behaviour, $why"; fi
}

probe() { wine "$build/window_probe.exe" "$@" 2>/dev/null | tr -d '\r'; }
x_window() { xdotool search --name "^$1\$" 2>/dev/null | head -n 1; }
shot() { timeout 20 import -display $display -window root "$work/$1.png"; }
# Mean brightness (0..1) of a W x H box at X,Y of a screenshot.
brightness() { convert "$work/$1.png" -crop "$4x$5+$2+$3" -colorspace gray -format '%[fx:mean]' info:; }
pixel() { convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
same_image() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]; }
differs() { ! same_image "$@"; }
near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { exit !((a - b) <= d && (b - a) <= d) }'; }
brighter() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b + 0.01) }'; }
is_background() {  # the clear colour (0.3, 0.5, 0.9) within rounding
    IFS=, read -r r g b <<<"$(pixel "$1" "$2" "$3")"
    near "$r" 77 2 && near "$g" 128 2 && near "$b" 230 2
}
not_background() { ! is_background "$@"; }
# The tiles' cream and terracotta, lit: red well over blue in a 60 x 60 box at the centre
# (an inverted or black texture has blue over red, or neither).
warm() { awk -v m="$(convert "$work/$1.png" -crop 60x60+930+510 -format '%[fx:mean.r - mean.b]' info:)" 'BEGIN { exit !(m > 0.05) }'; }
# Real key events (XTEST) into the window, given the input focus first (no window
# manager runs here to give it); each key is held a moment, since the program samples
# the keyboard once a frame.
press() {
    xdotool windowfocus --sync "$(x_window "$1")" 2>/dev/null
    local key
    for key in "${@:2}"; do xdotool keydown "$key" sleep 0.15 keyup "$key" sleep 0.05 2>/dev/null; done
    sleep 0.5
}
keys() { press Lumarel "$@"; }
wait_exit() {  # wait_exit PID SECONDS: sets exit_code to the process's, 124 on timeout
    local pid=$1 deadline=$((SECONDS + $2))
    while kill -0 "$pid" 2>/dev/null; do
        [ $SECONDS -ge $deadline ] && { kill "$pid"; wait "$pid"; exit_code=124; return; }
        sleep 0.2
    done
    wait "$pid"; exit_code=$?
}

wineboot -i >/dev/null 2>&1

# The platform sequence cases (tests/support/platform_sequence_cases.h) run while the program
# is tested: each desktop on a server of its own, with its own copy of the prefix and so its
# own wineserver. A case Wine departs in, as its table says, is checked against what Wine
# does or noted, not counted.
sequence_desktops="none openbox"
sequences_start() {
    local desktop display
    wineserver -w  # the prefix complete on disk before it is copied
    for desktop in $sequence_desktops; do
        # One after the other: each server takes the first display free.
        display=$("$here/desktop.sh" start "$work/sequences-$desktop" "$desktop") || display=
        touch "$work/sequences-$desktop.log"
        cp -a "$WINEPREFIX" "$work/prefix-$desktop"
        [ -n "$display" ] && WINEPREFIX=$work/prefix-$desktop DISPLAY=$display \
            "$here/run-sequence-probe.sh" "$build" "$desktop" >"$work/sequences-$desktop.log" 2>&1 &
        eval "sequences_$desktop=$!"
    done
}
sequences_stop() {
    local desktop
    for desktop in $sequence_desktops; do
        [ -d "$work/prefix-$desktop" ] && WINEPREFIX=$work/prefix-$desktop wineserver -k >/dev/null 2>&1
        "$here/desktop.sh" stop "$work/sequences-$desktop"
    done
}
sequences_collect() {
    local desktop pid line
    for desktop in $sequence_desktops; do
        eval "pid=\$sequences_$desktop"
        wait "$pid"
        grep -qx "== end" "$work/sequences-$desktop.log" ||
            { failed=$((failed + 1)); echo "FAIL sequences/$desktop: the probe did not reach its end"; }
        while IFS= read -r line; do
            case "$line" in
                "ok   "*) passed=$((passed + 1)); echo "$line" ;;
                "FAIL "*) failed=$((failed + 1)); echo "$line" ;;
                "== "*) ;;
                *) echo "$line" ;;
            esac
        done <"$work/sequences-$desktop.log"
    done
    sequences_stop
}
sequences_start

cmake -E chdir "$work" cmake -E tar xf "$build/lumarel-windows-x86_64.zip" || exit 1
package=$work/lumarel-windows-x86_64

# The program on the real content.
cd "$package"
wine ./lumarel.exe >"$work/program.log" 2>&1 &
program=$!
info=$(probe wait Lumarel 30)
echo "window: $info"
check "window class is GL3ApplicationWindowClass" grep -q "class=GL3ApplicationWindowClass " <<<"$info"
check "client area is half the screen, centred" grep -q "client=480,270,960,540 screen=1920,1080" <<<"$info"
sleep 2
shot running1; sleep 0.5; shot running2
check "background is the clear colour" is_background running1 490 280
check "the cube covers the centre" not_background running1 960 540
check "the tiles keep their colours" warm running1
check "the cube turns" differs running1 running2
keys space; shot paused1; sleep 0.7; shot paused2
check "Space pauses" same_image paused1 paused2
lit=$(brightness paused2 930 510 60 60)
keys Down Down Down Down; shot farther
check "Down moves the light away: the face gets darker" brighter "$lit" "$(brightness farther 930 510 60 60)"
keys Up Up Up Up Up Up; shot nearer
check "Up moves the light nearer: the face gets brighter" brighter "$(brightness nearer 930 510 60 60)" "$lit"
keys space; shot resumed1; sleep 0.5; shot resumed2
check "Space resumes" differs resumed1 resumed2
keys alt+Return; sleep 1
check "Alt+Enter covers the screen" grep -q "client=0,0,1920,1080" <<<"$(probe wait Lumarel 5)"
keys alt+Return; sleep 1
check "Alt+Enter again restores the window" grep -q "client=480,270,960,540" <<<"$(probe wait Lumarel 5)"
# A tap of Alt, held a moment, must not open the keyboard menu that would take the next key.
xdotool windowfocus --sync "$(x_window Lumarel)" 2>/dev/null
xdotool keydown alt sleep 0.5 keyup alt 2>/dev/null; sleep 0.3
keys Escape
wait_exit $program 20
check "after a held tap of Alt, one Escape ends the program with exit code 0" test $exit_code = 0

# Broken content: the error box, then exit code 1 once it is dismissed. A folder in place of
# a file fails as a missing file does.
broken_content() {  # broken_content NAME FILE missing|folder FIRST_LINE_OF_THE_BOX
    local name=$1 file=$2 kind=$3 expected=$4 copy=$work/$1
    mkdir -p "$copy" && cp -r "$package/lumarel.exe" "$package/Content" "$copy/"
    rm "$copy/Content/$file"
    [ "$kind" = folder ] && mkdir "$copy/Content/$file"
    cd "$copy"
    wine ./lumarel.exe >"$work/$name.log" 2>&1 &
    program=$!
    probe wait "GL3Application Unhandled Exception" 30 >/dev/null
    check "$name: the box begins \"$expected\"" \
        grep -qxF "$expected" <<<"$(probe text "GL3Application Unhandled Exception" | head -n 1)"
    press "GL3Application Unhandled Exception" Return
    wait_exit $program 20
    check "$name: after the box, exit code 1" test $exit_code = 1
}
texture_text="Unable to load texture: classic_floor_tile_diffuse.jpg"
shader_text="Error compiling GLSL vertex shader: 'Content\Shaders\phong_point.vert'"
broken_content "missing texture" Textures/classic_floor_tile_diffuse.jpg missing "$texture_text"
broken_content "texture is a folder" Textures/classic_floor_tile_diffuse.jpg folder "$texture_text"
broken_content "vertex shader is a folder" Shaders/phong_point.vert folder "$shader_text"

# GDI+ itself: a folder gives the status of a missing file.
mkdir -p "$work/gdiplus/folder"
cd "$work/gdiplus"
missing_status=$(probe bitmap missing.jpg)
folder_status=$(probe bitmap folder)
echo "GdipCreateBitmapFromFile: missing file $missing_status, folder $folder_status"
check "GDI+ answers a folder as a missing file" test "$folder_status" = "$missing_status"

# GDI+ decodes by content: a CMYK JPEG, a BMP, a GIF and a TIFF saved under the texture's
# name show the same lit cube, its tiles in their own warm colours, and Escape ends it.
texture=Content/Textures/classic_floor_tile_diffuse.jpg
for name in cmyk bmp gif tiff; do
    mkdir -p "$work/$name" && cp -r "$package/lumarel.exe" "$package/Content" "$work/$name/"
    case $name in
        cmyk) convert "$package/$texture" -colorspace CMYK "$work/$name/$texture" ;;
        bmp) convert "$package/$texture" "BMP3:$work/$name/$texture" ;;
        gif) convert "$package/$texture" "GIF:$work/$name/$texture" ;;
        tiff) convert "$package/$texture" -compress LZW "TIFF:$work/$name/$texture" ;;
    esac
    cd "$work/$name"
    wine ./lumarel.exe >"$work/$name.log" 2>&1 &
    program=$!
    probe wait Lumarel 30 >/dev/null
    sleep 2
    shot "$name"
    check "a $name texture: the cube covers the centre" not_background "$name" 960 540
    check "a $name texture: the tiles keep their colours" warm "$name"
    keys Escape
    wait_exit $program 20
    check "a $name texture: Escape ends the program with exit code 0" test $exit_code = 0
done

# Orbit: a drag with the left button, real X pointer events that reach it as WM_INPUT,
# turns the cube; the light stays where the camera started, so the face turned towards the
# camera's new side is in shade on the side the drag came from.
cd "$package"
wine ./orbit.exe >"$work/orbit.log" 2>&1 &
program=$!
probe wait Orbit 30 >/dev/null
sleep 2
drag() {  # drag DX: the left button held over 20 steps of DX, a frame or so apart
    xdotool mousedown 1 sleep 0.15 2>/dev/null
    local step
    for step in $(seq 20); do xdotool mousemove_relative -- "$1" 0 sleep 0.04 2>/dev/null; done
    xdotool mouseup 1 2>/dev/null
    sleep 0.5
}
halves() { echo "$(brightness "$1" 880 520 60 40) $(brightness "$1" 980 520 60 40)"; }
# The pointer goes to the centre before the first picture: the mouse's filter carries some of
# any motion into the next ones, which must all be the drag's.
xdotool windowfocus --sync "$(x_window Orbit)" mousemove --sync 960 540 sleep 0.5 2>/dev/null
shot orbit_start
read -r left right <<<"$(halves orbit_start)"
check "orbit: the front face is lit evenly" near "$left" "$right" 0.03
drag 10; shot orbit_right
read -r left right <<<"$(halves orbit_right)"
check "orbit: a drag to the right turns the scene right" brighter "$right" "$left"
xdotool mousedown 3 sleep 0.15 mouseup 3 sleep 0.5 2>/dev/null; shot orbit_reset
check "orbit: the right button brings back the start" same_image orbit_start orbit_reset
drag -10; shot orbit_left
read -r left right <<<"$(halves orbit_left)"
check "orbit: a drag to the left turns it left" brighter "$left" "$right"
press Orbit Escape
wait_exit $program 20
check "orbit: Escape ends it with exit code 0" test $exit_code = 0

# The Windows kit as a user meets it: unpacked, it cross-builds the pkg-config example's scene
# through find_package(lumarel) and its toolchain file (tests/package/strict_program, under
# -Wpedantic -Werror), and the program runs its three frames on the kit's Content (exit code 7;
# 3 when the content did not load).
kit=$work/kit/lumarel-windows-sdk-x86_64
kit_builds() {
    mkdir -p "$work/kit" && cmake -E chdir "$work/kit" cmake -E tar xf "$build/lumarel-windows-sdk-x86_64.zip" &&
        cmake -S "$here/../tests/package/strict_program" -B "$work/kit/program" -DCMAKE_TOOLCHAIN_FILE="$kit/toolchain.cmake" \
            -DCMAKE_PREFIX_PATH="$kit" >"$work/kit.log" 2>&1 &&
        cmake --build "$work/kit/program" >>"$work/kit.log" 2>&1 ||
        { tail -n 20 "$work/kit.log"; return 1; }
}
check "the Windows kit builds a program of one's own outside the tree" kit_builds
cp -r "$kit/share/lumarel/Content" "$work/kit/program/" 2>/dev/null
cd "$work/kit/program"
wine ./three_frames.exe >"$work/kit-program.log" 2>&1 &
wait_exit $! 60
ran_three_frames() {  # or says how it ended, and what it wrote
    [ "$exit_code" = 7 ] || { echo "exit code $exit_code:"; tail -n 20 "$work/kit-program.log"; return 1; }
}
check "the kit's program runs its three frames on the kit's Content (exit code 7)" ran_three_frames

# The desktop checks, one row per window manager: the same program with none and under
# openbox, which the program must meet the way a person does.
ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
# Processor time of PID over a second, after a moment for the last frames: idle or drawing.
busy_ticks() { sleep 0.5; local before; before=$(ticks "$1"); sleep 1; echo $(($(ticks "$1") - before)); }
idle() { [ "$(busy_ticks "$1")" -le 5 ]; }
drawing() { [ "$(busy_ticks "$1")" -gt 5 ]; }
client_is() { grep -q "client=$1 " <<<"$(probe wait Lumarel 5)"; }
activate() {  # gives WINDOW the focus, through the window manager when one runs
    if [ "$manager" = none ]; then xdotool windowmap --sync "$1" windowfocus --sync "$1"
    else xdotool windowactivate --sync "$1"; fi 2>/dev/null
    sleep 1
}
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
until_within() {  # until_within SECONDS COMMAND...: polls COMMAND until it holds, for up to SECONDS
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do [ $SECONDS -ge $deadline ] && return 1; sleep 0.1; done
}
open_elsewhere() {  # another client's window, shown and given the focus by the window manager
    xmessage -name elsewhere elsewhere 2>/dev/null &
    elsewhere=$!
    elsewhere_window=$(timeout 15 xdotool search --sync --onlyvisible --classname '^elsewhere$' 2>/dev/null | head -n 1)
    until_within 5 active_is "$elsewhere_window"
}
focus_elsewhere() { open_elsewhere; activate "$elsewhere_window"; }
shown() { xwininfo -id "$(x_window Lumarel)" 2>/dev/null | grep -q IsViewable; }
minimised() { ! xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; }
alt_enter() { xdotool keydown alt+Return sleep 0.2 keyup alt+Return; sleep 1.5; }
alt_tab() { xdotool keydown alt sleep 0.1 keydown Tab sleep 0.15 keyup Tab sleep 0.5 keyup alt 2>/dev/null; }

desktop_row() {  # desktop_row MANAGER
    manager=$1
    # The row's own desktop on the display the run had.
    "$here/xvfb.sh" stop "$work/xvfb"
    "$here/desktop.sh" stop "$work/desktop"
    display=$("$here/desktop.sh" start "$work/desktop" "$manager" "${LUMAREL_WINDOWS_DISPLAY:-}") ||
        { failed=$((failed + 1)); echo "FAIL $manager: no desktop"; return; }
    export DISPLAY=$display
    cd "$package"
    wine ./lumarel.exe >"$work/$manager.log" 2>&1 &
    program=$!
    info=$(probe wait Lumarel 30)
    window=$(x_window Lumarel)
    check "$manager: class and client area half the screen, centred" \
        grep -q "class=GL3ApplicationWindowClass client=480,270,960,540 screen=1920,1080" <<<"$info"
    activate "$window"
    if [ "$manager" != none ]; then
        focus_elsewhere
        check "$manager: no processor time while the focus is elsewhere" idle $program
        kill $elsewhere 2>/dev/null
        activate "$window"
        check "$manager: draws again once active" drawing $program
    fi
    if [ "$manager" != none ]; then
        # Alt+Tab to another window and back: the window manager takes the Tab and the release
        # of Alt. Enter alone must not switch to full screen then; Alt+Enter still does.
        # Alt is held a while after the Tab, as a person holds it: openbox grabs the keyboard
        # for its switch only once it has read the Tab, and a release of Alt that comes before
        # leaves the switch hanging until the next Alt+Tab. Each switch waits for the focus.
        open_elsewhere
        activate "$window"
        alt_tab; until_within 10 active_is "$elsewhere_window"
        check "$manager: Alt+Tab takes the focus away" idle $program
        alt_tab; until_within 10 active_is "$window"
        check "$manager: Alt+Tab brings the focus back" drawing $program
        xdotool keydown Return sleep 0.2 keyup Return; sleep 1.5
        check "$manager: after Alt+Tab, Enter alone leaves the window as it was" client_is 480,270,960,540
        alt_enter
        check "$manager: after Alt+Tab, Alt+Enter still switches to full screen" client_is 0,0,1920,1080
        alt_enter
        kill $elsewhere 2>/dev/null
        activate "$window"
    fi
    alt_enter
    check "$manager: full screen covers the screen" client_is 0,0,1920,1080
    alt_enter
    check "$manager: and back to the centred window" client_is 480,270,960,540

    if [ "$manager" != none ]; then
        xdotool windowminimize --sync "$window" 2>/dev/null; sleep 1
        check "$manager: windowed, minimised: no processor time" idle $program
        activate "$window"
        check "$manager: windowed, restored where it was" client_is 480,270,960,540
        check "$manager: windowed, restored, draws" drawing $program

        alt_enter
        focus_elsewhere
        check "$manager: full screen, focus elsewhere: minimised" minimised
        check "$manager: full screen, minimised: no processor time" idle $program
        kill $elsewhere 2>/dev/null
        activate "$window"
        check "$manager: full screen, restored full screen" client_is 0,0,1920,1080
        check "$manager: full screen, restored, draws" drawing $program
        alt_enter
        check "$manager: Alt+Enter after restoring leaves full screen" client_is 480,270,960,540
    fi
    keys Escape
    wait_exit $program 20
    check "$manager: Escape ends the program with exit code 0" test $exit_code = 0

    if [ "$manager" = none ]; then
        # NOTE: without a window manager, Wine's activation does not follow the X focus: it
        # never deactivates the window when the focus moves elsewhere, or, once the focus was
        # given to the window from outside, deactivates it and never activates it again when
        # the focus comes back. Noted here, on a run of its own that ends by being killed.
        wine ./lumarel.exe >"$work/$manager-focus.log" 2>&1 &
        program=$!
        probe wait Lumarel 30 >/dev/null
        window=$(x_window Lumarel)
        activate "$window"
        focus_elsewhere
        known_wine "without a window manager it does not deactivate a window when the X focus moves" \
            "$manager: no processor time while the focus is elsewhere" idle $program
        kill $elsewhere 2>/dev/null
        activate "$window"
        known_wine "without a window manager it does not activate a window that gets the X focus back" \
            "$manager: draws again once the focus is back" drawing $program
        kill $program 2>/dev/null; wait $program 2>/dev/null
    fi
    if [ "$manager" != none ]; then
        # The close box through the window manager: its Alt+F4 binding closes the window.
        wine ./lumarel.exe >"$work/$manager-close.log" 2>&1 &
        program=$!
        probe wait Lumarel 30 >/dev/null
        activate "$(x_window Lumarel)"
        xdotool keydown alt+F4 sleep 0.2 keyup alt+F4
        wait_exit $program 20
        check "$manager: the window manager's close ends the program with exit code 0" test $exit_code = 0
    fi
    "$here/desktop.sh" stop "$work/desktop"
}

desktop_row none
desktop_row openbox
sequences_collect

echo "windows: $passed passed, $failed failed"
[ $failed -eq 0 ]
