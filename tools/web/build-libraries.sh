#!/usr/bin/env bash
# Builds the C libraries that the browser build links (libjpeg-turbo, zlib, libpng, giflib,
# libtiff, libxkbcommon) with Emscripten from Debian's source packages, once per build folder.
# apt-get reads a sources list of this build's own: the machine's apt configuration stays as it is.
# Usage: tools/web/build-libraries.sh BUILD_DIR   (installs into BUILD_DIR/libraries/{include,lib})
set -euo pipefail

build=$(realpath -m "$1")
work=$build/library-sources
prefix=$build/libraries
stamp=$prefix/.built
# The stamp holds this script's digest: a folder built by another version of it builds again.
version=$(sha256sum "$0" | cut -d' ' -f1)
[ "$(cat "$stamp" 2>/dev/null)" = "$version" ] && exit 0
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$prefix/include" "$prefix/lib"
export NODE_PATH=/usr/share/nodejs
node="/usr/bin/node;--no-experimental-fetch"
jobs=${JOBS:-$(nproc)}
# The page downloads the code: built for size.
optimize=-Oz

echo "deb-src http://deb.debian.org/debian bookworm main" >"$work/apt/sources.list"
apt_options=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache" -o Debug::NoLocking=1
    -o APT::Sandbox::User=root)
echo "web libraries: fetching the sources from Debian's archive"
apt-get "${apt_options[@]}" -qq update
fetch() {
    local package=$1
    [ -n "$(find "$work" -maxdepth 1 -type d -name "$package-*" -print -quit)" ] ||
        (cd "$work" && apt-get "${apt_options[@]}" -qq source "$package" >/dev/null)
    find "$work" -maxdepth 1 -type d -name "$package-*" -print -quit
}

cmake_library() {
    local source=$1 folder=$2
    shift 2
    emcmake cmake -S "$source" -B "$work/build-$folder" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS_RELEASE="$optimize -DNDEBUG" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="$node" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >"$work/$folder.log" 2>&1
    cmake --build "$work/build-$folder" -j "$jobs" >>"$work/$folder.log" 2>&1
    cmake --install "$work/build-$folder" >>"$work/$folder.log" 2>&1
}

# NOTE: the texture's decode is on the way to the first frame: libjpeg is built for speed, which
# brings the page's first frame about 10 ms sooner for 7 KB more of gzipped download.
echo "web libraries: building libjpeg-turbo"
optimize=-O2 cmake_library "$(fetch libjpeg-turbo)" jpeg -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF

