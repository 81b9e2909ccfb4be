#!/usr/bin/env bash
# Builds one of the example installers against the built DLL, runs it under
# Wine with its wizard shown and clicked through, and watches Pelwick's bar
# from outside, with a screen reader and a recording taskbar.  Leaves
# screenshots NAME-1.png ... in the folder, and NAME-marquee-1.png and -2.png
# of its phase of unknown length, and fails unless the bar showed and crept
# (took many more lengths than the steps alone would give) and showed its
# marquee, the reader heard it, and the wizard's taskbar button showed the
# progress and states of one module alone.  NSIS tells the button nothing
# of its own, so Pelwick's bar tells it; Inno Setup tells it its own
# progress, and the example turns Pelwick's off.  The bar must stand exactly
# on the installer's own gauge when it shows; mid-install the wizard is
# moved from outside (NAME-moved-1.png), and Inno Setup's, which a person
# may resize, is resized too (NAME-resized-1.png): after each, the bar must
# stand on the gauge and the text on the status line, as the examples
# anchor them.
#
#   run-installer.sh nsis|inno RUN BUILD_DIR SHOTS_DIR [WORK_DIR]
#
# RUN names one of the kit's runs in scripts/example-runs.txt, which gives
# its options; NAME is KIND-RUN, or KIND for the run named example.  The
# installer is built and run in WORK_DIR, BUILD_DIR/NAME-example unless
# named, so that runs side by side each have their own.  With --russian it
# runs in Russian, chosen as a user would (NSIS's language dialog, Inno
# Setup's /LANG), on the code page of an English system.  With --hebrew,
# the same in Hebrew, which the wizard reads right to left: the status text
# must stand at its right edge, where in the other languages it stands at
# its left.  With --dpi DPI it runs at that system DPI, on a screen as
# much larger as a laptop's at that scale is.  With --x64 (NSIS only) it
# is built as a 64-bit installer (Target amd64-unicode), which takes the
# 64-bit DLL, and watched by the 64-bit watcher, screen reader and
# recording taskbar.  With --fail the installer is told to fail (/FAIL):
# the bar must turn to its error state, which the button shows too, and the
# installer end with its failure's exit code, with NAME-error.png.  But for
# a failing run, the billboard must stand behind the wizard, with its
# headline above the wizard and its caption below it, at every DPI.
set -euo pipefail
# Three steps and the start give four lengths; the creep gives many more.
# The screen reader hears some of them.
least_lengths=12
least_values=5
language=english
dpi=
bits=
fail=
kind=$1
run=$2
build=$(cd "$3" && pwd)
mkdir -p "$4"
shots=$(cd "$4" && pwd)
work=${5:-}
source=$(cd "$(dirname "$0")/.." && pwd)
options=$(bash "$source/scripts/example-runs.sh" "$kind" "$run") ||
    { echo "run-installer: scripts/example-runs.txt names no run $run of $kind" >&2; exit 2; }
# shellcheck disable=SC2086 # the run's options, as the list gives them
set -- $options
while [ $# -gt 0 ]; do
    case $1 in
    --russian) language=russian; shift ;;
    --hebrew) language=hebrew; shift ;;
    --dpi) dpi=$2; shift 2 ;;
    --x64) bits=x64; shift ;;
    --fail) fail=1; shift ;;
    *) echo "run-installer: unknown option $1 for $kind $run" >&2; exit 2 ;;
    esac
done
shot_name=$kind
[ "$run" != example ] && shot_name=$kind-$run
# The watcher and what it runs beside the installer are of its width.
tools=$build/bin${bits:+/$bits}
work=${work:-$build/$shot_name-example}
rm -f "$shots/$shot_name"-[0-9].png "$shots/$shot_name"-marquee-[0-9].png "$shots/$shot_name"-error.png \
    "$shots/$shot_name"-moved-1.png "$shots/$shot_name"-resized-1.png

