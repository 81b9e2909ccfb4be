#!/usr/bin/env bash
# The NSIS kit with the real compiler, in one of its parts, which run side
# by side:
#   unicode, ansi: the probe installer, built as a Unicode or an ANSI
#       installer, runs silently under Wine and what it wrote of every
#       call's result must match the expected list;
#   example, example_russian, example_hebrew, example_dpi144: the example
#       installer runs with its wizard shown, clicked through (in English,
#       with Russian or Hebrew picked in its language dialog, or at 144
#       DPI), and the bar must creep while its sections work.
#
#   nsis_test.sh SOURCE_DIR BUILD_DIR unicode|ansi|example|example_russian|example_hebrew|example_dpi144
set -euo pipefail
source_dir=$1
build_dir=$2
part=$3
work=$build_dir/nsis/$part
run=("$source_dir/scripts/wine-run.sh" --pool "$build_dir/wine")
rm -rf "$work"
mkdir -p "$work"
dll=$build_dir/bin/Pelwick.dll
case $part in
unicode | ansi)
    unicode=$([ "$part" = unicode ] && echo true || echo false)
    makensis -V2 -WX -DUNICODE=$unicode -DPELWICK_DLL_FILE="$dll" -DOUTFILE="$work/probe.exe" \
        "$source_dir/tests/kits/nsis-probe.nsi"
    (cd "$work" && "${run[@]}" probe.exe /S)
    tr -d '\r' <"$work/pelwick-results.txt" >"$work/results.txt"
    diff -u "$source_dir/tests/kits/nsis-expected-results.txt" "$work/results.txt"
    echo "Unicode $unicode: every call answered as expected"
    ;;
example)
    bash "$source_dir/scripts/run-installer.sh" nsis "$build_dir" "$work/shots" "$work/installer"
    ;;
example_russian)
    bash "$source_dir/scripts/run-installer.sh" --russian nsis "$build_dir" "$work/shots" "$work/installer"
    ;;
example_hebrew)
    bash "$source_dir/scripts/run-installer.sh" --hebrew nsis "$build_dir" "$work/shots" "$work/installer"
    ;;
example_dpi144)
    bash "$source_dir/scripts/run-installer.sh" --dpi 144 nsis "$build_dir" "$work/shots" "$work/installer"
    ;;
*)
    echo "nsis_test: unicode, ansi, example, example_russian, example_hebrew or example_dpi144" >&2
    exit 2
    ;;
esac
