#!/usr/bin/env bash
# Runs one Windows program under Wine on a private virtual display.
#
#   wine-run.sh [--pool DIR [--slot N] | --prefix DIR] [--winver VERSION]
#               [--screen WxH] [--monitor LAYOUT]... [--dpi DPI] [--unmanaged]
#               [--compositor] [--env NAME=VALUE]... program.exe [args...]
#
# With --pool the program runs in a free slot of the pool: a Wine prefix of
# its own, so a wineserver and a desktop of its own, taken under a lock for
# the length of the run.  Every prefix is 64-bit: 64-bit programs run
# there, and 32-bit ones under WoW64, as on 64-bit Windows.  The pool has
# as many slots as scripts/side-by-side.sh says, two more than the tests
# make test runs at once (PELWICK_WINE_SLOTS sets another number); --slot
# takes that one slot, waiting for it while another run holds it.  The
# pool's template prefix is made once (seconds to a minute); each slot is
# copied from it on first use, and all are made again when Wine's version
# or the prefixes' kind changes.  With --prefix the program runs in that
# one prefix, made on first use, under the same lock.
#
# Each run starts Xvfb (1024x768x24, or the --screen size) on a free display
# and a persistent wineserver for the prefix, runs the program with a time limit
# (PELWICK_TIME_LIMIT seconds, 240 by default: under CTest's own 300, so the
# program is stopped here and cleaned up after), and stops both again.  A
# watchdog outside the wrapper's process tree stops them too when the
# wrapper itself is killed outright.  --winver sets Wine's per-program
# Windows version for the program's file name (win98 gives the 9x platform
# id).  --monitor splits the screen into monitors, each given as xrandr
# --setmonitor takes it (NAME GEOMETRY OUTPUT; a NAME starting with * is the
# primary, and the first should claim the output "screen"), before the
# server starts, which is when Wine reads them, and has Wine take them
# from Xinerama for the run.  --dpi sets the system DPI
# (HKCU\Control Panel\Desktop\LogPixels) for the run and puts the
# prefix's own back after, or at the start of the slot's next run should
# this one be killed.  --unmanaged does the same with Wine's X11 driver option
# Managed=N: with no window manager on the display, hiding or destroying a
# managed window (one that was active, as an installer's wizard is) waits
# two seconds for one to answer.  --compositor has a compositing manager
# (xcompmgr) draw the display, as a desktop's does: a partly transparent
# pixel of a layered window then shows blended with what lies beneath,
# where a bare display shows it as if over black.  PELWICK_RUN_INFO names a file that gets
# the run's prefix and its Xvfb's process id, for the test of this wrapper.
set -u

pool=
slot=
prefix=
winver=
screen=1024x768
monitors=()
dpi=
unmanaged=
compositor=
compositor_pid=
limit=${PELWICK_TIME_LIMIT:-240}
envs=()
while [ $# -gt 0 ]; do
    case "$1" in
    --pool) pool=$2; shift 2 ;;
    --slot) slot=$2; shift 2 ;;
    --prefix) prefix=$2; shift 2 ;;
    --winver) winver=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --monitor) monitors+=("$2"); shift 2 ;;
    --dpi) dpi=$2; shift 2 ;;
    --unmanaged) unmanaged=1; shift ;;
    --compositor) compositor=1; shift ;;
    --env) envs+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) break ;;
    esac
done
[ $# -ge 1 ] || { echo "usage: $0 [options] program.exe [args...]" >&2; exit 2; }
[ -n "$pool" ] || [ -n "$prefix" ] || prefix=${PELWICK_WINEPREFIX:-$PWD/wineprefix}
# Wine takes only an absolute prefix.
[ -n "$pool" ] && pool=$(realpath -m "$pool")
[ -n "$prefix" ] && prefix=$(realpath -m "$prefix")

# 64-bit prefixes, in which 32-bit programs run under WoW64 as on 64-bit
# Windows.
export WINEARCH=win64 WINEDEBUG=-all
# No debugger: a crash ends the program at once instead of waiting in it.
# A run's own --env WINEDLLOVERRIDES=... comes on top of these.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d"
for i in "${!envs[@]}"; do
    case "${envs[$i]}" in
    WINEDLLOVERRIDES=*) envs[$i]="WINEDLLOVERRIDES=$WINEDLLOVERRIDES;${envs[$i]#WINEDLLOVERRIDES=}" ;;
    esac
done
unset WAYLAND_DISPLAY

