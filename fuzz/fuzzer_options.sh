# shellcheck shell=sh disable=SC2034 # read by the scripts that source this file
# fuzzer_options.sh: the libFuzzer options every run of a fuzz target shares, sourced by
# run_fuzzers.sh and short_run.sh.
#
# -reload=0: a run alone has no other process putting inputs into its corpus folder, and
# rereading it, as libFuzzer does each second once the folder has changed, runs again every
# input that the corpus left out as adding nothing: in a grown corpus a third of its files,
# again after each new input found.
#
# -entropic_scale_per_exec_time=1: the inputs of the program fuzzer differ in cost by a
# hundred times (filling the list and emptying it again, a box for every item, against a
# click or two), and libFuzzer picks an input to mutate by what rare coverage it holds alone.
# Scaled by its time, a cheap input that holds the same is picked before an expensive one:
# in 180 s on a grown corpus this ran 1.7 times the inputs and reached more features.
FUZZER_OPTIONS="-reload=0 -entropic_scale_per_exec_time=1"
