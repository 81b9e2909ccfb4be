#!/usr/bin/env bash
# Builds the NSIS example against the built DLL with makensis, runs the
# installer silently under Wine and compares what it wrote of every call's
# result with the expected list.
set -euo pipefail
source_dir=$1
build_dir=$2
example=$source_dir/examples/nsis
work=$build_dir/nsis
rm -rf "$work"
mkdir -p "$work"
makensis -V2 -DPELWICK_DIR="$build_dir/bin" -DOUTFILE="$work/pelwick-example.exe" "$example/pelwick-example.nsi"
cd "$work"
"$source_dir/scripts/wine-run.sh" --prefix "$build_dir/wineprefix" pelwick-example.exe /S
# The silent installer returns before its process has written everything
# only if it failed; the results file is complete when it ends.
tr -d '\r' < pelwick-results.txt > results.txt
diff -u "$example/expected-results.txt" results.txt
echo "every call answered as expected"
