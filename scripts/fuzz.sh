#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a set time, all at once.
#   scripts/fuzz.sh BUILD_DIR SECONDS
# Each target starts from its seed corpus - the shipped level and catalogue files, or
# the small examples in fuzz/seeds/<target> - and keeps what it finds in
# BUILD_DIR/corpus/<target>. A crash stops that target with the input saved as
# BUILD_DIR/crashes/<target>-crash-...; the script then fails and names it.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
seconds=${2:-60}
mkdir -p "$build/crashes" "$build/logs"

seeds_of() {
    case "$1" in
        LevelTemplate) echo "assets/levels" ;;
        Catalogue) echo "assets/catalogues" ;;
        *) echo "fuzz/seeds/$1" ;;
    esac
}

pids=()
names=()
for bin in "$build"/fuzz_*; do
    [ -x "$bin" ] || continue
    name=${bin##*/fuzz_}
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
        -artifact_prefix="$build/crashes/$name-" -print_final_stats=1 \
        "$corpus" "$(seeds_of "$name")" >"$build/logs/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
done
if [ ${#pids[@]} -eq 0 ]; then
    echo "fuzz: no fuzz targets in $build" >&2
    exit 1
fi

failed=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/${names[$i]}.log" | grep -o '[0-9]*$')
        echo "fuzz: ${names[$i]}: ${runs:-?} inputs in ${seconds} s, no fault"
    else
        failed=1
        echo "fuzz: ${names[$i]} FAILED; see $build/logs/${names[$i]}.log" >&2
        ls "$build/crashes/${names[$i]}-"* 2>/dev/null | sed 's/^/fuzz:   input: /' >&2
        grep -m1 -A12 'ERROR:\|runtime error' "$build/logs/${names[$i]}.log" >&2
    fi
done
exit $failed
