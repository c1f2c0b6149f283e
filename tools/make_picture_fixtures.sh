#!/usr/bin/env bash
# Writes one small picture per format and variant that the decoders read, each beside its
# pixels as ImageMagick decodes them (NAME.pam, 8-bit RGBA), for the decoders' table test.
# Usage: tools/make_picture_fixtures.sh FOLDER
set -euo pipefail
out=$1
rm -rf "$out" && mkdir -p "$out" && cd "$out"

# A smooth field of colour (kind to JPEG) 61 pixels wide, so that rows of 1, 4, 8 and 24 bits
# need padding; a half-transparent copy; and a second, different picture for later frames.
convert -size 61x43 xc: -sparse-color bilinear '0,0 red 60,0 yellow 0,42 blue 60,42 white' -depth 8 source.png
convert source.png -alpha set -channel A -fx '0.25 + 0.75 * i / w' +channel source_alpha.png
convert source.png -negate -flop second.png

# Bottom-up BMP to top-down: the height negated, the rows reversed.
bmp_top_down() {
    perl -e '
        local $/; open my $in, "<:raw", $ARGV[0] or die; my $bmp = <$in>;
        my ($offset) = unpack "V", substr($bmp, 10, 4);
        my ($width, $height, $planes, $bits) = unpack "l< l< v v", substr($bmp, 18, 12);
        my $row = int(($width * $bits + 31) / 32) * 4;
        substr($bmp, 22, 4) = pack "l<", -$height;
        my $pixels = join "", reverse map { substr($bmp, $offset + $_ * $row, $row) } 0 .. $height - 1;
        substr($bmp, $offset, $row * $height) = $pixels;
        open my $out, ">:raw", $ARGV[1] or die; print $out $bmp;' "$1" "$2"
}

# A V5 header (124 bytes) cut to V4 (108): the colour-profile fields go.
bmp_v4() {
    perl -e '
        local $/; open my $in, "<:raw", $ARGV[0] or die; my $bmp = <$in>;
        substr($bmp, 14 + 108, 16) = "";
        substr($bmp, 14, 4) = pack "V", 108;
        substr($bmp, 2, 4) = pack "V", length $bmp;
        substr($bmp, 10, 4) = pack "V", unpack("V", substr($bmp, 10, 4)) - 16;
        open my $out, ">:raw", $ARGV[1] or die; print $out $bmp;' "$1" "$2"
}

# A plain 4-bit BMP run-length encoded (RLE4, which ImageMagick reads but does not write):
# even rows as literal stretches, odd rows as runs of two alternating pixels.
bmp_rle4() {
    perl -e '
        local $/; open my $in, "<:raw", $ARGV[0] or die; my $bmp = <$in>;
        my ($offset) = unpack "V", substr($bmp, 10, 4);
        my ($width, $height) = unpack "l< l<", substr($bmp, 18, 8);
        my $row = int(($width * 4 + 31) / 32) * 4;
        my $data = "";
        for my $y (0 .. $height - 1) {
            my @pixels = map { my $b = ord substr($bmp, $offset + $y * $row + int($_ / 2), 1); $_ % 2 ? $b & 15 : $b >> 4 } 0 .. $width - 1;
            if ($y % 2 == 0) {
                my $bytes = join "", map { chr(($pixels[2 * $_] << 4) | ($pixels[2 * $_ + 1] // 0)) } 0 .. int(($width - 1) / 2);
                $bytes .= "\0" if length($bytes) % 2;
                $data .= pack("CC", 0, $width) . $bytes;
            } else {
                for (my $x = 0; $x < $width; $x += 2) {
                    $data .= pack "CC", ($x + 1 < $width ? 2 : 1), ($pixels[$x] << 4) | ($pixels[$x + 1] // 0);
                }
            }
            $data .= pack "CC", 0, $y == $height - 1 ? 1 : 0;
        }
        substr($bmp, $offset) = $data;
        substr($bmp, 30, 8) = pack "VV", 2, length $data;
        substr($bmp, 2, 4) = pack "V", length $bmp;
        open my $out, ">:raw", $ARGV[1] or die; print $out $bmp;' "$1" "$2"
}

# JPEG
convert source.png -quality 92 jpeg_rgb.jpg
convert source.png -colorspace Gray -quality 92 jpeg_grey.jpg
convert source.png -quality 92 -interlace JPEG jpeg_progressive.jpg
# ImageMagick writes CMYK as Adobe's YCCK, inks inverted, with the Adobe marker.
convert source.png -colorspace CMYK -quality 92 jpeg_ycck.jpg

# PNG
convert source_alpha.png png_rgba.png
convert source.png -colorspace Gray -depth 16 png_grey16.png
convert source.png -colors 32 -interlace PNG png_palette_interlaced.png

# BMP: the info header (BMP3), the OS/2 core header (BMP2), V5 (BMP), V4 cut from V5
convert source.png -compress None BMP3:bmp_24.bmp
convert source.png -colors 200 -compress None BMP3:bmp_8.bmp
convert source.png -colors 16 -compress None BMP3:bmp_4.bmp
convert source.png -colors 2 -compress None BMP3:bmp_1.bmp
convert source.png -alpha set -define bmp3:alpha=true BMP3:bmp_32.bmp
convert source_alpha.png BMP:bmp_32_v5_alpha.bmp
bmp_v4 bmp_32_v5_alpha.bmp bmp_32_v4_alpha.bmp
convert source.png BMP2:bmp_core_24.bmp
convert source.png -colors 16 BMP2:bmp_core_4.bmp
convert source.png -colors 200 BMP3:bmp_8_rle.bmp
bmp_rle4 bmp_4.bmp bmp_4_rle.bmp
bmp_top_down bmp_24.bmp bmp_24_top_down.bmp
bmp_top_down bmp_8.bmp bmp_8_top_down.bmp
bmp_top_down bmp_1.bmp bmp_1_top_down.bmp

# GIF: the first frame of two, a transparent colour, interlacing
convert source.png second.png -loop 0 gif_two_frames.gif
convert source.png -colors 64 -fill none -draw 'color 30,20 floodfill' -transparent none gif_transparent.gif
convert source.png -colors 64 -interlace GIF gif_interlaced.gif

# TIFF: the first page of two, strips and tiles, LZW and deflate, big-endian, palette,
# grey, CMYK (separated inks), unassociated alpha and rows stored bottom-up
convert source.png second.png -compress LZW tiff_two_pages.tif
convert source.png -compress Zip -define tiff:tile-geometry=16x16 tiff_tiled.tif
convert source.png -compress None -endian MSB tiff_big_endian.tif
convert source.png -colors 32 -type Palette tiff_palette.tif
convert source.png -colorspace Gray tiff_grey.tif
convert source.png -colorspace CMYK tiff_cmyk.tif
convert source.png -orient bottom-left tiff_bottom_left.tif
convert source_alpha.png -compress LZW tiff_alpha.tif

rm source.png source_alpha.png second.png
for picture in *.*; do
    convert "$picture[0]" -colorspace sRGB -depth 8 -type TrueColorAlpha "PAM:${picture%.*}.pam"
done
