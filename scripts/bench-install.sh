#!/usr/bin/env bash
# make bench's install benchmark: a Unicode NSIS installer of 200 small
# files runs in GUI mode with its own gauge and status line, and with
# Pelwick's bar and status text in their place updated per file through
# pelwick.nsh's section macros.  The two take turns, three runs each, in
# one slot; the best of each is compared.  PELWICK_BENCH_QUICK=1 prints the
# same lines at once, from 20 files and one run each.
#
#   bench-install.sh BUILD_DIR
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
work=$build/install-bench
files=200
runs="1 2 3"
if [ "${PELWICK_BENCH_QUICK:-}" = 1 ]; then
    files=20
    runs=1
fi
rm -rf "$work"
mkdir -p "$work/files"
list=$work/files.nsh
: >"$list"
for i in $(seq -w 1 $files); do
    head -c 200 /dev/zero | tr '\0' 'x' >"$work/files/file-$i.txt"
    echo "!insertmacro OneFile file-$i.txt" >>"$list"
done
echo "!define FILE_COUNT $files" >"$list.count"
for pelwick in 0 1; do
    makensis -V1 -WX -DPELWICK=$pelwick -DFILES="$work/files" -DLIST="$list" \
        -DPELWICK_DLL_FILE="$build/bin/Pelwick.dll" -DOUTFILE="$work/setup-$pelwick.exe" \
        "$source/tests/bench/install-bench.nsi"
done
cp "$build/bin/installer_watch.exe" "$work/"

# One wine-run, so that both installers meet the same server and desktop.
cat >"$work/runs.bat" <<BAT
@echo off
for %%r in ($runs) do (
    for %%p in (0 1) do (
        installer_watch.exe --click #32770 --limit 120 -- setup-%%p.exe >nul
        copy /y install-time.txt time-%%p-%%r.txt >nul
    )
)
BAT
cd "$work"
# Unmanaged windows: the wizard's end would otherwise wait for a window
# manager, two seconds a run that the section's time does not count.
"$source/scripts/wine-run.sh" --pool "$build/wine" --unmanaged cmd /c runs.bat
best() {
    local file
    for file in "$work"/time-"$1"-*.txt; do
        tr -d '\r' <"$file"
        echo
    done | sort -n | head -n1
}
own=$(best 0)
pelwick=$(best 1)
printf '%-28s %9s ms   %-34s %9s ms   ratio %5.2f\n' "install, Pelwick's display" "$pelwick" \
    "install, NSIS's own display" "$own" "$(awk "BEGIN { print $pelwick / $own }")"
echo "  ($files files in GUI mode, a text and a step per file; the best of $(wc -w <<<"$runs") runs each)"
