#!/usr/bin/env bash
# The Inno Setup kit with the real compiler: the probe setup program runs
# very silently under Wine and what it wrote of every call's result must
# match the expected list.  (The example installer's runs are
# scripts/run-installer.sh's.)
#
#   inno_test.sh SOURCE_DIR BUILD_DIR probe
set -euo pipefail
source_dir=$1
build_dir=$2
part=$3
[ "$part" = probe ] || { echo "inno_test: probe" >&2; exit 2; }
work=$build_dir/inno/$part
windows() { echo "Z:${1//\//\\}"; }
rm -rf "$work"
mkdir -p "$work"
bash "$source_dir/scripts/iscc.sh" "$build_dir" /Q "/O$(windows "$work")" \
    "/DPelwickDll=$(windows "$build_dir/bin/Pelwick.dll")" "$(windows "$source_dir/tests/kits/inno-probe.iss")"
(cd "$work" && "$source_dir/scripts/wine-run.sh" --pool "$build_dir/wine" probe.exe /VERYSILENT /SUPPRESSMSGBOXES)
tr -d '\r' <"$work/pelwick-results.txt" >"$work/results.txt"
diff -u "$source_dir/tests/kits/inno-expected-results.txt" "$work/results.txt"
echo "every call answered as expected"
