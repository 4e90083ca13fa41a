# The two commands: `make play` starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)

.PHONY: deps build build-asan play test bench clean format

deps:
	./scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

play: build
	./build/default/app/heaphunt $(ARGS)

test: build build-asan
	ctest --preset default -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	./scripts/run-bench build/default

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
