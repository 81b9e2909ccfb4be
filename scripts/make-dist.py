#!/usr/bin/env python3
"""Packs the release: the installed tree as it is (bin/ and lib/ with the
32-bit DLL and its import libraries, bin/x64/ and lib/x64/ with the 64-bit
ones, include/ with the headers and the installer kits, the CMake package
and the pkg-config files), and beside it the release's own README (the
source tree's README-release.md), the docs with their pictures, the
examples and LICENSE, with a SHA-256 list.  The zip is the
same bytes for the same inputs: sorted names, fixed dates and modes.

    make-dist.py SOURCE_DIR INSTALLED_TREE OUTPUT_DIR

The zip is OUTPUT_DIR/pelwick-VERSION.zip, its files in a folder of that
name, VERSION being the tree's own (its pkg-config file's); the script
prints its path.
"""
import hashlib
import os
import sys
import zipfile

FIXED_DATE = (2026, 1, 1, 0, 0, 0)


def tree_files(root, folder, skip=()):
    for directory, _, names in os.walk(os.path.join(root, folder)):
        for name in names:
            if name in skip:
                continue
            path = os.path.join(directory, name)
            yield os.path.relpath(path, root).replace(os.sep, "/"), path


def files(source, tree):
    for folder in ("bin", "include", "lib"):
        yield from tree_files(tree, folder)
    yield "README.md", os.path.join(source, "README-release.md")
    yield "LICENSE", os.path.join(source, "LICENSE")
    # The source tree's own pages stay with it.
    yield from tree_files(source, "docs", skip=("testing.md", "layout.md", "layout.png"))
    yield from tree_files(source, "examples", skip=("CMakeLists.txt",))


def tree_version(tree):
    with open(os.path.join(tree, "lib", "pkgconfig", "pelwick.pc")) as handle:
        for line in handle:
            if line.startswith("Version:"):
                return line.split(":", 1)[1].strip()
    sys.exit(f"make-dist: {tree}'s pelwick.pc names no version")


def main():
    source, tree, folder = sys.argv[1:4]
    name = "pelwick-" + tree_version(tree)
    root = name + "/"
    output = os.path.join(folder, name + ".zip")
    entries = sorted(files(source, tree))
    sums = []
    with zipfile.ZipFile(output, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, path in entries:
            with open(path, "rb") as handle:
                data = handle.read()
            sums.append(f"{hashlib.sha256(data).hexdigest()}  {name}\n")
            info = zipfile.ZipInfo(root + name, FIXED_DATE)
            info.external_attr = 0o644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data)
        info = zipfile.ZipInfo(root + "SHA256SUMS", FIXED_DATE)
        info.external_attr = 0o644 << 16
        info.compress_type = zipfile.ZIP_DEFLATED
        archive.writestr(info, "".join(sums))
    print(output)


if __name__ == "__main__":
    main()
