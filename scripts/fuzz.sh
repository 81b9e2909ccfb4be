#!/usr/bin/env bash
# Fuzzes the picture checks with libFuzzer for a set time, seeded with the
# picture fixtures and the kept regression cases (tests/fuzz/regressions).
# A finding fails the run and is left in BUILD_DIR/fuzz/findings: keep it
# as a regression case.  The corpus grows from run to run in
# BUILD_DIR/fuzz/corpus, or in the folder --corpus names.  With --coverage,
# the lines of the checks that the run's corpus reaches are reported after.
#
#   fuzz.sh BUILD_DIR SECONDS [--coverage] [--corpus DIR]
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2
fuzz=$build/fuzz
coverage=
corpus=$fuzz/corpus
while [ $# -gt 0 ]; do
    case "$1" in
    --coverage) coverage=1; shift ;;
    --corpus) corpus=$2; shift 2 ;;
    *) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
mkdir -p "$corpus" "$fuzz/findings"
# The large photographs slow every run and reach nothing the small ones do
# not.
seeds=$(mktemp -d "$fuzz/seeds.XXXXXX")
trap 'rm -rf "$seeds"' EXIT
find "$build/bin/pictures" -type f \( -name '*.png' -o -name '*.jpg' -o -name '*.gif' -o -name '*.bmp' \) \
    ! -name 'photo-800x600.*' -exec cp {} "$seeds/" \;
cp "$source"/tests/fuzz/regressions/* "$seeds/"

echo "fuzzing the picture checks for $seconds s"
"$fuzz/format_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$fuzz/findings/" "$corpus" "$seeds" 2>"$seeds/fuzz.log" || {
    tail -n 40 "$seeds/fuzz.log"
    echo "a finding is in $fuzz/findings: keep it in tests/fuzz/regressions"
    exit 1
}
grep -E '^(Done |stat::number_of_executed_units|stat::peak_rss_mb)' "$seeds/fuzz.log" || true
echo "corpus: $(ls "$corpus" | wc -l) inputs"

if [ -n "$coverage" ]; then
    tool() { command -v "$1" || ls /usr/bin/"$1"-* 2>/dev/null | sort -V | tail -n1; }
    profdata=$(tool llvm-profdata)
    cov=$(tool llvm-cov)
    LLVM_PROFILE_FILE="$seeds/coverage.profraw" "$fuzz/format_fuzz_coverage" -runs=0 "$corpus" "$seeds" \
        2>/dev/null
    "$profdata" merge -o "$seeds/coverage.profdata" "$seeds/coverage.profraw"
    "$cov" report "$fuzz/format_fuzz_coverage" -instr-profile="$seeds/coverage.profdata" \
        "$source/src/picture/format.cpp"
fi
