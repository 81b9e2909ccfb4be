#!/usr/bin/env bash
# Runs the demo installer under Wine on a virtual display and says where its
# screenshots are.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
out=$build/demo-screenshots
rm -rf "$out"
mkdir -p "$out"
cd "$build/bin"
"$scripts/wine-run.sh" --prefix "$build/wineprefix" demo.exe "Z:${out//\//\\}"
echo "Screenshots (PNG) and contact sheet: $out"
ls "$out"/*.png
