#!/usr/bin/env bash
# The example installers' runs, as scripts/example-runs.txt lists them, one
# a line: the kit, the run's name and its options, with the comments and
# blank lines left out.  Every reader of the list reads it here.
#
#   example-runs.sh                the runs
#   example-runs.sh KIND RUN       that run's options; fails for a run the
#                                  list does not name
set -euo pipefail
list=$(dirname "$0")/example-runs.txt
if [ $# -eq 0 ]; then
    grep -v -E '^[[:space:]]*(#|$)' "$list"
    exit 0
fi
awk -v kind="$1" -v run="$2" '!/^[[:space:]]*(#|$)/ && $1 == kind && $2 == run { $1 = $2 = ""; sub(/^ +/, ""); print; found = 1 }
    END { exit !found }' "$list"