# In the suite, the kit tests and make demo's test both want every run:
# PELWICK_EXAMPLE_RUNS names a folder, emptied at the suite's start, in
# which each run is made once, by whichever asks for it first, under a lock
# of its own, and kept (its output, its exit status and its screenshots)
# for the other, which is handed the same.
if [ -n "${PELWICK_EXAMPLE_RUNS:-}" ]; then
    kept=$PELWICK_EXAMPLE_RUNS/$shot_name
    mkdir -p "$PELWICK_EXAMPLE_RUNS"
    exec 7>"$kept.lock"
    flock 7
    if [ ! -f "$kept/status" ]; then
        rm -rf "$kept"
        mkdir -p "$kept/shots"
        status=0
        PELWICK_EXAMPLE_RUNS= bash "$source/scripts/run-installer.sh" "$kind" "$run" "$build" "$kept/shots" "$work" \
            >"$kept/output" 2>&1 7>&- || status=$?
        echo "$status" >"$kept/status"
    fi
    cat "$kept/output"
    for shot in "$kept/shots/"*.png; do
        [ -e "$shot" ] && cp "$shot" "$shots/"
    done
    exit "$(cat "$kept/status")"
fi

rm -rf "$work"
mkdir -p "$work"

case $kind in
nsis)
    # -WX: any warning fails the build, such as makensis's 9000 for an
    # installer named setup.exe, which Windows would load shims into.
    target=()
    [ -n "$bits" ] && target=(-X"Target amd64-unicode")
    makensis -V2 -WX "${target[@]}" -DPELWICK_DLL_FILE="$build/bin/Pelwick.dll" \
        -DOUTFILE="$work/pelwick-nsis-example.exe" "$source/examples/nsis/pelwick-example.nsi"
    installer=(pelwick-nsis-example.exe ${fail:+/FAIL})
    wizard="#32770"
    taskbar_window="#32770"
    # The button's writer and the states it shows: normal, the marquee
    # (indeterminate), normal, (the error,) none.
    button_writer=Pelwick.dll
    button_states="2 1 2${fail:+ 4} 0"
    # An NSIS installer whose section aborts ends with 2.
    exit_code=${fail:+2}
    choose=English
    [ $language = russian ] && choose=Русский
    [ $language = hebrew ] && choose=עברית
    drags=(moved)
    ;;
inno)
    [ -z "$bits" ] || { echo "run-installer: Inno Setup 6 builds 32-bit installers only" >&2; exit 2; }
    bash "$source/scripts/iscc.sh" "$build" /Q "/O$work" "/DPelwickDll=Z:${build//\//\\}\\bin\\Pelwick.dll" \
        "Z:${source//\//\\}\\examples\\innosetup\\pelwick-example.iss"
    # A failing run shows its message, which the watcher answers.
    installer=(pelwick-inno-example.exe /SILENT /NORESTART /LANG=$language)
    if [ -n "$fail" ]; then installer+=(/FAIL); else installer+=(/SUPPRESSMSGBOXES); fi
    wizard=${fail:+#32770}
    taskbar_window=TWizardForm
    # Setup itself writes the button: its values, and no progress at the end.
    button_writer=pelwick-inno-example.tmp
    button_states="0"
    # Setup ended by Abort from CurStepChanged(ssInstall) ends with 3; it
    # fails before the files, so the bar has barely moved, and Setup tells
    # the button nothing.
    exit_code=${fail:+3}
    if [ -n "$fail" ]; then
        least_lengths=1 least_values=0 button_writer=
    fi
    choose=
    # The modern wizard may be resized.
    drags=(moved resized)
    ;;
*)
    echo "run-installer: nsis or inno" >&2
    exit 2
    ;;
esac

# A 64-bit installer is one: a 32-bit one could not load the 64-bit DLL.
if [ -n "$bits" ]; then
    machine=$(/usr/bin/python3 "$source/scripts/pe-machine.py" "$work/${installer[0]}")
    [ "$machine" = x64 ] || { echo "run-installer: $kind: the installer is not 64-bit ($machine)" >&2; exit 1; }
