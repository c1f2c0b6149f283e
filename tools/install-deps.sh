#!/usr/bin/env bash
# Installs the Debian packages that a make target needs, once, saying what it installs.
# Usage: tools/install-deps.sh GROUP...   (groups: build test-build test display package windows fuzz bench web)
#   build       what the programs need to build and run: make run installs this alone
#   test-build  what only the full build needs: the tests' and the benchmark's libraries, Doxygen
#   display     a virtual X server and the screenshot tools, for a machine with no display
#   test        what the tests run: window managers, compositors, lintian
#   web         the browser build and its tests: Emscripten, Chromium
set -euo pipefail

packages_of() {
    case "$1" in
        build) echo "cmake make g++ pkg-config python3 khronos-api libx11-dev libxi-dev libxrandr-dev libxfixes-dev libxinerama-dev libxss-dev libgl-dev libgl1-mesa-dri libglx-mesa0 libjpeg-dev libpng-dev libgif-dev libtiff-dev libxkbcommon-dev libxkbcommon-x11-dev libx11-xcb-dev xkb-data librsvg2-bin"
               # the wayland driver
               echo "libwayland-dev wayland-protocols libegl-dev libegl1-mesa-dev libdecor-0-dev libdecor-0-plugin-1-cairo libpango1.0-dev libcairo2-dev" ;;
        test-build) echo "libgtest-dev libxtst-dev zlib1g-dev libglfw3-dev"
                    # the benchmark's SDL2 program, and the session bus of the wayland tests' tools
                    echo "libsdl2-dev libglib2.0-dev"
                    # the API reference that the full build makes for the dev package
                    echo "doxygen" ;;
        display) echo "xvfb x11-apps x11-utils xdotool imagemagick" ;;
        test) echo "xvfb x11-apps x11-utils x11-xkb-utils xdotool imagemagick openbox icewm dpkg-dev file lintian"
              # the headless compositors of the wayland tests, their X servers and what tells them things
              echo "weston sway grim xwayland x11-xserver-utils jq dbus-daemon mutter kwin-wayland kwin-style-breeze"
              # the screens tests: monitors on Xvfb (xrandr), and Xorg with real outputs but no hardware
              echo "xserver-xorg-core xserver-xorg-video-dummy"
              # the drivers rows' zink runs over lavapipe's Vulkan; the format test's clang-format
              echo "mesa-vulkan-drivers clang-format-14" ;;
        package) echo "dpkg-dev file" ;;
        windows) echo "cmake make python3 khronos-api g++-mingw-w64-x86-64 wine wine64 libgl1-mesa-dri libglx-mesa0 libxi6 libxrandr2 libxinerama1 libjpeg62-turbo libpng16-16 fonts-wine xvfb xdotool x11-utils imagemagick openbox" ;;
        fuzz) echo "clang libclang-rt-dev imagemagick" ;;
        # the browser build (the decoders from Debian's sources: dpkg-dev and bison), its keymaps,
        # and the browser its tests drive
        web) echo "emscripten cmake make python3 khronos-api dpkg-dev bison libxkbcommon0 xkb-data chromium"
             # npm for puppeteer-core, unless the machine's Node brings its own
             command -v npm >/dev/null || echo npm ;;
        bench) ;;  # and GLFW's Wayland build, unpacked below
        *) echo "install-deps: unknown group '$1'" >&2; exit 2 ;;
    esac
}

wanted=()
for group in "$@"; do
    for package in $(packages_of "$group"); do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || wanted+=("$package")
    done
done
# GLFW's Wayland build conflicts with the X11 one that the build links, so the benchmark runs
# it from a folder of its own, unpacked from its package instead of installed.
glfw_wayland=/usr/local/lib/lumarel-glfw-wayland
unpack_glfw_wayland() {
    [ -f "$glfw_wayland/libglfw.so.3" ] && return 0
    local download
    download=$(mktemp -d /tmp/lumarel-glfw-wayland.XXXXXX)
    chmod 755 "$download"
    echo "install-deps: unpacking libglfw3-wayland into $glfw_wayland"
    if (cd "$download" && apt-get download -qq libglfw3-wayland >>/tmp/lumarel-apt.log 2>&1) &&
        dpkg-deb -x "$download"/libglfw3-wayland_*.deb "$download/root"; then
        mkdir -p "$glfw_wayland"
        cp -a "$download"/root/usr/lib/*/libglfw.so.3* "$glfw_wayland/"
    fi
    rm -rf "$download"
    [ -f "$glfw_wayland/libglfw.so.3" ] || { echo "install-deps: cannot unpack libglfw3-wayland" >&2; exit 1; }
}
unpack_requested() {
    for group in "$@"; do [ "$group" != bench ] || unpack_glfw_wayland; done
}

[ ${#wanted[@]} -eq 0 ] && { unpack_requested "$@"; exit 0; }

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
    echo "install-deps: missing packages: ${wanted[*]}; install them (apt-get install ${wanted[*]}) and run again." >&2
    exit 1
fi
echo "install-deps: installing ${wanted[*]}"
export DEBIAN_FRONTEND=noninteractive
# Several builds may install at once: wait for the package lock instead of failing.
if ! apt-get install -y -qq -o DPkg::Lock::Timeout=900 --no-install-recommends "${wanted[@]}" >/tmp/lumarel-apt.log 2>&1; then
    apt-get update -qq -o DPkg::Lock::Timeout=900 >>/tmp/lumarel-apt.log 2>&1
    apt-get install -y -qq -o DPkg::Lock::Timeout=900 --no-install-recommends "${wanted[@]}" >>/tmp/lumarel-apt.log 2>&1 \
        || { echo "install-deps: apt-get failed, see /tmp/lumarel-apt.log" >&2; exit 1; }
fi
unpack_requested "$@"
