#!/usr/bin/env bash
# Runs one Windows program under Wine on a private virtual display.
#
#   wine-run.sh [--prefix DIR] [--winver VERSION] [--env NAME=VALUE]... program.exe [args...]
#
# Starts Xvfb (1024x768x24) on a free display and a persistent wineserver for
# the prefix, runs the program with a time limit (PELWICK_TIME_LIMIT seconds,
# 240 by default: under CTest's own 300, so the program is stopped here and
# cleaned up after), and stops both again.  A watchdog outside the wrapper's
# process tree stops them too when the wrapper itself is killed outright.
# The prefix is made on first use.  --winver sets Wine's per-program Windows
# version for the program's file name (win98 gives the 9x platform id).
set -u

prefix=${PELWICK_WINEPREFIX:-$PWD/wineprefix}
winver=
limit=${PELWICK_TIME_LIMIT:-240}
envs=()
while [ $# -gt 0 ]; do
    case "$1" in
    --prefix) prefix=$2; shift 2 ;;
    --winver) winver=$2; shift 2 ;;
    --env) envs+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) break ;;
    esac
done
[ $# -ge 1 ] || { echo "usage: $0 [options] program.exe [args...]" >&2; exit 2; }

export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
# No debugger: a crash ends the program at once instead of waiting in it.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d"
unset WAYLAND_DISPLAY

xvfb_pid=
started_server=
# Exists while this wrapper has something to stop, and says "server" once
# the wineserver is up; the watchdog acts only while it is there.
running=$(mktemp)
cleanup() {
    [ -n "$started_server" ] && wineserver -k >/dev/null 2>&1 9>&-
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
        grep -q server "$2" && WINEPREFIX=$3 wineserver -k
        kill "$4"
        rm -f "$2"' watchdog "$$" "$running" "$prefix" "$xvfb_pid" \
        </dev/null >/dev/null 2>&1 9>&- &)
}

# Xvfb picks a free display itself and writes its number to the descriptor.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "wine-run: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$display_file" ] || { echo "wine-run: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$display_file")
start_watchdog

# Only this wrapper holds the prefix's lock: no program it starts inherits
# the descriptor (9>&-), so a server or program left behind cannot keep the
# next wrapper waiting.
mkdir -p "$prefix"
exec 9>"$prefix.lock"
flock -w 60 9 || { echo "wine-run: prefix is locked" >&2; exit 1; }

# The server's output goes nowhere, so it holds no pipe of our caller open.
# A server still up here is a killed wrapper's, which its watchdog is about
# to stop: wait for it a little.
for attempt in $(seq 20); do
    wineserver -p </dev/null >/dev/null 2>&1 9>&- && break
    [ "$attempt" -eq 20 ] && { echo "wine-run: wineserver did not start" >&2; exit 1; }
    sleep 0.5
done
started_server=1
echo server >"$running"
if [ ! -f "$prefix/system.reg" ]; then
    timeout 300 wine wineboot -i </dev/null >/dev/null 2>&1 9>&-
    timeout 60 wineserver -w 9>&-
fi
if [ -n "$winver" ]; then
    timeout 60 wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$(basename "$1")" \
        /v Version /d "$winver" /f </dev/null >/dev/null 2>&1 9>&-
fi

timeout --kill-after=10 "$limit" env "${envs[@]}" wine "$@" </dev/null 9>&-
status=$?
[ $status -eq 124 ] && echo "wine-run: $(basename "$1") ran past ${limit}s and was stopped" >&2
exit $status
