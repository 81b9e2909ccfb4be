#!/usr/bin/env bash
# Runs one Windows program under Wine on a private virtual display.
#
#   wine-run.sh [--prefix DIR] [--winver VERSION] [--env NAME=VALUE]... program.exe [args...]
#
# Starts Xvfb (1024x768x24) on a free display and a persistent wineserver for
# the prefix, runs the program with a time limit, and stops both again.  The
# prefix is made on first use.  --winver sets Wine's per-program Windows
# version for the program's file name (win98 gives the 9x platform id).
set -u

prefix=${PELWICK_WINEPREFIX:-$PWD/wineprefix}
winver=
limit=${PELWICK_TIME_LIMIT:-600}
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
cleanup() {
    [ -n "$started_server" ] && wineserver -k >/dev/null 2>&1
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -f "${display_file:-}"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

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

mkdir -p "$prefix"
exec 9>"$prefix.lock"
flock -w 300 9 || { echo "wine-run: prefix is locked" >&2; exit 1; }

# The server's output goes nowhere, so it holds no pipe of our caller open.
if ! wineserver -p </dev/null >/dev/null 2>&1; then
    echo "wine-run: wineserver did not start" >&2
    exit 1
fi
started_server=1
if [ ! -f "$prefix/system.reg" ]; then
    timeout 300 wine wineboot -i </dev/null >/dev/null 2>&1
    timeout 60 wineserver -w
fi
if [ -n "$winver" ]; then
    timeout 60 wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$(basename "$1")" \
        /v Version /d "$winver" /f </dev/null >/dev/null 2>&1
fi

timeout --kill-after=10 "$limit" env "${envs[@]}" wine "$@" </dev/null
status=$?
[ $status -eq 124 ] && echo "wine-run: $(basename "$1") ran past ${limit}s and was stopped" >&2
exit $status
