# The two commands a new user needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD ?= build
ARGS ?=
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local

.PHONY: deps build run install package test test-fast test-asan test-fuzz fuzz fuzz-build bench bench-startup autoplay-asan check format format-check tidy clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/meadow $(ARGS)

# The game, its content, desktop entry, icon, metainfo and man page under PREFIX (DESTDIR for staging).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package in $(BUILD), its library dependencies read off the program by dpkg-shlibdeps.
package: build
	cd $(BUILD) && cpack -G DEB

# Every test, then again under AddressSanitizer and UndefinedBehaviorSanitizer, then each reader harness
# for 10 s; the code stays formatted.
test: format-check test-fast test-asan test-fuzz

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMEADOW_SANITIZE=ON -DMEADOW_BENCH=OFF > /dev/null
	@cmake --build build-asan -j $(JOBS) --target meadow_tests meadow
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The reader harnesses of fuzz/, built with clang's libFuzzer and both sanitizers.
fuzz-build: deps
	@cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 > /dev/null
	@cmake --build build-fuzz -j $(JOBS)

# Each harness for FUZZ_SECONDS (FUZZ=csv for one); a crash, a leak or an input over 1 s fails.
fuzz: fuzz-build
	scripts/fuzz $(FUZZ_SECONDS) $(FUZZ)

test-fuzz: fuzz-build
	scripts/fuzz 10

bench: deps
	@cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release > /dev/null
	@cmake --build build-release -j $(JOBS) --target meadow_bench
	build-release/meadow_bench $(ARGS)

# Start-up and rest beside a bare SDL2 window, on an Xvfb of its own (N runs each, REST seconds; see the script).
bench-startup: build
	scripts/bench-startup $(BUILD)

# The bot plays the whole game LOOPS times on one fresh user folder under AddressSanitizer and
# UndefinedBehaviorSanitizer; each loop prints its peak memory (VmHWM). Long: not part of `make test`.
LOOPS ?= 50
autoplay-asan: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMEADOW_SANITIZE=ON -DMEADOW_BENCH=OFF > /dev/null
	@cmake --build build-asan -j $(JOBS) --target meadow
	@dir=$$(mktemp -d) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		build-asan/meadow --headless --autoplay --loops $(LOOPS) --user-dir "$$dir"; \
		status=$$?; rm -rf "$$dir"; exit $$status

# Loads every file in content/ and prints each error.
check: build
	$(BUILD)/meadow --check

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

tidy: build
	@git ls-files 'engine/*.cpp' 'game/*.cpp' 'apps/*.cpp' | xargs -P $(JOBS) -n 8 clang-tidy -p $(BUILD) --quiet --extra-arg=-Wno-unknown-warning-option

clean:
	rm -rf build build-asan build-release build-fuzz
