#!/usr/bin/env bash
# Builds one of the example installers against the built DLL, runs it under
# Wine with its wizard shown and clicked through, and watches Pelwick's bar
# from outside, with a screen reader and a recording taskbar.  Leaves
# screenshots KIND-1.png ... in the folder, and fails unless the bar showed
# and crept (took many more lengths than the steps alone would give), the
# reader heard it, and the wizard's taskbar button showed it.
#
#   run-installer.sh [--russian | --hebrew | --dpi DPI | --x64] nsis|inno BUILD_DIR SHOTS_DIR [WORK_DIR]
#
# The installer is built and run in WORK_DIR, BUILD_DIR/KIND-example (or
# KIND-russian-example) unless named, so that runs side by side each have
# their own.  With --russian it runs in Russian, chosen as a user would
# (NSIS's language dialog, Inno Setup's /LANG), on the code page of an
# English system, and the screenshots are KIND-russian-1.png ...  With
# --hebrew, the same in Hebrew, which the wizard reads right to left: the
# status text must stand at its right edge, where in the other languages it
# stands at its left.  With --dpi it runs at that system DPI, its
# screenshots are KIND-dpiDPI-1.png ..., and the bar must stand exactly on
# the installer's own gauge.  With --x64 (NSIS only) it is built as a
# 64-bit installer (Target amd64-unicode), which takes the 64-bit DLL,
# and watched by the 64-bit watcher, screen reader and recording taskbar;
# its screenshots are KIND-x64-1.png ...
set -euo pipefail
language=english
dpi=
bits=
case "${1:-}" in
--russian) language=russian; shift ;;
--hebrew) language=hebrew; shift ;;
--dpi) dpi=$2; shift 2 ;;
--x64) bits=x64; shift ;;
esac
kind=$1
build=$(cd "$2" && pwd)
mkdir -p "$3"
shots=$(cd "$3" && pwd)
source=$(cd "$(dirname "$0")/.." && pwd)
shot_name=$kind
[ $language != english ] && shot_name=$kind-$language
[ -n "$dpi" ] && shot_name=$kind-dpi$dpi
[ -n "$bits" ] && shot_name=$kind-$bits
# The watcher and what it runs beside the installer are of its width.
tools=$build/bin${bits:+/$bits}
work=${4:-$build/$shot_name-example}
rm -rf "$work"
mkdir -p "$work"
rm -f "$shots/$shot_name"-[0-9].png

case $kind in
nsis)
    # -WX: any warning fails the build, such as makensis's 9000 for an
    # installer named setup.exe, which Windows would load shims into.
    target=()
    [ -n "$bits" ] && target=(-X"Target amd64-unicode")
    makensis -V2 -WX "${target[@]}" -DPELWICK_DLL_FILE="$build/bin/Pelwick.dll" \
        -DOUTFILE="$work/pelwick-nsis-example.exe" "$source/examples/nsis/pelwick-example.nsi"
    installer=(pelwick-nsis-example.exe)
    wizard="#32770"
    taskbar_window="#32770"
    choose=English
    [ $language = russian ] && choose=Русский
    [ $language = hebrew ] && choose=עברית
    ;;
inno)
    [ -z "$bits" ] || { echo "run-installer: Inno Setup 6 builds 32-bit installers only" >&2; exit 2; }
    bash "$source/scripts/iscc.sh" "$build" /Q "/O$work" "/DPelwickDll=Z:${build//\//\\}\\bin\\Pelwick.dll" \
        "Z:${source//\//\\}\\examples\\innosetup\\pelwick-example.iss"
    installer=(pelwick-inno-example.exe /SILENT /SUPPRESSMSGBOXES /NORESTART /LANG=$language)
    wizard=""
    taskbar_window=TWizardForm
    choose=
    ;;
*)
    echo "run-installer: nsis or inno" >&2
    exit 2
    ;;
esac

# A 64-bit installer is one: a 32-bit one could not load the 64-bit DLL.
if [ -n "$bits" ]; then
    machine=$(/usr/bin/python3 -c 'import pefile, sys; print(hex(pefile.PE(sys.argv[1], fast_load=True).FILE_HEADER.Machine))' \
        "$work/${installer[0]}")
    [ "$machine" = 0x8664 ] || { echo "run-installer: $kind: the installer is not 64-bit ($machine)" >&2; exit 1; }
fi

# Both examples tile the bar with a partly transparent picture, over a
# background of this colour.
background=F0F0F0
cp "$tools/installer_watch.exe" "$tools/screen_reader.exe" "$tools/taskbar_server.dll" "$work/"
cd "$work"
# An English system: code page 1252, with file names outside it.
export LC_ALL=C.UTF-8
"$source/scripts/wine-run.sh" --pool "$build/wine" ${dpi:+--dpi "$dpi"} installer_watch.exe \
    --shots "Z:${shots//\//\\}\\$shot_name" --background-color $background ${wizard:+--click "$wizard"} \
    ${choose:+--choose "$choose"} --reader --taskbar ${dpi:+--gauge} --limit 150 \
    -- "${installer[@]}" | tee watch.txt
