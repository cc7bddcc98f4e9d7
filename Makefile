# Thin wrapper over CMake presets; every target installs what it needs first.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
PREFIX ?= /usr/local
# Seconds each fuzzer runs: short in CI, longer by hand (make fuzz FUZZ_SECONDS=3600).
FUZZ_SECONDS ?= 30

SANITIZE_PACKAGES := clang-14 libclang-rt-14-dev
LINT_PACKAGES := clang-tidy cppcheck

.PHONY: all deps configure build run test install package test-sanitize fuzz lint clean

all: build

deps:
	@sh tools/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

# Only what the window needs; the tests and benchmarks are built by `make test`.
run: configure
	@cmake --build --preset $(PRESET) --target mokusan
	@sh tools/start.sh $(BUILD_DIR)/src/mokusan

test: build
	@QT_QPA_PLATFORM=offscreen ctest --preset $(PRESET)

install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package of the build, copied here for `apt install ./mokusan_*.deb`.
package: build
	@cmake --build --preset $(PRESET) --target package
	@cp $(BUILD_DIR)/mokusan_*.deb .
	@ls mokusan_*.deb

# The whole test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	@sh tools/install-deps.sh $(SANITIZE_PACKAGES)
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@QT_QPA_PLATFORM=offscreen ctest --preset sanitize

# Every fuzzer for FUZZ_SECONDS from its seed corpus.
fuzz:
	@sh tools/install-deps.sh $(SANITIZE_PACKAGES)
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@sh tools/fuzz.sh build/fuzz $(FUZZ_SECONDS)

lint:
	@sh tools/install-deps.sh $(LINT_PACKAGES)
	@cmake --preset default >/dev/null
	@sh tools/lint.sh build/default

clean:
	rm -rf build
