#!/bin/sh
# Runs one fuzz target the same way every time: a fresh working corpus, the fixed seed 1,
# the checked-in seed corpus read first, for a few seconds. An input that takes more than 30 s
# counts as a hang. Used by ctest.
# Usage: short_run.sh FUZZER WORK_DIR SECONDS [SEED_DIR...]
set -eu
# shellcheck source=fuzz/fuzzer_options.sh
. "$(dirname "$0")/fuzzer_options.sh"
fuzzer=$1
work=$2
seconds=$3
shift 3
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
for dir in "$@"; do
    [ -d "$dir" ] && set -- "$@" "$dir"
    shift
done
# shellcheck disable=SC2086 # the options are words of their own
exec "$fuzzer" $FUZZER_OPTIONS -seed=1 -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "$@"
