#!/usr/bin/env bash
# Saves the whole screen of an X display as a PNG.
# Usage: tools/screenshot.sh DISPLAY FILE.png
set -euo pipefail
display=$1 file=$2
xwd -display "$display" -root -silent | convert xwd:- "png:$file"
