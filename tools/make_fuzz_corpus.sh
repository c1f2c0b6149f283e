#!/usr/bin/env bash
# Writes the fuzzers' seed inputs and regression inputs, all made here: pictures from the
# picture maker (PNG of every colour type and several depths, interlaced or not; baseline,
# progressive and grey JPEG), the decoders' test pictures (tools/make_picture_fixtures.sh: YCCK
# JPEG, BMP of every depth and header, GIF, TIFF), and shader inputs from the program's own
# shaders.
# Usage: tools/make_fuzz_corpus.sh MAKE_PICTURE OUT_DIR
#   OUT_DIR/{picture,shader}/seeds        small, valid starting points
#   OUT_DIR/{picture,shader}/regressions  inputs that once went wrong, replayed as tests
# A shader input is vertex source, "\0\1", fragment source, "\0\1", the compiler's log.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
maker=$1
out=$2
rm -rf "$out"
mkdir -p "$out"/{picture,shader}/{seeds,regressions}

seeds=$out/picture/seeds
for variant in "grey 1" "grey 2" "grey 4" "grey 8" "grey 16" "grey-alpha 8" "grey-alpha 16" "rgb 8" "rgb 16" \
    "rgba 8" "rgba 16" "palette 1" "palette 2" "palette 4" "palette 8" "grey 1 interlaced" "rgb 8 interlaced" \
    "rgba 16 interlaced" "palette 4 interlaced"; do
    # shellcheck disable=SC2086  # the variant is the maker's list of options
    "$maker" png 17 9 "$seeds/${variant// /_}.png" $variant
done
for variant in "" grey progressive "grey progressive"; do
    # shellcheck disable=SC2086
    name=${variant:-baseline}
    "$maker" jpeg 17 9 "$seeds/jpeg_${name// /_}.jpg" $variant
done
pictures=$out/pictures
"$here/make_picture_fixtures.sh" "$pictures"
cp "$pictures"/*.bmp "$pictures"/*.gif "$pictures"/*.tif "$pictures"/jpeg_ycck.jpg "$seeds/"
regressions=$out/picture/regressions
# The same pictures claiming 16384 x 16384 (or that many rows) over their few rows of data:
# run-length BMP, a GIF's screen and first frame, a TIFF's first page.
lie() {  # lie IN OUT OFFSET:BYTES:VALUE...   little-endian fields set in a copy
    perl -e '
        local $/; open my $in, "<:raw", shift or die; my $bytes = <$in>; my $out = shift;
        for (@ARGV) { my ($at, $size, $value) = split /:/; substr($bytes, $at, $size) = pack($size == 2 ? "v" : "V", $value) }
        open my $file, ">:raw", $out or die; print $file $bytes;' "$@"
}
lie "$pictures/bmp_8_rle.bmp" "$regressions/lying_rle.bmp" 22:4:16384
gif_frame=$(perl -e 'local $/; my $g = <STDIN>; my $at = 13 + (3 << ((ord(substr $g, 10, 1) & 7) + 1));
    while (substr($g, $at, 1) eq "!") { $at += 2; $at += ord(substr $g, $at, 1) + 1 while ord substr $g, $at, 1; $at++ }
    print $at' <"$pictures/gif_two_frames.gif")
lie "$pictures/gif_two_frames.gif" "$regressions/lying_frame.gif" 6:2:16384 8:2:16384 $((gif_frame + 5)):2:16384 \
    $((gif_frame + 7)):2:16384
# ImageMagick writes the TIFF's first directory's width and length as SHORT values.
tiff_entry() {  # tiff_entry FILE TAG: the offset of that tag's value in the first directory
    perl -e 'local $/; my $t = <STDIN>; my $dir = unpack "V", substr $t, 4, 4;
        for (0 .. unpack("v", substr $t, $dir, 2) - 1) { my $at = $dir + 2 + 12 * $_;
            print $at + 8 if unpack("v", substr $t, $at, 2) == $ARGV[0] }' "$2" <"$1"
}
lie "$pictures/tiff_two_pages.tif" "$regressions/lying_page.tif" \
    "$(tiff_entry "$pictures/tiff_two_pages.tif" 256):2:16384" "$(tiff_entry "$pictures/tiff_two_pages.tif" 257):2:16384"
rm -rf "$pictures"
# Headers that claim 16384 x 16384 and deliver a row; one pixel wider than GL's usual limit.
"$maker" lying-png 16384 16384 "$regressions/lying_header.png"
"$maker" lying-jpeg 16384 16384 "$regressions/lying_header.jpg"
"$maker" lying-jpeg 16384 16384 "$regressions/lying_progressive.jpg" progressive
# Arithmetic coding: its decoder makes up the rows after the data ends without a word.
"$maker" lying-jpeg 16384 16384 "$regressions/lying_arithmetic.jpg" arithmetic
"$maker" png 16385 4 "$regressions/wide_16385.png" rgb 8

shaders=$here/../Content/Shaders
shader_input() {  # VERTEX_EXTRA FRAGMENT_EXTRA LOG
    cat "$shaders/phong_point.vert"
    printf '%s\0\1' "$1"
    cat "$shaders/phong_point.frag"
    printf '%s\0\1%s' "$2" "$3"
}
shader_input "" "" "" >"$out/shader/seeds/compiles"
shader_input "#error" "" "0:1(1): error: syntax error" >"$out/shader/seeds/vertex_fails"
shader_input "" "#error" "0:3(7): error: undeclared" >"$out/shader/seeds/fragment_fails"
shader_input "" "#link_error" "error: no main" >"$out/shader/seeds/link_fails"
printf '\0\1\0\1' >"$out/shader/seeds/empty_files"
# A log of 40,004 lines, and one of a single 200,000-character line.
long_log=$(for ((error = 0; error < 20002; ++error)); do
    printf '0:%d(1): error: undeclared identifier\n0:%d(1): error: type mismatch\n' "$error" "$error"
done)
shader_input "#error" "" "$long_log" >"$out/shader/regressions/long_log"
shader_input "" "#error" "$(head -c 200000 /dev/zero | tr '\0' x)" >"$out/shader/regressions/long_line"