fi

# Both examples tile the bar with a partly transparent picture, over a
# background of this colour.
background=F0F0F0
cp "$tools/installer_watch.exe" "$tools/screen_reader.exe" "$tools/taskbar_server.dll" "$work/"
cd "$work"
# An English system: code page 1252, with file names outside it.
export LC_ALL=C.UTF-8
# A failing run fails before it could be dragged.
[ -n "$fail" ] && drags=()
drag_options=()
for drag in "${drags[@]}"; do drag_options+=(--"${drag%d}"); done
# At another DPI the screen is as much larger, as a laptop's at 150% is.
screen=()
[ -n "$dpi" ] && screen=(--screen "$((1024 * dpi / 96))x$((768 * dpi / 96))")
around=()
[ -z "$fail" ] && around=(--billboard-around)
"$source/scripts/wine-run.sh" --pool "$build/wine" ${dpi:+--dpi "$dpi"} "${screen[@]}" installer_watch.exe \
    --shots "Z:${shots//\//\\}\\$shot_name" --background-color $background ${wizard:+--click "$wizard"} \
    ${choose:+--choose "$choose"} ${fail:+--cancel-after-error} --reader --taskbar --gauge "${drag_options[@]}" \
    "${around[@]}" --limit ${PELWICK_WATCH_LIMIT:-150} -- "${installer[@]}" | tee watch.txt ||
    true # the summary says how it ended
summary=$(grep '^summary:' watch.txt | tr -d '\r')
distinct=$(sed -n 's/.* \([0-9]*\) distinct lengths.*/\1/p' <<<"$summary")
case $summary in
*"bar seen"*"marquee seen, error $([ -n "$fail" ] && echo seen || echo never seen), installer ended with ${exit_code:-0}") ;;
*) echo "run-installer: $kind: $summary" >&2; exit 1 ;;
esac
if [ "${distinct:-0}" -lt $least_lengths ]; then
    echo "run-installer: $kind: the bar took only $distinct lengths: it did not creep" >&2
    exit 1
fi
# A failing run may fail before the bar has crossed a fifth of its length,
# the first length screenshot.
if [ -n "$fail" ]; then
    ls "$shots/$shot_name"-marquee-[12].png "$shots/$shot_name"-error.png >/dev/null
else
    ls "$shots/$shot_name"-[0-9].png "$shots/$shot_name"-marquee-[12].png >/dev/null
fi
# The screen reader in its own process heard each element say what it is:
# the bar a progress bar (48) whose value rose, the status text static text
# (41) named by what it showed, the picture a graphic (40).
heard=$(grep '^reader:' watch.txt | tr -d '\r')
values=$(sed -n 's/.*bar role 48, \([0-9]*\) values rising.*/\1/p' <<<"$heard")
case $heard in
*"bar role 48, "*"values rising"*"text role 41, "*"picture role 40") ;;
*) echo "run-installer: $kind: the screen reader heard: ${heard:-nothing}" >&2; exit 1 ;;
esac
if [ "${values:-0}" -lt $least_values ] || grep -q "text role 41, 0 names" <<<"$heard"; then
    echo "run-installer: $kind: the screen reader heard too little: $heard" >&2
    exit 1
fi
# The bar stands exactly where the gauge it hides stands, when it shows
# and after each drag of the wizard, and the text on the status line.
if ! grep -q '^gauge: the bar at .* stands on the gauge' watch.txt; then
    echo "run-installer: $kind: $(grep '^gauge:' watch.txt | tr -d '\r' || echo 'no gauge was compared')" >&2
    exit 1
fi
# The status text stays drawn all through, whatever the installer does to
# its windows meanwhile.
if grep -q '^ *[0-9]* ms: text: blank while shown' watch.txt; then
    echo "run-installer: $kind: $(grep 'text: blank while shown' watch.txt | tr -d '\r')" >&2
    exit 1
