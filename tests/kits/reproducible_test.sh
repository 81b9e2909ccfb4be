#!/usr/bin/env bash
# Builds the DLL and its import libraries in two fresh trees at different
# paths and packs a release from each: the bytes must be the same.
set -euo pipefail
source_dir=$1
work=$2/reproducible
rm -rf "$work"
for tree in first second-tree; do
    cmake -S "$source_dir" -B "$work/$tree" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-i686.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$work/$tree" --target Pelwick -j 2 >/dev/null
    python3 "$source_dir/scripts/make-dist.py" "$source_dir" "$work/$tree" "$work/$tree/pelwick.zip" >/dev/null
done
for file in bin/Pelwick.dll lib/libpelwick.dll.a lib/Pelwick.lib pelwick.zip; do
    cmp "$work/first/$file" "$work/second-tree/$file"
    echo "same bytes: $file"
done
