# The two commands of a fresh machine: `make run` and `make test`.
# The clang preset keeps the tree warning-free under both compilers; the fuzz preset builds
# only the fuzz targets, and its ctest runs each for a few seconds.
PRESETS := default asan clang fuzz
FUZZ_SECONDS ?= 60
BINARY := build/default/bin/quorvalent

.PHONY: run test setup build bench fuzz format references startup-functions clean

setup:
	@sh tools/setup.sh

build: setup
	cmake --preset default
	cmake --build --preset default

run: build
	@exec $(BINARY)

test: setup
	@set -e; for p in $(PRESETS); do \
		echo "== preset $$p"; \
		cmake --preset $$p; \
		cmake --build --preset $$p; \
		ctest --preset $$p --output-on-failure; \
	done

# Builds the optimised tree and prints every benchmark in one table; BENCH_ARGS go to
# Google Benchmark (--benchmark_filter=Parse, say).
bench: setup
	cmake --preset default
	cmake --build --preset default
	build/default/bin/qv_bench $(BENCH_ARGS)

# Runs every fuzz target for FUZZ_SECONDS with its corpus; new inputs stay under build/fuzz.
fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz
	@sh fuzz/run_fuzzers.sh build/fuzz $(FUZZ_SECONDS)

# Rewrites every reference frame under tests/references from what the default build draws,
# for an intended change of the look: the tests that compare frames write them instead.
references: setup
	cmake --preset default
	cmake --build --preset default
	QV_WRITE_REFERENCES=1 ctest --preset default
	@git status --short tests/references

# Writes app/startup_functions.txt again from the default build: the functions a start of
# the program runs, which its link lays side by side. After a change to the start-up path,
# run it and commit the list with the change.
startup-functions: setup
	cmake --preset default
	cmake --build --preset default
	sh tools/startup-functions.sh build/default

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
