#!/usr/bin/env bash
# Fuzzes with libFuzzer for a set time: the picture checks (format), seeded
# with the picture fixtures and the kept regression cases
# (tests/fuzz/regressions), or with --target scale_name the names of the
# pictures made for a scale, seeded with a few such names.  A finding fails
# the run and is left in BUILD_DIR/fuzz/findings: keep it as a regression
# case.  The corpus grows from run to run in BUILD_DIR/fuzz/corpus (or
# corpus-scale-name), or in the folder --corpus names.  With --coverage,
# the lines of the target's source that the run's corpus reaches are
# reported after.
#
#   fuzz.sh BUILD_DIR SECONDS [--target format|scale_name] [--coverage] [--corpus DIR]
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2
fuzz=$build/fuzz
coverage=
target=format
corpus=
while [ $# -gt 0 ]; do
    case "$1" in
    --coverage) coverage=1; shift ;;
    --corpus) corpus=$2; shift 2 ;;
    --target) target=$2; shift 2 ;;
    *) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
case $target in
format) corpus=${corpus:-$fuzz/corpus} what="the picture checks" ;;
scale_name) corpus=${corpus:-$fuzz/corpus-scale-name} what="the names of the pictures made for a scale" ;;
*) echo "fuzz.sh: format or scale_name" >&2; exit 2 ;;
esac
mkdir -p "$corpus" "$fuzz/findings"
# The large photographs slow every run and reach nothing the small ones do
# not.
seeds=$(mktemp -d "$fuzz/seeds.XXXXXX")
trap 'rm -rf "$seeds"' EXIT
if [ "$target" = format ]; then
    find "$build/bin/pictures" -type f \( -name '*.png' -o -name '*.jpg' -o -name '*.gif' -o -name '*.bmp' \) \
        ! -name 'photo-800x600.*' -exec cp {} "$seeds/" \;
    cp "$source"/tests/fuzz/regressions/* "$seeds/"
else
    # A name, its stem and its extension, as the target reads them: the
    # stem from unit 17, and three units of it.
    seed() { printf "\\x$(printf %02x "$1")\\x$(printf %02x "$2")"; printf '%s' "$3" | iconv -f UTF-8 -t UTF-16LE; }
    seed 17 3 "pic.scale-150.pngpicpng" >"$seeds/taken"
    seed 17 3 "PIC.SCALE-200.PNGpicpng" >"$seeds/cased"
    seed 17 3 "pic.scale-15x.pngpicpng" >"$seeds/refused"
fi

echo "fuzzing $what for $seconds s"
"$fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1 \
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
    LLVM_PROFILE_FILE="$seeds/coverage.profraw" "$fuzz/${target}_fuzz_coverage" -runs=0 "$corpus" "$seeds" \
        2>/dev/null
    "$profdata" merge -o "$seeds/coverage.profdata" "$seeds/coverage.profraw"
    "$cov" report "$fuzz/${target}_fuzz_coverage" -instr-profile="$seeds/coverage.profdata" \
        "$source/src/picture/$target.cpp"
fi
