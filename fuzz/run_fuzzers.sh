#!/bin/sh
# Runs every fuzz target of a fuzz build for a bounded time, each with its corpus: the
# checked-in seeds and kept regressions are read, what the run finds is added to a corpus in
# the build tree, and a failing input (a crash, a broken rule, a leak, or an input that takes
# more than 30 s) is saved there too. Ends with a failure status when any target failed.
# Usage: run_fuzzers.sh BUILD_DIR SECONDS
set -u
build=$1
seconds=$2
source_dir=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=fuzz/fuzzer_options.sh
. "$source_dir/fuzzer_options.sh"

failed=""
found=0
for fuzzer in "$build"/bin/*_fuzzer; do
    [ -x "$fuzzer" ] || continue
    found=1
    name=$(basename "$fuzzer" _fuzzer)
    corpus="$build/fuzz-corpus/$name"
    artifacts="$build/fuzz-artifacts/$name"
    mkdir -p "$corpus" "$artifacts"
    set -- "$corpus"
    for dir in "$source_dir/corpus/$name" "$source_dir/regressions/$name"; do
        [ -d "$dir" ] && set -- "$@" "$dir"
    done
    echo "== fuzz $name for $seconds s"
    # shellcheck disable=SC2086 # the options are words of their own
    if ! "$fuzzer" $FUZZER_OPTIONS -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$@"; then
        failed="$failed $name"
        echo "fuzz $name failed: the input is in $artifacts/;" \
            "keep it as fuzz/regressions/$name/<what it shows> once it is fixed" >&2
    fi
done

if [ "$found" -eq 0 ]; then
    echo "fuzz: no fuzz targets in $build/bin" >&2
    exit 1
fi
if [ -n "$failed" ]; then
    echo "fuzz: failed:$failed" >&2
    exit 1
fi
echo "fuzz: every target ran $seconds s without a failure"
