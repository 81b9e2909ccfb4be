#!/usr/bin/env bash
# make demo: runs the demo installer, 32-bit and 64-bit, and every run of
# the example installers that scripts/example-runs.txt lists (NSIS and Inno
# Setup in English, Russian and Hebrew, at 144 DPI, the NSIS one as a
# 64-bit installer, each told to fail) under Wine on a virtual display,
# draws the gallery of every look, and puts the screenshots on a contact
# sheet; prints the example installers' sizes with PNG and with BMP
# pictures.
#
#   run-demo.sh [BUILD_DIR]
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$scripts/.." && pwd)
build=$(cd "${1:-build}" && pwd)
out=$build/demo-screenshots
windows() { echo "Z:${1//\//\\}"; }
rm -rf "$out"
mkdir -p "$out"
tiles=$build/gallery-tiles
rm -rf "$tiles"
cd "$build/bin"

# The runs go side by side, each in a slot of its own; each one's
# output is shown when it ends.
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# The demo and the gallery show a live see-through text: a compositing
# manager draws their displays, as a desktop's does, so that its soft edges
# blend with what lies beneath.
"$scripts/wine-run.sh" --pool "$build/wine" --compositor demo.exe "$(windows "$out")" >"$logs/demo" 2>&1 &
"$scripts/wine-run.sh" --pool "$build/wine" --compositor x64/demo.exe "$(windows "$out")" x64- >"$logs/demo-x64" 2>&1 &
runs=(demo demo-x64)
while read -r kind run _; do
    bash "$scripts/run-installer.sh" "$kind" "$run" "$build" "$out" >"$logs/$kind-$run" 2>&1 &
    runs+=("$kind-$run")
done < <(bash "$scripts/example-runs.sh")
# The gallery, then its row at 144 DPI, on a screen as much larger.
{
    "$scripts/wine-run.sh" --pool "$build/wine" --compositor gallery.exe "$(windows "$tiles")" \
        "$(windows "$source/examples")" &&
        "$scripts/wine-run.sh" --pool "$build/wine" --compositor --dpi 144 --screen 1536x1152 gallery.exe "$(windows "$tiles")" \
            "$(windows "$source/examples")" --at-this-dpi
} >"$logs/gallery" 2>&1 &
bash "$scripts/installer-sizes.sh" "$build" >"$logs/sizes" 2>&1 &
runs+=(gallery sizes)
failed=0
for _ in "${runs[@]}"; do
    wait -n || failed=1
done
for run in "${runs[@]}"; do cat "$logs/$run"; done
[ $failed -eq 0 ] || { echo "run-demo: a run failed" >&2; exit 1; }

# The gallery: one labelled tile of every look, a block for each element.
# (ImageMagick by its full path: another convert may stand before it.)
blocks=()
while IFS= read -r group; do
    arguments=()
    while IFS=$'\t' read -r tileGroup file label; do
        [ "$tileGroup" = "$group" ] && arguments+=(-label "${label//%/%%}" "$tiles/$file")
    done <"$tiles/tiles.txt"
    block=$tiles/block-${#blocks[@]}.png
    /usr/bin/montage -title "$group" -font DejaVu-Sans -pointsize 13 -background white "${arguments[@]}" \
        -tile 3x -geometry +12+10 "$block"
    blocks+=("$block")
done < <(cut -f1 "$tiles/tiles.txt" | uniq)
/usr/bin/convert "${blocks[@]}" -background white -gravity west -append "$out/gallery.png"

# The contact sheet: every screenshot, a quarter of its size.  Each is made
# small as it is read ([256x192]): a hundred whole screens at once would
# outgrow ImageMagick's memory and go through its disk cache, at twenty
# seconds of a processor's time.
shots=()
for shot in "$out"/0*.png "$out"/x64-0*.png "$out"/nsis-*.png "$out"/inno-*.png; do shots+=("$shot[256x192]"); done
/usr/bin/montage -font DejaVu-Sans -pointsize 12 -label '%t' "${shots[@]}" \
    -tile 4x -geometry 256x192+4+4 -background '#5a5a5a' "$out/contact-sheet.png"
echo "Screenshots (PNG), contact sheet and gallery: $out"
ls "$out"/*.png
