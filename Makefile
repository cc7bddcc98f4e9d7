# Thin wrapper over CMake presets; every target installs what it needs first.
PRESET ?= default
BUILD_DIR := build/$(PRESET)

.PHONY: all deps configure build run test clean

all: build

deps:
	@sh tools/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	@sh tools/start.sh $(BUILD_DIR)/src/mokusan

test: build
	@QT_QPA_PLATFORM=offscreen ctest --preset $(PRESET)

clean:
	rm -rf build
