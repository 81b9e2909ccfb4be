#!/usr/bin/env bash
# The NSIS kit with the real compiler, in one of its parts, which run side
# by side: the probe installer, built as a Unicode or an ANSI installer
# (unicode, ansi), or as a 64-bit one (amd64: Target amd64-unicode, with the
# 64-bit DLL), runs silently under Wine and what it wrote of every call's
# result must match the expected list.  (The example installer's runs are
# scripts/run-installer.sh's.)
#
#   nsis_test.sh SOURCE_DIR BUILD_DIR unicode|ansi|amd64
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
        [ "$(/usr/bin/python3 "$source_dir/scripts/pe-machine.py" "$work/probe.exe")" = x64 ] ||
            { echo "nsis_test: the probe is not a 64-bit program" >&2; exit 1; }
    fi
    (cd "$work" && "${run[@]}" probe.exe /S)
    tr -d '\r' <"$work/pelwick-results.txt" >"$work/results.txt"
    diff -u "$source_dir/tests/kits/nsis-expected-results.txt" "$work/results.txt"
    echo "$part: every call answered as expected"
    ;;
*)
    echo "nsis_test: unicode, ansi or amd64" >&2
    exit 2
    ;;
esac
