#!/usr/bin/env bash
# The Inno Setup kit with the real compiler: the probe setup program runs
# very silently under Wine and what it wrote of every call's result must
# match the expected list; then the example installer runs silently, which
# shows its installing page, and the bar must creep while the files
# install.
set -euo pipefail
source_dir=$1
build_dir=$2
work=$build_dir/inno
windows() { echo "Z:${1//\//\\}"; }
rm -rf "$work"
mkdir -p "$work"
bash "$source_dir/scripts/iscc.sh" "$build_dir" /Q "/O$(windows "$work")" \
    "/DPelwickDll=$(windows "$build_dir/bin/Pelwick.dll")" "$(windows "$source_dir/tests/kits/inno-probe.iss")"
(cd "$work" && "$source_dir/scripts/wine-run.sh" --prefix "$build_dir/wineprefix" probe.exe /VERYSILENT /SUPPRESSMSGBOXES)
tr -d '\r' <"$work/pelwick-results.txt" >"$work/results.txt"
diff -u "$source_dir/tests/kits/inno-expected-results.txt" "$work/results.txt"
echo "every call answered as expected"

bash "$source_dir/scripts/run-installer.sh" inno "$build_dir" "$work/shots"
