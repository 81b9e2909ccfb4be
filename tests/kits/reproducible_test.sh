#!/usr/bin/env bash
# The build's DLLs and import libraries against those of a fresh tree at
# another path (the 64-bit ones made by the tree of its own that it
# configures, which writes them into its parent by absolute paths), built
# with the same build type, and a release packed from each: the bytes must
# be the same.
#
#   reproducible_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$2
work=$build/reproducible
rm -rf "$work"
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
cmake -S "$source_dir" -B "$work/fresh-tree" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE="$build_type" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work/fresh-tree" --target Pelwick -j 4 >/dev/null
cmake --build "$work/fresh-tree/x64" --target Pelwick -j 4 >/dev/null
for tree in "$build" "$work/fresh-tree"; do
    name=$(basename "$tree")
    cmake --install "$tree" --prefix "$work/$name-installed" >/dev/null
    mkdir -p "$work/$name-dist"
    zip=$(python3 "$source_dir/scripts/make-dist.py" "$source_dir" "$work/$name-installed" "$work/$name-dist")
    mv "$zip" "$work/$name.zip"
done
for file in bin/Pelwick.dll lib/libpelwick.dll.a lib/Pelwick.lib \
    bin/x64/Pelwick.dll lib/x64/libpelwick.dll.a lib/x64/Pelwick.lib; do
    cmp "$build/$file" "$work/fresh-tree/$file"
    echo "same bytes: $file"
done
cmp "$work/$(basename "$build").zip" "$work/fresh-tree.zip"
echo "same bytes: the release zip"
