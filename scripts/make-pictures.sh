#!/usr/bin/env bash
# Draws the example installers' and the gallery's pictures with ImageMagick:
# the billboards (PNG, with soft edges that fade to transparent, and one
# JPEG), each also made for 150% and 200%, the bar tile with alpha, and the
# gallery's tiles and badge.  Their
# output is committed; run this only to draw them anew.
#
#   make-pictures.sh [SOURCE_DIR]
set -euo pipefail
source=$(cd "${1:-$(dirname "$0")/..}" && pwd)
pictures=$source/examples/pictures
gallery=$source/examples/gallery
im=/usr/bin/convert # ImageMagick's, whatever else stands on PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A billboard: a gradient with a title at the top and a line at the bottom,
# near its edges, so that both stand clear of either wizard, which the
# billboard stands behind, at every DPI.  Drawn at 800 x 600 for 100%, and
# anew, larger, for 150% and 200%: the pictures made for those scales,
# NAME.scale-150.EXT and NAME.scale-200.EXT, which the DLL takes at those
# DPIs.
billboard() { # percent top bottom title line output
    local s=$1
    "$im" -size $((800 * s / 100))x$((600 * s / 100)) "gradient:$2-$3" \
        -font DejaVu-Sans-Bold -pointsize $((30 * s / 100)) -fill white -gravity north \
        -annotate +0+$((28 * s / 100)) "$4" \
        -font DejaVu-Sans -pointsize $((18 * s / 100)) -gravity south -annotate +0+$((26 * s / 100)) "$5" "$6"
}

# Opaque in the middle, fading to transparent over the outer 26 pixels.
edge() { # percent output
    local s=$1 w=$((800 * $1 / 100)) h=$((600 * $1 / 100)) inset=$((14 * $1 / 100)) round=$((30 * $1 / 100))
    "$im" -size ${w}x$h xc:black -fill white \
        -draw "roundrectangle $inset,$inset $((w - 1 - inset)),$((h - 1 - inset)) $round,$round" \
        -blur 0x$((6 * s / 100)) "$2"
}

for percent in 100 150 200; do
    suffix=
    [ $percent = 100 ] || suffix=.scale-$percent
    edge $percent "$work/edge.png"
    billboard $percent '#1d4a8c' '#3a8fd6' "Welcome to the Pelwick Example" "Setting up the program" "$work/welcome.png"
    "$im" "$work/welcome.png" "$work/edge.png" -alpha off -compose copy-opacity -composite \
        -depth 8 -define png:color-type=6 -strip "$pictures/welcome$suffix.png"
    billboard $percent '#1f5f38' '#4aa866' "Everything you need, nothing more" "Copying the help files" \
        "$work/features.png"
    "$im" "$work/features.png" -depth 8 -quality 88 -strip "$pictures/features$suffix.jpg"
    billboard $percent '#7a3a10' '#e08a30' "Almost done" "Putting the samples in place" "$work/finishing.png"
    "$im" "$work/finishing.png" "$work/edge.png" -alpha off -compose copy-opacity -composite \
        -depth 8 -define png:color-type=6 -strip "$pictures/finishing$suffix.png"
done

# The bar tile: a sheen of white over the upper half and a shade below,
# both partly transparent, so the bar's colour shows through.
"$im" -size 4x12 gradient:'rgba(255,255,255,0.55)-rgba(255,255,255,0.05)' \
    -size 4x12 gradient:'rgba(0,0,0,0)-rgba(0,0,0,0.35)' -append \
    -depth 8 -define png:color-type=6 -strip "$pictures/bar-tile.png"

# The gallery: the same sheen on its own, a background tile of soft
# diagonal stripes, and a badge with a soft shadow, partly transparent.
cp "$pictures/bar-tile.png" "$gallery/sheen.png"
"$im" -size 12x24 xc:none -fill 'rgba(40,110,200,0.30)' -draw "polygon 0,24 6,24 12,12 12,0" \
    -depth 8 -define png:color-type=6 -strip "$gallery/stripes.png"
"$im" -size 360x220 xc:none -fill 'rgba(0,0,0,0.45)' -draw "roundrectangle 24,28 344,208 28,28" -blur 0x10 \
    \( -size 360x220 xc:none -fill 'rgba(250,250,250,0.80)' -draw "roundrectangle 16,16 336,196 24,24" \) \
    -composite -font DejaVu-Sans-Bold -pointsize 26 -fill '#1d4a8c' -gravity center -annotate +0-4 "Pelwick" \
    -depth 8 -define png:color-type=6 -strip "$gallery/badge.png"
ls -l "$pictures" "$gallery"
