#!/usr/bin/env python3
"""Packs the release: the DLLs (32-bit, and 64-bit in x64/ folders), both
import libraries of each, the header, the NSIS
and Inno Setup includes, the examples (the NSIS and Inno Setup installers
among them), README and LICENSE, with a SHA-256 list.  The zip is
the same bytes for the same inputs: sorted names, fixed dates and modes.

    make-dist.py SOURCE_DIR BUILD_DIR OUTPUT.zip
"""
import hashlib
import os
import sys
import zipfile

FIXED_DATE = (2026, 1, 1, 0, 0, 0)


def files(source, build):
    for width in ("", "x64/"):
        yield f"bin/{width}Pelwick.dll", os.path.join(build, "bin", width, "Pelwick.dll")
        yield f"lib/{width}libpelwick.dll.a", os.path.join(build, "lib", width, "libpelwick.dll.a")
        yield f"lib/{width}Pelwick.lib", os.path.join(build, "lib", width, "Pelwick.lib")
    yield "include/pelwick.h", os.path.join(source, "include", "pelwick.h")
    yield "include/pelwick.nsh", os.path.join(source, "include", "pelwick.nsh")
    yield "include/pelwick.iss", os.path.join(source, "include", "pelwick.iss")
    yield "README.md", os.path.join(source, "README.md")
    yield "LICENSE", os.path.join(source, "LICENSE")
    examples = os.path.join(source, "examples")
    for folder, _, names in os.walk(examples):
        for name in names:
            if name == "CMakeLists.txt":
                continue
            path = os.path.join(folder, name)
            yield os.path.relpath(path, source).replace(os.sep, "/"), path


def main():
    source, build, output = sys.argv[1:4]
    root = "pelwick-1.0.2.1/"
    entries = sorted(files(source, build))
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
