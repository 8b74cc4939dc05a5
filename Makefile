# The two commands of a fresh machine: `make run` and `make test`.
PRESETS := default asan
BINARY := build/default/bin/quorvalent

.PHONY: run test setup build bench fuzz format clean

setup:
	@sh tools/setup.sh

build: setup
	cmake --preset default
	cmake --build --preset default

run: build
	@if [ -x $(BINARY) ]; then exec $(BINARY); \
	else echo "make run: everything is built, but the program quorvalent is not there yet"; fi

test: setup
	@set -e; for p in $(PRESETS); do \
		echo "== preset $$p"; \
		cmake --preset $$p; \
		cmake --build --preset $$p; \
		ctest --preset $$p --output-on-failure; \
	done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
