#!/bin/sh
# Runs every fuzzer of a build for a fixed time, each from a copy of its seed
# corpus (fuzz/corpus/<name>, left as it is), and prints how many inputs each
# one ran. Fails when any fuzzer reports a fault.
#   sh tools/fuzz.sh BUILD_DIR SECONDS
# A fault's input is kept as BUILD_DIR/fuzz/artifacts/<name>-crash-...; replay
# it with BUILD_DIR/fuzz/<name> FILE.
set -eu

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR SECONDS" >&2
    exit 2
fi
build=$1
seconds=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
artifacts="$build/fuzz/artifacts"
mkdir -p "$artifacts"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# Leaks in the core are faults too.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

found=0
failed=""
summary=""
for fuzzer in "$build"/fuzz/fuzz_*; do
    if [ ! -f "$fuzzer" ] || [ ! -x "$fuzzer" ]; then continue; fi
    name=$(basename "$fuzzer")
    found=$((found + 1))
    corpus="$work/$name"
    mkdir -p "$corpus"
    if [ -d "$source_dir/fuzz/corpus/$name" ]; then
        cp "$source_dir/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true
    fi
    log="$work/$name.log"
    echo "== $name: $seconds s"
    # -timeout: the slowest search takes a fraction of a second; far longer is a hang.
    status=0
    "$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$name-" "$corpus" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    grep -E '^(INFO: seed corpus|Done [0-9]+ runs)' "$log" || true
    if [ "$status" -ne 0 ]; then
        echo "!! $name failed (exit $status):"
        # The report: libFuzzer's, the sanitizer's or the target's own message.
        grep -v -E '^(INFO:|#[0-9]+)' "$log"
        failed="$failed $name"
        summary="$summary$name: FAILED after ${runs:-?} runs
"
    else
        summary="$summary$name: ${runs:-?} runs in $seconds s
"
    fi
done

if [ "$found" -eq 0 ]; then
    echo "no fuzzers in $build/fuzz (configure with the fuzz preset)" >&2
    exit 1
fi
echo "== executions"
printf '%s' "$summary"
if [ -n "$failed" ]; then
    echo "failed:$failed (inputs in $artifacts)" >&2
    exit 1
fi
