#!/usr/bin/env bash
# A kit's example installer with the real compiler, in one of its runs,
# which run side by side: example, example_russian, example_hebrew,
# example_dpi144, example_x64 (NSIS alone) and example_fail.  The installer
# runs in English, in Russian, in Hebrew, at 144 DPI, as a 64-bit installer
# or told to fail, with its wizard shown (NSIS's clicked through, its
# language picked in its dialog; Inno Setup's silent, which shows its
# installing page), and the bar must creep while it works, show its marquee
# while it waits and, failing, its error state (scripts/run-installer.sh
# says what it checks).
#
#   example_test.sh SOURCE_DIR BUILD_DIR nsis|inno PART
set -euo pipefail
source_dir=$1
build_dir=$2
kind=$3
part=$4
case $part in
example) options=() ;;
example_russian | example_hebrew | example_x64 | example_fail) options=(--"${part#example_}") ;;
example_dpi[0-9]*) options=(--dpi "${part#example_dpi}") ;;
*)
    echo "example_test: example, example_russian, example_hebrew, example_dpiDPI, example_x64 or example_fail" >&2
    exit 2
    ;;
esac
work=$build_dir/$kind/$part
rm -rf "$work"
bash "$source_dir/scripts/run-installer.sh" "${options[@]}" "$kind" "$build_dir" "$work/shots" "$work/installer"
