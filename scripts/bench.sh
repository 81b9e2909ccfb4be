#!/usr/bin/env bash
# make bench's first half: the benchmark of each DLL, the 32-bit one and the
# 64-bit one, from the same program built for each width and run side by
# side, each in a slot of its own, so that the machine's drift falls on both
# alike.  Their lines are printed in pairs, then what each element's pass
# costs in the 64-bit DLL over the 32-bit one (the ratio), from runs of the
# passes alone, and last the billboard's repaint at 144 DPI against 96,
# from runs at 144 DPI on a screen as much larger.
#
#   bench.sh BUILD_DIR
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$build/bin"
# both NAME [ARGUMENTS...]: the two programs side by side, their output in
# $out/NAME-32 and $out/NAME-64; fails when either does.
# The wrapper's own options, for runs that set some.
wine_options=()
both() {
    local name=$1 failed=0 first second
    shift
    "$scripts/wine-run.sh" --pool "$build/wine" "${wine_options[@]}" bench.exe "$@" >"$out/$name-32" 2>&1 &
    first=$!
    "$scripts/wine-run.sh" --pool "$build/wine" "${wine_options[@]}" x64/bench.exe "$@" >"$out/$name-64" 2>&1 &
    second=$!
    wait $first || failed=1
    wait $second || failed=1
    return $failed
}
failed=0
both all || failed=1
tr -d '\r' <"$out/all-32" >"$out/32-bit"
tr -d '\r' <"$out/all-64" >"$out/64-bit"
[ $failed -eq 0 ] || { cat "$out/32-bit" "$out/64-bit"; echo "bench: a benchmark failed" >&2; exit 1; }
paste -d '\n' <(sed 's/^/32-bit  /' "$out/32-bit") <(sed 's/^/64-bit  /' "$out/64-bit")

# The passes alone, the two programs side by side three times over: each
# pass's figure is its best.
for round in 1 2 3; do
    both "passes-$round" --passes || { echo "bench: a run of the passes failed" >&2; exit 1; }
done
best() { cat "$out"/passes-*-"$2" | tr -d '\r' | sed -n "s/^pass $1: //p" | sort -n | head -n1; }
echo "each element's pass, 32-bit DLL and 64-bit DLL side by side, the best of 3 runs of 15 each:"
for pass in "progress bar pass" "status text change" "billboard repaint" "bar pass, PNG tiles"; do
    awk -v pass="$pass" -v narrow="$(best "$pass" 32)" -v wide="$(best "$pass" 64)" \
        'BEGIN { printf "  %-26s %9.1f us   %9.1f us   ratio %5.2f\n", pass, narrow, wide, wide / narrow }'
done

wine_options=(--dpi 144 --screen 1536x1152)
both at-dpi --at-dpi || { echo "bench: a run at 144 DPI failed" >&2; exit 1; }
paste -d '\n' <(tr -d '\r' <"$out/at-dpi-32" | sed 's/^/32-bit  /') <(tr -d '\r' <"$out/at-dpi-64" | sed 's/^/64-bit  /')
