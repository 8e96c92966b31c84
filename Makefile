# Volley: build, play and test.
#
#   make play            set up, build and run the game (ARGS="--seed 7" passes options)
#   make test            tests of the normal build, then of the sanitizer build
#   make test-sanitize   only the sanitizer part
#   make build           build everything in build/
#   make bench           Release build in build-release/, then every benchmark program
#   make bench-scale     Release build, then the ball-scale and frame-allocation figures
#   make soak            the bot plays $(SOAK_GAMES) headless games under the sanitizers
#   make deps            install the missing Debian packages (DRY_RUN=1: only say what)
#   make clean           remove the build directories
#
# Every target installs the Debian packages it needs first, so a fresh Debian 12
# machine needs nothing but make.

SHELL := /bin/bash
.DEFAULT_GOAL := build

PACKAGES := build-essential cmake ninja-build pkg-config \
            libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev \
            libbox2d-dev libpugixml-dev nlohmann-json3-dev libsqlite3-dev \
            libgtest-dev googletest libbenchmark-dev \
            xvfb xdotool imagemagick hyperfine fonts-dejavu-core
OPTIONAL_PACKAGES := clang

# Parallel jobs for compiling and for ctest: every core, but no more than 8 so that
# a shared machine stays usable. CI passes JOBS=$(nproc) itself.
JOBS ?= $(shell n=$$(nproc 2>/dev/null || echo 2); echo $$(( n > 8 ? 8 : n )))

BUILD         := build
BUILD_SAN     := build-sanitize
BUILD_RELEASE := build-release

ARGS       ?=
BENCH_ARGS ?=
SOAK_GAMES ?= 200
DRY_RUN    ?= 0

# Sanitizer run-time settings. LeakSanitizer reads the suppressions; window tests
# leak a little inside the X11 libraries, so they run without leak detection.
SAN_ENV := LSAN_OPTIONS=suppressions=$(CURDIR)/tests/asan.supp:print_suppressions=0 \
           UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ASAN_LEAKS    := ASAN_OPTIONS=detect_leaks=1
ASAN_NO_LEAKS := ASAN_OPTIONS=detect_leaks=0
WINDOW_TESTS  := Window

CTEST   := ctest --output-on-failure -j$(JOBS)
WITH_X  := scripts/with-xvfb.sh
BENCHES := $(sort $(basename $(notdir $(wildcard bench/*.cpp))))

# $(call configure,DIR,CMAKE OPTIONS): configure DIR once; later builds re-run cmake
# by themselves when a CMakeLists.txt changes.
configure = [ -f $(1)/build.ninja ] || cmake -S . -B $(1) -G Ninja $(2)

.PHONY: deps build play test test-normal test-sanitize bench bench-scale soak soak-short clean \
        configure-sanitize build-sanitize

deps:
	@DRY_RUN=$(DRY_RUN) scripts/ensure-deps.sh --optional "$(OPTIONAL_PACKAGES)" $(PACKAGES)

build: deps
	@$(call configure,$(BUILD))
	cmake --build $(BUILD) -j$(JOBS)

play: deps
	@$(call configure,$(BUILD))
	cmake --build $(BUILD) -j$(JOBS) --target volley
	./$(BUILD)/volley $(ARGS)

# One after the other, even under make -j: the sanitizer run comes second.
test: test-normal
	@$(MAKE) --no-print-directory test-sanitize
	@$(MAKE) --no-print-directory soak-short

test-normal: build
	$(WITH_X) $(CTEST) --test-dir $(BUILD) --no-tests=error

build-sanitize: deps
	@$(call configure,$(BUILD_SAN),-DVOLLEY_SANITIZE=ON -DVOLLEY_BENCH=OFF)
	cmake --build $(BUILD_SAN) -j$(JOBS)

test-sanitize: build-sanitize
	$(WITH_X) env $(SAN_ENV) $(ASAN_LEAKS) $(CTEST) --test-dir $(BUILD_SAN) --no-tests=error -E $(WINDOW_TESTS)
	$(WITH_X) env $(SAN_ENV) $(ASAN_NO_LEAKS) $(CTEST) --test-dir $(BUILD_SAN) --no-tests=ignore -R $(WINDOW_TESTS)

# The bot plays seeded games to the end under the sanitizers, in a data folder of its own.
# `make test` runs a short one (CI_SOAK_GAMES); `make soak` the long one.
CI_SOAK_GAMES ?= 40
define run-soak
	rm -rf $(BUILD_SAN)/soak-data
	env $(SAN_ENV) $(ASAN_LEAKS) ./$(BUILD_SAN)/volley --headless --autoplay $(1) --seed 1 \
	  --data-dir $(BUILD_SAN)/soak-data > $(BUILD_SAN)/soak.jsonl
	@echo "soak: $$(wc -l < $(BUILD_SAN)/soak.jsonl) games played to the end"
	@test "$$(wc -l < $(BUILD_SAN)/soak.jsonl)" -eq $(1)
endef

soak: build-sanitize
	$(call run-soak,$(SOAK_GAMES))

soak-short: build-sanitize
	$(call run-soak,$(CI_SOAK_GAMES))

bench: deps
	@$(call configure,$(BUILD_RELEASE),-DCMAKE_BUILD_TYPE=Release -DVOLLEY_TESTS=OFF)
	cmake --build $(BUILD_RELEASE) -j$(JOBS)
	@if [ -z "$(BENCHES)" ]; then echo "no benchmark programs under bench/"; fi
	@set -e; for b in $(BENCHES); do \
	  echo "== $$b"; ./$(BUILD_RELEASE)/$$b $(BENCH_ARGS); \
	done

# N balls in a busy field against the same balls in a bare Box2D world, and the C++
# allocations of a frame in a window (SDL's offscreen driver: no display needed).
bench-scale: deps
	@$(call configure,$(BUILD_RELEASE),-DCMAKE_BUILD_TYPE=Release -DVOLLEY_TESTS=OFF)
	cmake --build $(BUILD_RELEASE) -j$(JOBS) --target ball_scale_bench
	./$(BUILD_RELEASE)/ball_scale_bench

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_RELEASE)