xvfb_pid=
named_server=
started_server=
# Exists while this wrapper has something to stop.  It names the Xvfb once
# it is started and the prefix before its wineserver is started, so that a
# kill at any moment leaves nothing the watchdog does not know of; the
# watchdog acts only while the file is there.
running=$(mktemp)
cleanup() {
    if [ -n "$started_server" ]; then
        [ -n "$dpi" ] && set_dpi
        [ -n "$unmanaged" ] && set_unmanaged
        [ ${#monitors[@]} -gt 0 ] && set_xinerama
    fi
    if [ -n "$named_server" ]; then
        WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 9>&-
        WINEPREFIX=$prefix timeout 10 wineserver -w >/dev/null 2>&1 9>&-
    fi
    if [ -n "$compositor_pid" ]; then
        kill "$compositor_pid" 2>/dev/null
        wait "$compositor_pid" 2>/dev/null
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -f "${display_file:-}" "$running"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# Started in a subshell that ends at once, so it belongs to no process tree
# of the wrapper's and survives a kill of the whole tree.
start_watchdog() {
    (setsid bash -c '
        while kill -0 "$1" 2>/dev/null; do sleep 1; done
        [ -f "$2" ] || exit 0
        server=$(sed -n "s/^server //p" "$2")
        [ -n "$server" ] && WINEPREFIX=$server wineserver -k
        compositor=$(sed -n "s/^compositor //p" "$2")
        [ -n "$compositor" ] && kill "$compositor"
        xvfb=$(sed -n "s/^xvfb //p" "$2")
        [ -n "$xvfb" ] && kill "$xvfb"
        rm -f "$2"' watchdog "$$" "$running" \
        </dev/null >/dev/null 2>&1 9>&- 8>&- &)
}
start_watchdog

# Xvfb picks a free display itself and writes its number to the descriptor.
# Its process names itself in the run's file before it becomes Xvfb.
display_file=$(mktemp)
(
    echo "xvfb $BASHPID" >>"$running"
    exec Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1
) &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "wine-run: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$display_file" ] || { echo "wine-run: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$display_file")
if [ -n "$compositor" ]; then
    # It names itself in the run's file, for the watchdog, before it starts.
    (
        echo "compositor $BASHPID" >>"$running"
        exec xcompmgr >/dev/null 2>&1
    ) &
    compositor_pid=$!
fi
for monitor in "${monitors[@]}"; do
    # shellcheck disable=SC2086 # the name, geometry and output, as xrandr takes them
    xrandr --setmonitor $monitor >/dev/null 2>&1 || { echo "wine-run: xrandr cannot set the monitor $monitor" >&2; exit 1; }
done

# A prefix is made again when Wine's version or the prefix's kind changes.
wine_version="$(wine --version 2>/dev/null) $WINEARCH"

# Makes a prefix where none is, or where it was made by another Wine.  The
# version is written last, so a prefix whose making was cut short is made
# again.  Its own short-lived server saves the registry before it ends.
make_prefix() {
    [ "$(cat "$1/pelwick-wine-version" 2>/dev/null)" = "$wine_version" ] && return 0
    rm -rf "$1"
    mkdir -p "$1"
    WINEPREFIX=$1 timeout 300 wine wineboot -i </dev/null >/dev/null 2>&1 9>&- 8>&-
    WINEPREFIX=$1 timeout 60 wineserver -w 9>&- 8>&-
    [ -f "$1/system.reg" ] || { echo "wine-run: could not make the prefix $1" >&2; return 1; }
    echo "$wine_version" >"$1/pelwick-wine-version"
}

# A slot's prefix is a copy of the pool's template, which is made once under
# its own lock; the copy lands under its name only when it is whole.  The
# system folders' gigabyte of libraries (64-bit and 32-bit), which Wine only
# reads, is shared by hard links; everything else is the slot's own.
make_slot() {
    [ "$(cat "$1/pelwick-wine-version" 2>/dev/null)" = "$wine_version" ] && return 0
    (
        flock -w 600 8 || { echo "wine-run: the template is locked" >&2; exit 1; }
        make_prefix "$pool/template"
    ) 8>"$pool/template.lock" || return 1
    local system=drive_c/windows/system32 wow=drive_c/windows/syswow64
    rm -rf "$1" "$1.new"
    mkdir -p "$1.new" &&
        tar -C "$pool/template" --exclude="./$system" --exclude="./$wow" -cf - . | tar -C "$1.new" -xf - &&
        cp -al "$pool/template/$system" "$1.new/$system" &&
        cp -al "$pool/template/$wow" "$1.new/$wow" &&
        mv "$1.new" "$1"
}

# Only this wrapper holds its slot's lock: no program it starts inherits the
# descriptor (9>&-), so a server or program left behind cannot keep the next
# wrapper waiting.  A free slot is looked for until the time limit.
if [ -n "$pool" ]; then
    mkdir -p "$pool"
    slots=${PELWICK_WINE_SLOTS:-$(bash "$(dirname "$0")/side-by-side.sh" --slots)}
    [ "$slots" -ge 2 ] 2>/dev/null || slots=2
    deadline=$((SECONDS + limit))
    while :; do
        for candidate in ${slot:-$(seq "$slots")}; do
            exec 9>"$pool/slot-$candidate.lock"
            if flock -n 9; then
                slot=$candidate
                break 2
            fi
            exec 9>&-
        done
        [ $SECONDS -lt $deadline ] || { echo "wine-run: no slot of $pool came free" >&2; exit 1; }
        sleep 0.2
    done
    prefix=$pool/slot-$slot
    make_slot "$prefix" || exit 1
else
    mkdir -p "$prefix"
    exec 9>"$prefix.lock"
    flock -w 60 9 || { echo "wine-run: prefix is locked" >&2; exit 1; }
fi
export WINEPREFIX=$prefix
[ -n "${PELWICK_RUN_INFO:-}" ] && echo "$prefix $xvfb_pid" >"$PELWICK_RUN_INFO"

# The server's output goes nowhere, so it holds no pipe of our caller open.
# A server still up here is a killed wrapper's, since this wrapper holds the
# prefix's lock.  Its watchdog is about to stop it; should it not have done
# so after ten seconds (the machine is loaded, or the watchdog went with the
# wrapper), this wrapper stops it itself.
echo "server $prefix" >>"$running"
named_server=1
for attempt in $(seq 40); do
    wineserver -p </dev/null >/dev/null 2>&1 9>&- && break
    [ "$attempt" -eq 40 ] && { echo "wine-run: wineserver did not start" >&2; exit 1; }
    [ "$attempt" -eq 20 ] && timeout 10 wineserver -k >/dev/null 2>&1 9>&-
    sleep 0.5
done
started_server=1
if [ -z "$pool" ] && [ ! -f "$prefix/system.reg" ]; then
    timeout 300 wine wineboot -i </dev/null >/dev/null 2>&1 9>&-
fi
# Registry values for one run, written with the server up.  Each leaves a
# mark while it is set, so that a slot whose last run set one and was
# killed gets the prefix's own back first.
run_value() { # MARK KEY NAME [TYPE DATA]: set it, or put the prefix's own back
    local mark=$prefix/pelwick-$1-set
    if [ $# -gt 3 ]; then
        touch "$mark"
        timeout 60 wine reg add "$2" /v "$3" /t "$4" /d "$5" /f </dev/null >/dev/null 2>&1 9>&-
    else
        timeout 60 wine reg delete "$2" /v "$3" /f </dev/null >/dev/null 2>&1 9>&-
        rm -f "$mark"
    fi
}
set_dpi() { run_value dpi 'HKCU\Control Panel\Desktop' LogPixels ${1:+REG_DWORD "$1"}; }
set_unmanaged() { run_value unmanaged 'HKCU\Software\Wine\X11 Driver' Managed ${1:+REG_SZ "$1"}; }
# The monitors are Xinerama's: with the X server's RandR library installed,
# 64-bit Wine would ask RandR, which knows the one output only.
set_xinerama() { run_value xinerama 'HKCU\Software\Wine\X11 Driver' UseXRandR ${1:+REG_SZ "$1"}; }
[ -f "$prefix/pelwick-dpi-set" ] && [ -z "$dpi" ] && set_dpi
[ -f "$prefix/pelwick-unmanaged-set" ] && [ -z "$unmanaged" ] && set_unmanaged
[ -f "$prefix/pelwick-xinerama-set" ] && [ ${#monitors[@]} -eq 0 ] && set_xinerama
[ -n "$dpi" ] && set_dpi "$dpi"
[ -n "$unmanaged" ] && set_unmanaged N
[ ${#monitors[@]} -gt 0 ] && set_xinerama N
if [ -n "$winver" ]; then
    timeout 60 wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$(basename "$1")" \
        /v Version /d "$winver" /f </dev/null >/dev/null 2>&1 9>&-
fi

timeout --kill-after=10 "$limit" env "${envs[@]}" wine "$@" </dev/null 9>&-
status=$?
[ $status -eq 124 ] && echo "wine-run: $(basename "$1") ran past ${limit}s and was stopped" >&2
exit $status
