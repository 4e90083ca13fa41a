# The two commands: `make play` starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

# `make fuzz` runs every fuzz harness for FUZZ_SECONDS (FUZZ_WORKERS processes each).
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= 1

.PHONY: deps build build-asan play test bench fuzz install package clean format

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

# The game, its content, desktop entry and icons under PREFIX (inside DESTDIR when given).
install: build
	DESTDIR="$(DESTDIR)" cmake --install build/default --prefix "$(PREFIX)"

# The Debian package build/default/heaphunt_<version>_<arch>.deb.
package: build
	cd build/default && cpack

fuzz:
	./scripts/install-deps --fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	./scripts/run-fuzz build/fuzz $(FUZZ_SECONDS) $(FUZZ_WORKERS)

bench: build
	./scripts/run-bench build/default

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
