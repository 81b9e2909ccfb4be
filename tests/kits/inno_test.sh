#!/usr/bin/env bash
# The Inno Setup kit with the real compiler, in one of its parts, which run
# side by side:
#   probe: the probe setup program runs very silently under Wine and what
#       it wrote of every call's result must match the expected list;
#   example, example_russian, example_hebrew, example_dpi144, example_fail:
#       the example installer runs silently, in English, in Russian, in
#       Hebrew, at 144 DPI or told to fail, which shows its installing
#       page, and the bar must show its marquee while the runtime installs
#       and then creep while the files install, or, failing, show its error
#       state.
#
#   inno_test.sh SOURCE_DIR BUILD_DIR probe|example|example_russian|example_hebrew|example_dpi144|example_fail
set -euo pipefail
source_dir=$1
build_dir=$2
part=$3
work=$build_dir/inno/$part
windows() { echo "Z:${1//\//\\}"; }
rm -rf "$work"
mkdir -p "$work"
case $part in
probe)
    bash "$source_dir/scripts/iscc.sh" "$build_dir" /Q "/O$(windows "$work")" \
        "/DPelwickDll=$(windows "$build_dir/bin/Pelwick.dll")" "$(windows "$source_dir/tests/kits/inno-probe.iss")"
    (cd "$work" && "$source_dir/scripts/wine-run.sh" --pool "$build_dir/wine" probe.exe /VERYSILENT /SUPPRESSMSGBOXES)
    tr -d '\r' <"$work/pelwick-results.txt" >"$work/results.txt"
    diff -u "$source_dir/tests/kits/inno-expected-results.txt" "$work/results.txt"
    echo "every call answered as expected"
    ;;
example)
    bash "$source_dir/scripts/run-installer.sh" inno "$build_dir" "$work/shots" "$work/installer"
    ;;
example_russian)
    bash "$source_dir/scripts/run-installer.sh" --russian inno "$build_dir" "$work/shots" "$work/installer"
    ;;
example_hebrew)
    bash "$source_dir/scripts/run-installer.sh" --hebrew inno "$build_dir" "$work/shots" "$work/installer"
    ;;
example_dpi144)
    bash "$source_dir/scripts/run-installer.sh" --dpi 144 inno "$build_dir" "$work/shots" "$work/installer"
    ;;
example_fail)
    bash "$source_dir/scripts/run-installer.sh" --fail inno "$build_dir" "$work/shots" "$work/installer"
    ;;
*)
    echo "inno_test: probe, example, example_russian, example_hebrew, example_dpi144 or example_fail" >&2
    exit 2
    ;;
esac
