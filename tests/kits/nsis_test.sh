#!/usr/bin/env bash
# The NSIS kit with the real compiler, in one of its parts, which run side
# by side:
#   unicode, ansi, amd64: the probe installer, built as a Unicode or an
#       ANSI installer, or as a 64-bit one (Target amd64-unicode, with the
#       64-bit DLL), runs silently under Wine and what it wrote of every
#       call's result must match the expected list;
#   example, example_russian, example_hebrew, example_dpi144, example_x64,
#       example_fail: the example installer runs with its wizard shown,
#       clicked through (in English, with Russian or Hebrew picked in its
#       language dialog, at 144 DPI, as a 64-bit installer, or told to
#       fail), and the bar must creep while its sections work, show its
#       marquee while one waits, and, failing, its error state.
#
#   nsis_test.sh SOURCE_DIR BUILD_DIR unicode|ansi|amd64|example|example_russian|example_hebrew|example_dpi144|example_x64|example_fail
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
unicode | ansi | amd64)
    unicode=$([ "$part" = ansi ] && echo false || echo true)
    target=()
    [ "$part" = amd64 ] && target=(-X"Target amd64-unicode")
    makensis -V2 -WX "${target[@]}" -DUNICODE=$unicode -DPELWICK_DLL_FILE="$dll" -DOUTFILE="$work/probe.exe" \
        "$source_dir/tests/kits/nsis-probe.nsi"
    # The 64-bit probe is a 64-bit program, which only the 64-bit DLL serves.
    if [ "$part" = amd64 ]; then
        /usr/bin/python3 -c 'import pefile, sys; sys.exit(pefile.PE(sys.argv[1], fast_load=True).FILE_HEADER.Machine != 0x8664)' \
            "$work/probe.exe" || { echo "nsis_test: the probe is not a 64-bit program" >&2; exit 1; }
    fi
    (cd "$work" && "${run[@]}" probe.exe /S)
    tr -d '\r' <"$work/pelwick-results.txt" >"$work/results.txt"
    diff -u "$source_dir/tests/kits/nsis-expected-results.txt" "$work/results.txt"
    echo "$part: every call answered as expected"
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
example_x64)
    bash "$source_dir/scripts/run-installer.sh" --x64 nsis "$build_dir" "$work/shots" "$work/installer"
    ;;
example_fail)
    bash "$source_dir/scripts/run-installer.sh" --fail nsis "$build_dir" "$work/shots" "$work/installer"
    ;;
*)
    echo "nsis_test: unicode, ansi, amd64, example, example_russian, example_hebrew, example_dpi144, example_x64 or example_fail" >&2
    exit 2
    ;;
esac
