#!/usr/bin/env bash
# The wrapper that runs every Windows test program, two slots at once: a
# program that hangs is stopped by the wrapper's own limit, a wrapper killed
# outright is cleaned up after by its watchdog, the other slot's run goes on
# untouched, and the next program in the same slot runs normally.  Nothing a
# wrapper started is left.
set -uo pipefail
source_dir=$1
build_dir=$2
# A pool of two slots of the test's own, so that no other test takes a slot
# the moment a run here lets it go and what is left is this test's alone.
# Its slots are copied from the suite's template.
pool=$build_dir/wine-rig
mkdir -p "$pool"
ln -sfn ../wine/template "$pool/template"
ln -sf ../wine/template.lock "$pool/template.lock"
export PELWICK_WINE_SLOTS=2
run=("$source_dir/scripts/wine-run.sh" --pool "$pool")
hang=$build_dir/bin/hang.exe
work=$(mktemp -d "$build_dir/rig.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A run's info file holds its prefix and its Xvfb's process id; the hanging
# program carries the run's name and this test's work folder as its
# arguments.  The wrapper's and timeout's command lines end the same way, so
# only a process whose own name is the program counts: it is up once Wine
# runs it.
prefix_of() { cut -d' ' -f1 "$work/$1.info" 2>/dev/null; }
xvfb_of() { cut -d' ' -f2 "$work/$1.info" 2>/dev/null; }
hanging() { pgrep -f "^[^ ]*hang\.exe $1 ${work##*/}\$" >/dev/null; }
start_hang() { # name limit: it ends by the limit, or once $work/name.stop is there
    HANG_UNTIL=$work/$1.stop PELWICK_RUN_INFO=$work/$1.info PELWICK_TIME_LIMIT=$2 \
        "${run[@]}" "$hang" "$1" "${work##*/}" 2>"$work/$1.stderr" &
}
wait_hanging() {
    for _ in $(seq 600); do hanging "$1" && return 0; sleep 0.1; done
    fail "$1: the hanging program never started"
    return 1
}

# What a run leaves: its program, its Xvfb, its prefix's server.  A server
# told to stop may take a moment to go, so it is given five seconds.
still_running() {
    local xvfb
    xvfb=$(xvfb_of "$1")
    hanging "$1" && echo "$1's program"
    [ -n "$xvfb" ] && kill -0 "$xvfb" 2>/dev/null && echo "$1's Xvfb"
    WINEPREFIX=$(prefix_of "$1") timeout 5 wineserver -k0 2>/dev/null && echo "$1's wineserver"
}
leftovers() {
    local left
    for _ in $(seq 10); do
        left=$(still_running "$1")
        [ -z "$left" ] && return 0
        sleep 0.5
    done
    echo "$left"
}

next_runs_normally() { # what slot
    local started=$SECONDS
    if ! timeout 90 "${run[@]}" --slot "$2" cmd /c exit 0; then
        fail "$1: the next program in slot $2 did not run"
    elif [ $((SECONDS - started)) -gt 60 ]; then
        fail "$1: the next program in slot $2 waited $((SECONDS - started)) s"
    fi
}

slot_of() { basename "$(prefix_of "$1")" | sed 's/^slot-//'; }

# Two hanging programs at once, each stopped by its own wrapper's limit.
started=$SECONDS
start_hang first 8
first=$!
start_hang second 8
second=$!
wait "$first"
first_status=$?
wait "$second"
second_status=$?
for name in first second; do
    status_name=${name}_status
    [ "${!status_name}" -eq 124 ] || fail "$name: a hanging program ended with ${!status_name}, not the limit's 124"
    grep -q "ran past 8s and was stopped" "$work/$name.stderr" || fail "$name: the wrapper did not say it stopped it"
done
[ "$(prefix_of first)" != "$(prefix_of second)" ] || fail "two runs at once shared the slot $(prefix_of first)"
[ $((SECONDS - started)) -lt 60 ] || fail "stopping two took $((SECONDS - started)) s"
for name in first second; do
    left=$(leftovers "$name")
    [ -z "$left" ] || fail "left running after the limit: $left"
    next_runs_normally "after the limit" "$(slot_of "$name")"
done

# One wrapper killed outright, as CTest kills a test past its timeout: the
# process and its descendants, found by parent, with SIGKILL.  The other
# slot's run goes on through the kill and the slot's next runs, and its
# program ends when told to.
kill_tree() {
    local child
    kill -STOP "$1" 2>/dev/null
    for child in $(pgrep -P "$1"); do kill_tree "$child"; done
    kill -KILL "$1" 2>/dev/null
}
start_hang killed 200
killed=$!
start_hang survivor 200
survivor=$!
wait_hanging killed && wait_hanging survivor
kill_tree "$killed"
wait "$killed" 2>/dev/null
next_runs_normally "after a kill" "$(slot_of killed)"
hanging survivor || fail "the other slot's program ended when its neighbour was killed"
left=$(leftovers killed)
[ -z "$left" ] || fail "left running after a kill: $left"

# A server left in a slot by a run whose watchdog went with it, while the
# other slot's run goes on: the slot's next run stops it, runs, and leaves
# nothing.
leftover_prefix=$(prefix_of killed)
WINEPREFIX=$leftover_prefix wineserver -p </dev/null >/dev/null 2>&1
next_runs_normally "after a server was left behind" "$(slot_of killed)"
WINEPREFIX=$leftover_prefix timeout 5 wineserver -k0 2>/dev/null && fail "left running: the server left behind"
hanging survivor || fail "the other slot's program ended while its neighbour's slot ran again"
touch "$work/survivor.stop"
wait "$survivor"
survivor_status=$?
[ $survivor_status -eq 0 ] || fail "the other slot's program, told to end, ended with $survivor_status"
left=$(leftovers survivor)
[ -z "$left" ] || fail "left running after its end: $left"

[ $failures -eq 0 ] && echo "the wrapper stops what hangs and cleans up after a kill, in two slots at once"
exit $failures
