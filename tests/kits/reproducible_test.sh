#!/usr/bin/env bash
# Builds both DLLs and their import libraries in two fresh trees at
# different paths (the 64-bit ones by the tree of its own that each starts,
# which writes them into its parent by absolute paths) and packs a release
# from each: the bytes must be the same.
set -euo pipefail
source_dir=$1
work=$2/reproducible
rm -rf "$work"
for tree in first second-tree; do
    cmake -S "$source_dir" -B "$work/$tree" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-i686.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$work/$tree" --target Pelwick pelwick_x64 -j 4 >/dev/null
    cmake --install "$work/$tree" --prefix "$work/$tree/installed" >/dev/null
    zip=$(python3 "$source_dir/scripts/make-dist.py" "$source_dir" "$work/$tree/installed" "$work/$tree")
    mv "$zip" "$work/$tree/pelwick.zip"
done
for file in bin/Pelwick.dll lib/libpelwick.dll.a lib/Pelwick.lib \
    bin/x64/Pelwick.dll lib/x64/libpelwick.dll.a lib/x64/Pelwick.lib pelwick.zip; do
    cmp "$work/first/$file" "$work/second-tree/$file"
    echo "same bytes: $file"
done