# NOTE: zlib's CMake file names no sources under Emscripten; its library is its C files.
echo "web libraries: building zlib"
zlib=$(fetch zlib)
mkdir -p "$work/build-zlib"
(cd "$work/build-zlib" && for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
    inflate inftrees trees uncompr zutil; do emcc $optimize -DHAVE_UNISTD_H -c "$zlib/$file.c" -o $file.o; done &&
    rm -f "$prefix/lib/libz.a" && emar rcs "$prefix/lib/libz.a" ./*.o)
cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"

echo "web libraries: building libpng"
cmake_library "$(fetch libpng1.6)" png -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"

# NOTE: giflib builds with its Makefile alone; the library is four C files.
echo "web libraries: building giflib"
gif=$(fetch giflib)
mkdir -p "$work/build-gif"
(cd "$work/build-gif" && for file in dgif_lib egif_lib gifalloc gif_err gif_hash openbsd-reallocarray; do
    emcc $optimize -c "$gif/$file.c" -o $file.o; done && rm -f "$prefix/lib/libgif.a" && emar rcs "$prefix/lib/libgif.a" ./*.o)
cp "$gif/gif_lib.h" "$prefix/include/"

# The codecs are those the platform's own TIFF decoder reads (none, CCITT, PackBits, LZW,
# Deflate, JPEG and old JPEG); PixarLog, SGI LogLuv, ThunderScan, NeXT, JBIG, LERC, LZMA, ZSTD
# and WebP pictures fail to load there too.
# The page only reads TIFF files: the JPEG and Deflate codecs are set up without their encoders,
# which keeps libjpeg's compressor and zlib's deflate out of the page (writing such a strip
# reports that the codec cannot encode).
echo "web libraries: building libtiff"
tiff=$(fetch tiff)
sed -i -E '/^    tif->tif_(setupencode|preencode|postencode|encoderow|encodestrip|encodetile) = (JPEG|ZIP)[A-Za-z]*;$/d' \
    "$tiff/libtiff/tif_jpeg.c" "$tiff/libtiff/tif_zip.c"
cmake_library "$tiff" tiff -DBUILD_SHARED_LIBS=OFF -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF \
    -Dtiff-docs=OFF -Dcxx=OFF -Djbig=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Dlerc=OFF -Dlibdeflate=OFF -Djpeg12=OFF \
    -Dpixarlog=OFF -Dlogluv=OFF -Dthunder=OFF -Dnext=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DJPEG_INCLUDE_DIR="$prefix/include" -DJPEG_LIBRARY="$prefix/lib/libjpeg.a"
# NOTE: libxkbcommon builds with meson; the library is its C files and the parser from bison.
# The keymaps come as text (fromText), so the config root is never read.
echo "web libraries: building libxkbcommon"
xkb=$(fetch libxkbcommon)
mkdir -p "$work/build-xkb"
cat >"$work/build-xkb/config.h" <<'CONFIG'
#define _GNU_SOURCE 1
#define EXIT_INVALID_USAGE 2
#define LIBXKBCOMMON_VERSION "1.5.0"
#define LIBXKBCOMMON_TOOL_PATH "/"
#define DFLT_XKB_CONFIG_ROOT "/keymaps"
#define DFLT_XKB_CONFIG_EXTRA_PATH "/xkb-extra"
#define XLOCALEDIR "/locale"
#define DEFAULT_XKB_RULES "evdev"
#define DEFAULT_XKB_MODEL "pc105"
#define DEFAULT_XKB_LAYOUT "us"
#define DEFAULT_XKB_VARIANT NULL
#define DEFAULT_XKB_OPTIONS NULL
#define HAVE_UNISTD_H 1
#define HAVE___BUILTIN_EXPECT 1
#define HAVE_STRNDUP 1
#define HAVE_ASPRINTF 1
#define HAVE_VASPRINTF 1
CONFIG
(cd "$work/build-xkb" && bison -Wno-deprecated -Wno-other --defines=parser.h -o parser.c -p _xkbcommon_ "$xkb/src/xkbcomp/parser.y" &&
    for file in src/xkbcomp/action src/xkbcomp/ast-build src/xkbcomp/compat src/xkbcomp/expr src/xkbcomp/include \
        src/xkbcomp/keycodes src/xkbcomp/keymap src/xkbcomp/keymap-dump src/xkbcomp/keywords src/xkbcomp/rules \
        src/xkbcomp/scanner src/xkbcomp/symbols src/xkbcomp/types src/xkbcomp/vmod src/xkbcomp/xkbcomp src/atom \
        src/context src/context-priv src/keysym src/keysym-utf src/keymap src/keymap-priv src/state src/text \
        src/utf8 src/utils; do
        emcc $optimize -I. -I"$xkb" -I"$xkb/include" -I"$xkb/src" -I"$xkb/src/xkbcomp" -c "$xkb/$file.c" -o "${file//\//-}.o"
    done && emcc $optimize -I. -I"$xkb" -I"$xkb/include" -I"$xkb/src" -I"$xkb/src/xkbcomp" -c parser.c -o parser.o &&
    rm -f "$prefix/lib/libxkbcommon.a" && emar rcs "$prefix/lib/libxkbcommon.a" ./*.o)
mkdir -p "$prefix/include/xkbcommon"
cp "$xkb"/include/xkbcommon/*.h "$prefix/include/xkbcommon/"
echo "$version" >"$stamp"
echo "web libraries: built into $prefix"
