#!/usr/bin/env bash
# The wrapper that runs every Windows test program: a program that hangs is
# stopped by the wrapper's own limit, a wrapper killed outright is cleaned
# up after by its watchdog, and in both cases the next program runs
# normally and nothing the wrapper started is left.
set -uo pipefail
source_dir=$1
build_dir=$2
run=("$source_dir/scripts/wine-run.sh" --prefix "$build_dir/wineprefix")
hang=$build_dir/bin/hang.exe
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The processes a wrapper run leaves: the program, an Xvfb, the prefix's
# server.  (No other Xvfb of ours runs while the tests run one at a time.)
leftovers() {
    local pid
    pgrep -x hang.exe
    pgrep -f "^Xvfb -displayfd"
    WINEPREFIX=$build_dir/wineprefix timeout 5 wineserver -k0 2>/dev/null && echo "a wineserver"
}

next_runs_normally() {
    local started=$SECONDS
    if ! timeout 90 "${run[@]}" cmd /c exit 0; then
        fail "$1: the next program did not run"
    elif [ $((SECONDS - started)) -gt 60 ]; then
        fail "$1: the next program waited $((SECONDS - started)) s"
    fi
}

# Stopped by the wrapper's own limit.
started=$SECONDS
PELWICK_TIME_LIMIT=5 "${run[@]}" "$hang" 2>"$build_dir/rig-stderr.txt"
status=$?
[ $status -eq 124 ] || fail "a hanging program ended with $status, not the limit's 124"
grep -q "ran past 5s and was stopped" "$build_dir/rig-stderr.txt" || fail "the wrapper did not say it stopped it"
[ $((SECONDS - started)) -lt 60 ] || fail "stopping took $((SECONDS - started)) s"
next_runs_normally "after the limit"

# The wrapper killed outright, as CTest kills a test past its timeout: the
# process and its descendants, found by parent, with SIGKILL.
kill_tree() {
    local child
    kill -STOP "$1" 2>/dev/null
    for child in $(pgrep -P "$1"); do kill_tree "$child"; done
    kill -KILL "$1" 2>/dev/null
}
PELWICK_TIME_LIMIT=200 "${run[@]}" "$hang" &
wrapper=$!
for _ in $(seq 300); do pgrep -x hang.exe >/dev/null && break; sleep 0.1; done
pgrep -x hang.exe >/dev/null || fail "the hanging program never started"
kill_tree "$wrapper"
wait "$wrapper" 2>/dev/null
next_runs_normally "after a kill"
sleep 2
left=$(leftovers)
[ -z "$left" ] || fail "left running: $left"

[ $failures -eq 0 ] && echo "the wrapper stops what hangs and cleans up after a kill"
exit $failures
