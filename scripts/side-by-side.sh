#!/usr/bin/env bash
# How many tests make test runs at once, and how many slots the Wine pool
# has: four tests a processor, as they wait far more than they compute
# (Wine's start, the installers' own pace, the watcher), at least six and
# at most 16 (with more Wine sessions at once than that, a first run on a
# large machine now and then saw a program fail to start, or end at once);
# and two slots more than that, for the tests that run programs side by
# side themselves.  Every reader of the numbers reads them here.
#
#   side-by-side.sh                 the tests at once
#   side-by-side.sh --slots [TESTS] the pool's slots, for that many tests
#                                   at once or for this machine's number
set -euo pipefail
processors=$(nproc 2>/dev/null || echo 2)
tests=$((4 * processors))
[ $tests -ge 6 ] || tests=6
[ $tests -le 16 ] || tests=16
if [ "${1:-}" = --slots ]; then
    echo $((${2:-$tests} + 2))
else
    echo $tests
fi