fi
# The billboard's headline above the wizard and its caption below it, and
# the billboard behind the wizard.
if [ -z "$fail" ]; then
    around_seen=$(grep '^billboard: at' watch.txt | tr -d '\r')
    above=$(sed -n 's/.*, \([0-9]*\) light pixels above.*/\1/p' <<<"$around_seen")
    below=$(sed -n 's/.*, \([0-9]*\) below it$/\1/p' <<<"$around_seen")
    if [ "${above:-0}" -lt 100 ] || [ "${below:-0}" -lt 100 ]; then
        echo "run-installer: $kind: the billboard's headline and caption do not stand clear of the wizard:" \
            "${around_seen:-nothing seen}" >&2
        exit 1
    fi
    echo "$around_seen"
    if ! grep -q '^billboard: behind the wizard, at the bottom' watch.txt; then
        echo "run-installer: $kind: the billboard does not stand behind the wizard, at the bottom" >&2
        exit 1
    fi
fi
if [ ${#drags[@]} -gt 0 ]; then
    if ! grep -q '^drags: the elements stood on their places after each' watch.txt; then
        echo "run-installer: $kind: $(grep -E '^(drags|moved|resized):' watch.txt | tr -d '\r')" >&2
        exit 1
    fi
    for drag in "${drags[@]}"; do
        ls "$shots/$shot_name-$drag-1.png" >/dev/null
    done
    grep -E '^(moved|resized):' watch.txt | tr -d '\r'
fi
# Each button has one writer: no two modules tell the same one.  The
# wizard's is told by the one expected, rising, in the states expected.
# Whatever else told the taskbar anything is printed.
wizard_button=$(LC_ALL=C sed -n "s/^taskbar button: \([0-9a-fA-F]*\) $taskbar_window .*/\1/p" watch.txt | tr -d '\r' | head -n1)
# "taskbar: MODULE on button A, other B, N calls, ...": each button with
# each module that told it.
writers=$(sed -n 's/^taskbar: \([^ ]*\) on \(.*\), [0-9]* calls, .*/\1|\2/p' watch.txt | tr -d '\r' |
    awk -F'|' '{ n = split($2, windows, ", "); for (i = 1; i <= n; i++) if (windows[i] ~ /^button /) print windows[i], $1 }' |
    sort -u)
shared=$(cut -d' ' -f1,2 <<<"$writers" | uniq -d)
if [ -n "$shared" ]; then
    echo "run-installer: $kind: two modules told one button ($shared):" >&2
    grep '^taskbar: ' watch.txt >&2
    exit 1
fi
if [ -z "$button_writer" ]; then
    grep -q '^taskbar: nobody told it anything' watch.txt ||
        { echo "run-installer: $kind: the taskbar was told something:" >&2; grep '^taskbar: ' watch.txt >&2; exit 1; }
    taskbar_values=0
    button_writer=nobody
else
    told=$(grep "^taskbar: $button_writer " watch.txt | tr -d '\r')
    taskbar_values=$(sed -n "s/.*, \([0-9]*\) values from .* rising, states $button_states\$/\1/p" <<<"$told")
    alone="^taskbar: ${button_writer//./\\.} on button $wizard_button, [0-9]+ calls, "
fi
if [ "$button_writer" != nobody ] &&
    { [ -z "$wizard_button" ] || ! [[ $told =~ $alone ]] || [ "${taskbar_values:-0}" -lt 5 ]; }; then
    echo "run-installer: $kind: the taskbar heard: ${told:-nothing} (the wizard's button: ${wizard_button:-none}," \
        "told by $button_writer in the states $button_states)" >&2
    exit 1
fi
grep '^taskbar: ' watch.txt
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
echo "$kind example ($language${dpi:+, $dpi DPI}${bits:+, 64-bit}${fail:+, failing}): the bar crept through $distinct lengths" \
    "and showed its marquee, the screen reader heard $values values, the taskbar $taskbar_values from $button_writer;" \
    "screenshots in $shots"
