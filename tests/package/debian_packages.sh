#!/usr/bin/env bash
# The Debian packages as a user meets them: cpack builds lumarel and liblumarel-dev from the
# build folder; lintian finds no error, and no warning that the README does not list with its
# reason; the program package states the Debian packages of every library its programs load;
# unpacked into a scratch root, each launcher started from another folder opens a window whose
# WM_CLASS instance is its desktop entry's name, whose _NET_WM_ICON is the installed icon and
# which shows the lit cube, and Escape ends it with 0; under sway the same holds of lumarel's
# window, whose app id is its desktop entry's name; the launchers answer --help and --version
# without starting a program; the dev package holds the API reference, the README and the
# examples, which build where they are installed: orbit with CMake, and a small program by a
# plain Makefile through pkg-config, whose paths come out clean, and which runs on the
# installed content.
# Usage: tests/package/debian_packages.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
scratch=$2
fail() {
    echo "package: $*" >&2
    exit 1
}
rm -rf "$scratch"
mkdir -p "$scratch/elsewhere"
scratch=$(cd "$scratch" && pwd)
root=$scratch/root

cpack --config "$build/CPackConfig.cmake" -B "$scratch/cpack" -D CPACK_OUTPUT_FILE_PREFIX="$scratch/debs" \
    >"$scratch/cpack.log" 2>&1 || fail "cpack failed: $(tail -n 20 "$scratch/cpack.log")"
program_deb=$(echo "$scratch"/debs/lumarel_*.deb)
dev_deb=$(echo "$scratch"/debs/liblumarel-dev_*.deb)
[ -f "$program_deb" ] && [ -f "$dev_deb" ] || fail "cpack made no lumarel and liblumarel-dev packages: $(ls "$scratch/debs")"

# Warnings the README accepts are the rows of its lintian table: | `tag` | reason |
lintian --fail-on none "$program_deb" "$dev_deb" >"$scratch/lintian.txt" 2>&1 || fail "lintian did not run: $(cat "$scratch/lintian.txt")"
cat "$scratch/lintian.txt"
! grep '^E:' "$scratch/lintian.txt" || fail "lintian reports errors"
for tag in $(awk '/^W:/ { print $3 }' "$scratch/lintian.txt" | sort -u); do
    grep -q "^| \`$tag\` |" "$source/README.md" || fail "lintian warns $tag, which the README does not list"
done

