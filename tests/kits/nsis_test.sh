#!/usr/bin/env bash
# The NSIS kit with the real compiler: the probe installer, built once as a
# Unicode and once as an ANSI installer, runs silently under Wine and what
# it wrote of every call's result must match the expected list; then the
# example installer runs with its wizard shown, clicked through, and the
# bar must creep while its sections work.
set -euo pipefail
source_dir=$1
build_dir=$2
work=$build_dir/nsis
run=("$source_dir/scripts/wine-run.sh" --prefix "$build_dir/wineprefix")
rm -rf "$work"
mkdir -p "$work"
dll=$build_dir/bin/Pelwick.dll
for unicode in true false; do
    mkdir -p "$work/$unicode"
    makensis -V2 -DUNICODE=$unicode -DPELWICK_DLL_FILE="$dll" -DOUTFILE="$work/$unicode/probe.exe" \
        "$source_dir/tests/kits/nsis-probe.nsi"
    (cd "$work/$unicode" && "${run[@]}" probe.exe /S)
    tr -d '\r' <"$work/$unicode/pelwick-results.txt" >"$work/$unicode/results.txt"
    diff -u "$source_dir/tests/kits/nsis-expected-results.txt" "$work/$unicode/results.txt"
    echo "Unicode $unicode: every call answered as expected"
done

bash "$source_dir/scripts/run-installer.sh" nsis "$build_dir" "$work/shots"