summary=$(grep '^summary:' watch.txt | tr -d '\r')
distinct=$(sed -n 's/.* \([0-9]*\) distinct lengths.*/\1/p' <<<"$summary")
case $summary in
*"bar seen"*"installer ended with 0") ;;
*) echo "run-installer: $kind: $summary" >&2; exit 1 ;;
esac
# Three steps and the start give four lengths; the creep gives many more.
if [ "${distinct:-0}" -lt 12 ]; then
    echo "run-installer: $kind: the bar took only $distinct lengths: it did not creep" >&2
    exit 1
fi
ls "$shots/$shot_name"-[0-9].png >/dev/null
# The screen reader in its own process heard each element say what it is:
# the bar a progress bar (48) whose value rose, the status text static text
# (41) named by what it showed, the picture a graphic (40).
heard=$(grep '^reader:' watch.txt | tr -d '\r')
values=$(sed -n 's/.*bar role 48, \([0-9]*\) values rising.*/\1/p' <<<"$heard")
case $heard in
*"bar role 48, "*"values rising"*"text role 41, "*"picture role 40") ;;
*) echo "run-installer: $kind: the screen reader heard: ${heard:-nothing}" >&2; exit 1 ;;
esac
if [ "${values:-0}" -lt 5 ] || grep -q "text role 41, 0 names" <<<"$heard"; then
    echo "run-installer: $kind: the screen reader heard too little: $heard" >&2
    exit 1
fi
# At another DPI the bar stands exactly where the gauge it hides stood.
if [ -n "$dpi" ] && ! grep -q '^gauge: the bar at .* stands on the gauge' watch.txt; then
    echo "run-installer: $kind: $(grep '^gauge:' watch.txt | tr -d '\r' || echo 'no gauge was compared')" >&2
    exit 1
fi
# The taskbar heard Pelwick's percentage on the wizard's button alone: from
# the start's state (2, normal) to UnInit's (0, none), rising.  Whatever
# the installer itself told it is printed.
wizard_button=$(LC_ALL=C sed -n "s/^taskbar button: \([0-9a-fA-F]*\) $taskbar_window .*/\1/p" watch.txt | tr -d '\r' | head -n1)
told=$(grep '^taskbar: Pelwick.dll ' watch.txt | tr -d '\r')
taskbar_values=$(sed -n 's/.*, \([0-9]*\) values from .* to 99 rising, states 2 .*0$/\1/p' <<<"$told")
alone="^taskbar: Pelwick\.dll on button $wizard_button, [0-9]+ calls, "
if [ -z "$wizard_button" ] || ! [[ $told =~ $alone ]] || [ "${taskbar_values:-0}" -lt 5 ]; then
    echo "run-installer: $kind: the taskbar heard: ${told:-nothing} (the wizard's button: ${wizard_button:-none})" >&2
    exit 1
fi
grep '^taskbar: ' watch.txt | grep -v '^taskbar: Pelwick.dll ' || echo "the installer itself told the taskbar nothing"
# The status text stands at the wizard's reading end: at the left, or in
# Hebrew at the right, its ink reaching within a few pixels of that edge
# and further from the other, for every text it showed.
sides=$(sed -n 's/.*text: ink from \([0-9]*\) to \([0-9]*\) of \([0-9]*\).*/\1 \2 \3/p' watch.txt | tr -d '\r')
[ -n "$sides" ] || { echo "run-installer: $kind: the status text showed no ink" >&2; exit 1; }
while read -r from to width; do
    left=$from right=$((width - to))
    if [ $language = hebrew ]; then near=$right far=$left; else near=$left far=$right; fi
    if [ "$near" -gt 4 ] || [ "$near" -ge "$far" ]; then
        echo "run-installer: $kind: a status text's ink from $from to $to of $width, not at its $([ $language = hebrew ] && echo right || echo left) edge" >&2
        exit 1
    fi
done <<<"$sides"
# In Russian the status text's name is in Cyrillic (UTF-8 lead bytes D0, D1),
# in Hebrew in Hebrew (D7).
case $language in
russian) script=$'[\xd0\xd1]' ;;
hebrew) script=$'\xd7' ;;
*) script= ;;
esac
if [ -n "$script" ] && ! grep -a '^ *[0-9]* ms: text name' watch.txt | LC_ALL=C grep -aq "$script"; then
    echo "run-installer: $kind: the screen reader heard no name in $language" >&2
    exit 1
fi
echo "$kind example ($language${dpi:+, $dpi DPI}${bits:+, 64-bit}): the bar crept through $distinct lengths, the screen reader heard $values values," \
    "the taskbar $taskbar_values; screenshots in $shots"
