#!/usr/bin/env bash
# Builds both example installers twice, with their PNG and JPEG pictures and
# with the same pictures (those made for high DPI among them) as 24-bit BMP (what a BMP-only library needs:
# transparent parts flattened over the colour the example shows through
# them), and prints each installer's size.
#
#   installer-sizes.sh BUILD_DIR
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
work=$build/installer-sizes
windows() { echo "Z:${1//\//\\}"; }
rm -rf "$work"
mkdir -p "$work/bmp"
pictures=$source/examples/pictures
im=/usr/bin/convert # ImageMagick's, whatever else stands on PATH
# The billboards' background colour and the bar's, as the examples set them;
# each billboard with the pictures made for 150% and 200% beside it, as the
# examples ship them.
for picture in "$pictures"/welcome*.png "$pictures"/finishing*.png; do
    name=$(basename "$picture" .png)
    "$im" "$picture" -background '#102040' -flatten "BMP3:$work/bmp/$name.bmp"
done
for picture in "$pictures"/features*.jpg; do
    "$im" "$picture" "BMP3:$work/bmp/$(basename "$picture" .jpg).bmp"
done
"$im" "$pictures/bar-tile.png" -background '#1e6eb4' -flatten "BMP3:$work/bmp/bar-tile.bmp"

dll=$build/bin/Pelwick.dll
makensis -V1 -WX -DPELWICK_DLL_FILE="$dll" -DOUTFILE="$work/nsis-png.exe" "$source/examples/nsis/pelwick-example.nsi"
makensis -V1 -WX -DPELWICK_DLL_FILE="$dll" -DOUTFILE="$work/nsis-bmp.exe" -DBMP_PICTURES="$work/bmp" \
    "$source/examples/nsis/pelwick-example.nsi"
iss=$(windows "$source/examples/innosetup/pelwick-example.iss")
bash "$source/scripts/iscc.sh" "$build" /Q "/O$(windows "$work")" /Finno-png "/DPelwickDll=$(windows "$dll")" "$iss"
bash "$source/scripts/iscc.sh" "$build" /Q "/O$(windows "$work")" /Finno-bmp "/DPelwickDll=$(windows "$dll")" \
    "/DBmpPictures=$(windows "$work/bmp")" "$iss"
size() { stat -c %s "$work/$1.exe"; }
for kind in nsis inno; do
    printf '%s example installer: %s bytes with PNG and JPEG pictures, %s bytes with the same as BMP\n' \
        "$([ $kind = nsis ] && echo NSIS || echo 'Inno Setup')" "$(size $kind-png)" "$(size $kind-bmp)"
done
