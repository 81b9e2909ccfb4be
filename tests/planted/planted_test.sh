#!/usr/bin/env bash
# Libraries planted beside the test program and in its current folder, as
# files in a Downloads folder stand beside an installer, under the name of
# every system library the DLL names, with Wine told to prefer them as
# Windows prefers such files to the system's own for a bare name.  The
# program drives every path that loads a library; none of the planted
# copies may run.  The copies, the program and the DLL are of one width,
# those in BIN_DIR (BUILD_DIR/bin, or BUILD_DIR/bin/x64).
#
#   planted_test.sh SOURCE_DIR BUILD_DIR BIN_DIR [win98]
set -euo pipefail
source=$1
build=$2
bin=$3
winver=${4:-}
work=$(mktemp -d "$build/planted.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/current" "$work/marks"

# The names as the DLL holds them, but for those it imports, which the
# process holds from its start, and its own.
imports=$(/usr/bin/python3 -c 'import pefile, sys
print("\n".join(e.dll.decode().lower() for e in pefile.PE(sys.argv[1]).DIRECTORY_ENTRY_IMPORT))' \
    "$bin/Pelwick.dll")
names=$(grep -ao '[A-Za-z0-9_]*\.[Dd][Ll][Ll]' "$bin/Pelwick.dll" | tr 'A-Z' 'a-z' | sort -u |
    grep -vxF -e pelwick.dll $(printf -- '-e %s ' $imports))
[ -n "$names" ] || { echo "no library names found in Pelwick.dll"; exit 1; }
echo "planted:" $names

program=planted_libraries${winver:+_9x}.exe
cp "$bin/planted_libraries.exe" "$work/program/$program"
cp "$bin/Pelwick.dll" "$work/program/"
cp -rL "$bin/pictures" "$work/program/"
overrides=
for name in $names; do
    cp "$bin/planted_mark.dll" "$work/program/$name"
    cp "$bin/planted_mark.dll" "$work/current/$name"
    overrides+=${overrides:+,}${name%.dll}
done
windows() { echo "Z:${1//\//\\}"; }

cd "$work/current"
"$source/scripts/wine-run.sh" --pool "$build/wine" ${winver:+--winver "$winver"} \
    --env "WINEDLLOVERRIDES=$overrides=n,b" \
    --env "PELWICK_PLANTED_MARKS=$(windows "$work/marks")" \
    --env "PELWICK_PLANTED_NAMES=$(echo $names)" \
    ${winver:+--env PELWICK_EXPECT_9X=1} \
    "$work/program/$program"