# Every library the programs need comes with a stated package: those they link, and those they
# load by name at run time (their names are among the programs' strings).
depends=$(dpkg-deb --field "$program_deb" Depends)
dpkg -x "$program_deb" "$root"
libraries=$({
    objdump -p "$root"/usr/lib/lumarel/* | awk '/NEEDED/ { print $2 }'
    strings -a "$root"/usr/lib/lumarel/* | grep -E '^lib[A-Za-z0-9_.+-]*\.so\.[0-9]+$'
} | sort -u)
cache=$(ldconfig -p)
for library in $libraries; do
    path=$(awk -v name="$library" '$1 == name && /x86-64/ { print $NF; exit }' <<<"$cache")
    # dpkg knows a file by the path its package gives, which on a merged /usr may be under /lib.
    resolved=$(readlink -f "$path")
    owner=$(dpkg -S "$resolved" "${resolved#/usr}" 2>/dev/null | head -n 1 | cut -d: -f1) || true
    [ -n "$owner" ] || fail "no installed package holds $library"
    [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] || fail "$library comes from $owner, which Depends ($depends) does not name"
done

server=$scratch/xvfb
display=$("$source/tools/xvfb.sh" start "$server")
trap '"$source/tools/xvfb.sh" stop "$server"' EXIT
export DISPLAY=$display
# The programs take a Wayland compositor where one answers; these checks are of the X server's.
unset WAYLAND_DISPLAY LUMAREL_PLATFORM

# shows_the_cube NAME SHOT X Y WIDTH HEIGHT COMMAND...: the screenshot that COMMAND writes to
# SHOT shows the window's centre as the cube, its corner as the program's blue around it, within
# a few seconds (a loaded machine may take a while for the first frame).
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
shows_the_cube() {
    local name=$1 shot=$2 x=$3 y=$4 width=$5 height=$6 centre corner cr cg cb br bg bb
    shift 6
    for _ in $(seq 20); do
        "$@" "$shot"
        read -r cr cg cb <<<"$(pixel "$shot" $((x + width / 2)) $((y + height / 2)))"
        read -r br bg bb <<<"$(pixel "$shot" $((x + 10)) $((y + 10)))"
        centre="($cr, $cg, $cb)" corner="($br, $bg, $bb)"
        if ((bb > br + 60 && bb > bg + 40 && cb < cr + 20)); then
            echo "screenshot: $shot"
            return 0
        fi
        sleep 0.5
    done
    fail "$name: the window's centre is $centre and its corner $corner, not the cube on blue (see $shot)"
}
# ends_on_escape NAME PID COMMAND...: after COMMAND presses Escape, the program ends with 0.
ends_on_escape() {
    local name=$1 program=$2 status=0
    shift 2
    "$@"
    for _ in $(seq 200); do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program" 2>/dev/null && { kill "$program"; fail "$name did not end after Escape"; }
    wait "$program" || status=$?
    [ "$status" -eq 0 ] || fail "$name ended with $status after Escape"
}

for entry in "$root"/usr/share/applications/*.desktop; do
    name=$(basename "$entry" .desktop)
    grep -qx "Exec=$name" "$entry" && grep -qx "StartupWMClass=$name" "$entry" ||
        fail "$entry neither starts nor names $name"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "$entry names an icon that is not installed"

    (cd "$scratch/elsewhere" && exec "$root/usr/bin/$name") &
    program=$!
    # The program's first window is the short-lived one that asks GL for its extensions.
    timeout 15 xdotool search --sync --onlyvisible --classname "^$name\$" >/dev/null ||
        fail "no window of WM_CLASS instance $name appeared"
    sleep 1
    window=$(xdotool search --onlyvisible --classname "^$name\$" | tail -n 1)
    # The window's icon is the installed artwork: its first picture is the 16x16 PNG, pixel for pixel.
    shown=$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr -d ' ' |
        awk -F, '{ for (i = 1; i <= 258 && i <= NF; i++) printf "%s%s", (i > 1 ? " " : ""), $i }')
    drawn=$(convert "$root/usr/share/icons/hicolor/16x16/apps/$icon.png" -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 { printf " %.0f", $6 * 16777216 + $3 * 65536 + $4 * 256 + $5 }')
    [ "$shown" = "16 16$drawn" ] || fail "$name: the window's _NET_WM_ICON does not begin with the 16x16 icon: ${shown:0:80}"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    shows_the_cube "$name" "$scratch/$name.png" "$X" "$Y" "$WIDTH" "$HEIGHT" "$source/tools/screenshot.sh" "$display"
    # Held a moment: the program samples its keys once a frame.
    ends_on_escape "$name" "$program" xdotool keydown Escape sleep 0.2 keyup Escape
done

# Under a Wayland compositor (sway, headless) the window's app id names the desktop entry.
compositor=$scratch/sway
"$source/tools/wayland.sh" start "$compositor" sway >/dev/null || fail "sway did not start"
trap '"$source/tools/xvfb.sh" stop "$server"; "$source/tools/wayland.sh" stop "$compositor"' EXIT
(cd "$scratch/elsewhere" && exec "$source/tools/wayland.sh" exec "$compositor" -- "$root/usr/bin/lumarel") &
program=$!
# Its place once sway has arranged it: the first report may come before the title bar is on.
shown="" previous=""
for _ in $(seq 150); do
    shown=$("$source/tools/wayland.sh" window "$compositor" Lumarel 2>/dev/null) || shown=""
    [ -n "$shown" ] && [ "$shown" = "$previous" ] && break
    previous=$shown
    sleep 0.2
done
[[ " $shown " == *" app_id=lumarel "* ]] || fail "on Wayland the window is not lumarel's: $shown"
eval "$(tr ' ' '\n' <<<"$shown" | grep -E '^(x|y|width|height)=')"
shows_the_cube lumarel "$scratch/lumarel-wayland.png" "$x" "$y" "$width" "$height" \
    "$source/tools/wayland.sh" screenshot "$compositor"
ends_on_escape lumarel "$program" "$source/tools/wayland.sh" keys "$compositor" Escape

# A failure comes through the launcher too.
status=0
(cd "$scratch/elsewhere" && env -u DISPLAY "$root/usr/bin/lumarel") 2>"$scratch/no-display.txt" || status=$?
[ "$status" -eq 1 ] && grep -q "cannot open X display" "$scratch/no-display.txt" ||
    fail "without a display the launcher ended with $status: $(cat "$scratch/no-display.txt")"

# --help and --version are the launchers' own: with no display they answer and end with 0.
for name in lumarel lumarel-orbit; do
    for option in --help --version; do
        status=0
        answer=$(cd "$scratch/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$name" $option 2>&1) || status=$?
        case $option in
            --help) expected="Usage: $name " ;;
            --version) expected="$name $(dpkg-deb --field "$program_deb" Version | cut -d- -f1)" ;;
        esac
        [ "$status" -eq 0 ] && [[ "$answer" == "$expected"* ]] ||
            fail "$name $option ended with $status and said: $answer"
    done
done

dpkg -x "$dev_deb" "$root"
doc=$root/usr/share/doc/liblumarel-dev
for file in reference/index.html reference/classGL3Application.html reference/classMouse.html README.md \
    docs/screenshot.png examples/orbit/CMakeLists.txt examples/pkg_config_program/Makefile; do
    [ -f "$doc/$file" ] || fail "the dev package has no $file under /usr/share/doc/liblumarel-dev"
done
# The examples build where they are installed, as they stand (copied: the doc folder is root's).
cp -r "$doc/examples" "$scratch/examples"
cmake -S "$scratch/examples/orbit" -B "$scratch/examples/orbit/build" -DCMAKE_PREFIX_PATH="$root/usr" \
    >"$scratch/orbit.log" 2>&1 && cmake --build "$scratch/examples/orbit/build" >>"$scratch/orbit.log" 2>&1 ||
    fail "the installed orbit example did not build: $(tail -n 20 "$scratch/orbit.log")"
pc=$(find "$root/usr/lib" -name lumarel.pc)
export PKG_CONFIG_PATH=$(dirname "$pc")
[ "$(pkg-config --variable=prefix lumarel)" = /usr ] || fail "lumarel.pc's prefix is $(pkg-config --variable=prefix lumarel), not /usr"
relocated="pkg-config --define-variable=prefix=$root/usr"
flags="$($relocated --cflags lumarel) $($relocated --libs lumarel)"
[[ "$flags" == *"-I$root/usr/include/lumarel "* && "$flags" != *"/.."* ]] ||
    fail "the pkg-config paths are not the installed folders, plainly: $flags"
make -C "$scratch/examples/pkg_config_program" PKG_CONFIG="$relocated" >"$scratch/make.log" 2>&1 ||
    fail "the pkg-config build failed: $(cat "$scratch/make.log")"
content=$($relocated --variable=contentdir lumarel)
status=0
(cd "$content/.." && timeout 30 "$scratch/examples/pkg_config_program/three_frames") || status=$?
[ "$status" -eq 7 ] || fail "the pkg-config program ended with $status, not 7 (3: it found no content)"
echo "package: both packages built, checked, unpacked and used"
