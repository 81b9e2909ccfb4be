#!/usr/bin/env python3
"""The installer kits name the header's titles, messages, style bits and bar
states in their own languages (pelwick.nsh for NSIS, pelwick.iss for Inno
Setup), where no C header reaches.  Each must say what the C compiler makes
of the header, with the SDK's own WM_USER: the C tests drive the DLL with
the header's values, so a kit that differs from it sends the wrong message.
The platform's own constants a kit uses for its helpers are named
PELWICK_ and the SDK's name, and must say what windows.h says.

    kit_constants_test.py SOURCE_DIR
"""
import os
import re
import subprocess
import sys

source = os.path.abspath(sys.argv[1])
include = os.path.join(source, "include")
header = open(os.path.join(include, "pelwick.h")).read()
names = re.findall(r"^#define ((?:WM|STS|PELWICK|PBST)_[A-Z_]+) \S", header, re.M)
names = [name for name in names if not name.endswith(("_H", "_BUILDING", "_BYTE", "_API"))]

kits = {
    "pelwick.nsh": r'^!define ((?:WM|STS|PELWICK|PBST)_[A-Z_]+) ("?)([^"\s]+)\2\s*$',
    "pelwick.iss": r"^\s*((?:WM|STS|PELWICK|PBST)_[A-Z_]+) = ('?)([^';]+)\2;",
}
# The SDK's constants the kits use: PELWICK_ and the SDK's name.
sdk = sorted({name for kit, pattern in kits.items()
              for name, _, _ in re.findall(pattern, open(os.path.join(include, kit)).read(), re.M)
              if name.startswith("PELWICK_") and name not in names})
sdk = [name for name in sdk if re.fullmatch(r"PELWICK_(HWND|SWP|PM|SW)_[A-Z_]+", name)]

# What each name expands to, as the compiler sees it through windows.h.
probe = "#include <windows.h>\n#include <pelwick.h>\n" + "".join(f"kit_{name} {name}\n" for name in names) + \
    "".join(f"kit_{name} {name[len('PELWICK_'):]}\n" for name in sdk)
expanded = subprocess.run(["i686-w64-mingw32-gcc", "-E", "-P", "-I", include, "-x", "c", "-"], input=probe,
                          capture_output=True, text=True, check=True).stdout
compiled = {}
for name, value in re.findall(r"^kit_(\w+) (.+)$", expanded, re.M):
    value = re.sub(r"\(\((?:HWND|UINT|DWORD)\)\s*(\d+)\)", r"\1", value.strip())
    compiled[name] = value.strip('"') if value.startswith('"') else eval(re.sub(r"(?<=\d)[uUlL]+", "", value))

failures = []
for kit, pattern in kits.items():
    found = {}
    for name, quote, value in re.findall(pattern, open(os.path.join(include, kit)).read(), re.M):
        if name not in compiled:
            continue  # the kit's own
        found[name] = value if quote else int(value.replace("$", "0x"), 0)
    for name, value in compiled.items():
        if name not in found:
            if name not in sdk:  # each kit names the SDK's constants it uses
                failures.append(f"{kit} lacks {name}")
        elif found[name] != value:
            failures.append(f"{kit}: {name} is {found[name]!r}, the header's is {value!r}")
    print(f"{kit}: {len(found)} names, {sum(found.get(n) == v for n, v in compiled.items())} as the headers have them")

if len(compiled) < 24:
    failures.append(f"only {len(compiled)} names read from the header: {sorted(compiled)}")
for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
