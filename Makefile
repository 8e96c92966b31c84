# Volley: build, play and test.
#
#   make play            set up, build and run the game (ARGS="--seed 7" passes options)
#   make test            tests of the normal build, then of the sanitizer build
#   make test-sanitize   only the sanitizer part (compiled with clang)
#   make test-shuffle    the unit suite in one process, shuffled (SHUFFLE_SEED=N)
#   make build           build everything in build/
#   make bench           Release build in build-release/, then every benchmark program
#   make bench-scale     Release build, then the ball-scale and frame-allocation figures
#   make soak            the bot plays $(SOAK_GAMES) headless games under the sanitizers,
#                        then is killed $(SOAK_KILLS) times at random moments (the store
#                        must hold every finished game and resume), and $(SOAK_DISK_FULL_KILLS)
#                        times on a 600 KB folder that fills up and is freed again (as
#                        root: a tmpfs of its own); then the strong bot
#                        plays $(STRONG_SOAK_GAMES) games into the late game, each replayed
#   make fuzz            libFuzzer on each outside input for FUZZ_SECONDS (build-fuzz/)
#   make fuzz-ci         the same targets on the kept findings, then a fixed seed and run count
#   make deps            install the missing Debian packages (DRY_RUN=1: only say what)
#   make install         install under $(PREFIX) (default /usr/local; DESTDIR=... stages it)
#   make uninstall       remove what the last make install put in place
#   make package         build volley_<version>_<arch>.deb here (debian/) and check it with lintian
#   make package-reproducible  build it twice from two clones in two folders; compare the bytes
#   make bare-debian-trial     in a new bare Debian 12 (a chroot, as root): `make play` installs
#                        only the build set and runs, then the test set is added (TRIAL_FULL=1:
#                        the whole `make test`); prints the package counts
#   make web             the browser build in build-web/ (libraries from Debian sources, once);
#                        prints its size (web-size ... total_gz=...)
#   make serve-web       serve it on http://127.0.0.1:$(WEB_PORT)/volley.html
#   make test-web        play it in headless Chromium and check it against the desktop build,
#                        then ranked games in it against a volley-server on 127.0.0.1
#   make bench-server    the server's board reads, ranks and verifications, SQLite and PostgreSQL
#   make server          build volley-server and run it on 127.0.0.1:$(SERVER_PORT), SQLite in server-data/
#                        (SERVER_ARGS="--workers 4" passes options)
#   make clean           remove the build directories
#
# Every target installs the Debian packages it needs first, so a fresh Debian 12
# machine needs nothing but make.

SHELL := /bin/bash
.DEFAULT_GOAL := build

# Two sets of packages. What building and playing the game need (`make play`, `make install`):
GAME_PACKAGES := build-essential cmake ninja-build pkg-config \
                 libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev \
                 libbox2d-dev libpugixml-dev nlohmann-json3-dev libsqlite3-dev libfmt-dev libcpp-httplib-dev \
                 fonts-dejavu-core desktop-file-utils appstream gettext
# ... what volley-server adds to the game's set (`make server`; the tests need it too) ...
SERVER_PACKAGES := libcpp-httplib-dev libssl-dev libpq-dev postgresql
# ... and what the tests, benchmarks and the package check add (`make test`, `make bench`, ...):
TEST_PACKAGES := libgtest-dev googletest libbenchmark-dev \
                 xvfb xdotool x11-utils imagemagick hyperfine lintian \
                 $(SERVER_PACKAGES) openssl
OPTIONAL_PACKAGES := clang
# The browser build: Debian's emscripten, the tools `apt-get source` and SQLite's
# amalgamation need, and Debian's Chromium for its tests.
WEB_PACKAGES := emscripten dpkg-dev tcl python3 chromium imagemagick
# `make fuzz` and the sanitizer build (and so `make test`) need these as well: clang with
# libFuzzer and its sanitizers.
FUZZ_PACKAGES := clang libclang-rt-14-dev

# Parallel jobs for compiling and for ctest: every core, but no more than 8 so that
# a shared machine stays usable. CI passes JOBS=$(nproc) itself.
JOBS ?= $(shell n=$$(nproc 2>/dev/null || echo 2); echo $$(( n > 8 ? 8 : n )))

BUILD         := build
BUILD_SAN     := build-sanitize
BUILD_RELEASE := build-release
BUILD_FUZZ    := build-fuzz
BUILD_PACKAGE := build-package

PREFIX  ?= /usr/local
DESTDIR ?=
BUILD_WEB     := build-web
WEB_PORT      ?= 8080

ARGS       ?=
BENCH_ARGS ?=
SOAK_GAMES ?= 200
SOAK_KILLS ?= 100
SOAK_DISK_FULL_KILLS ?= 50
SERVER_SOAK_KILLS ?= 20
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

# The tested builds (build/, build-sanitize/, build-fuzz/) treat warnings as errors; WERROR=OFF
# turns that off. A build dir made with the other value is configured again.
WERROR ?= ON
configure-checked = { [ -f $(1)/build.ninja ] && grep -qx 'VOLLEY_WERROR:BOOL=$(WERROR)' $(1)/CMakeCache.txt; } || \
  cmake -S . -B $(1) -G Ninja -DVOLLEY_WERROR=$(WERROR) $(2)

# po-update: brings po/*.po up to the texts of the code (new ones untranslated).
.PHONY: po-update server bench-server deps deps-game deps-test deps-server build play test test-normal test-shuffle test-sanitize bench bench-scale soak soak-short clean \
        configure-sanitize build-sanitize fuzz fuzz-ci build-fuzz install uninstall package package-reproducible bare-debian-trial web web-deps serve-web test-web

# Each set is installed only when one of its packages is missing; DRY_RUN=1 lists both.
deps: deps-game deps-test

deps-game:
	@echo "deps: the game's build set ($(words $(GAME_PACKAGES)) packages)$(if $(filter-out 0,$(DRY_RUN)),: $(GAME_PACKAGES))"
	@DRY_RUN=$(DRY_RUN) scripts/ensure-deps.sh $(GAME_PACKAGES)

deps-test: deps-game
	@echo "deps: the test set ($(words $(TEST_PACKAGES)) packages, $(OPTIONAL_PACKAGES) if it is there)$(if $(filter-out 0,$(DRY_RUN)),: $(TEST_PACKAGES))"
	@DRY_RUN=$(DRY_RUN) scripts/ensure-deps.sh --optional "$(OPTIONAL_PACKAGES)" $(TEST_PACKAGES)

# A tree first configured by `make play` (no test set yet) builds its tests once they are installed.
build: deps
	@$(call configure-checked,$(BUILD))
	@! grep -qx 'VOLLEY_TEST_TOOLS_FOUND:INTERNAL=OFF' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

po-update: deps-game
	@$(call configure,$(BUILD))
	cmake --build $(BUILD) --target po-update

play: deps-game
	@$(call configure,$(BUILD))
	cmake --build $(BUILD) -j$(JOBS) --target volley
	./$(BUILD)/volley $(ARGS)

# The server under load on a board of BENCH_SERVER_ENTRIES players, SQLite and PostgreSQL.
BENCH_SERVER_ENTRIES ?= 1000000
bench-server: deps
	@$(call configure,$(BUILD_RELEASE),-DCMAKE_BUILD_TYPE=Release -DVOLLEY_TESTS=OFF)
	cmake --build $(BUILD_RELEASE) -j$(JOBS) --target server_bench
	./$(BUILD_RELEASE)/src/server/server_bench --entries $(BENCH_SERVER_ENTRIES) $(BENCH_ARGS)

# The world Ranking for friends: one command, nothing to install or start beside it.
SERVER_PORT ?= 8787
SERVER_ARGS ?=
deps-server: deps-game
	@DRY_RUN=$(DRY_RUN) scripts/ensure-deps.sh $(SERVER_PACKAGES)

server: deps-server
	@$(call configure,$(BUILD))
	@! grep -qx 'VOLLEY_SERVER_FOUND:INTERNAL=OFF' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) >/dev/null
	cmake --build $(BUILD) -j$(JOBS) --target volley-server
	./$(BUILD)/volley-server --host 127.0.0.1 --port $(SERVER_PORT) --db server-data $(SERVER_ARGS)

# One after the other, even under make -j: the sanitizer run comes second.
test: test-normal
	@$(MAKE) --no-print-directory test-shuffle
	@$(MAKE) --no-print-directory test-sanitize
	@$(MAKE) --no-print-directory soak-short
	@$(MAKE) --no-print-directory fuzz-ci

test-normal: build
	$(WITH_X) $(CTEST) --test-dir $(BUILD) --no-tests=error

# ctest gives every test a process of its own; this runs the whole suite once more in a
# single process, in an order shuffled with a fixed seed, so that no test leans on what
# another one left behind. The seed is printed; SHUFFLE_SEED=N runs another order.
SHUFFLE_SEED ?= 1224
test-shuffle: build
	@echo "unit suite in one process, shuffled with seed $(SHUFFLE_SEED) (SHUFFLE_SEED=$(SHUFFLE_SEED) repeats this order)"
	$(WITH_X) env SDL_AUDIODRIVER=dummy ./$(BUILD)/volley_tests --gtest_shuffle \
	  --gtest_random_seed=$(SHUFFLE_SEED) --gtest_brief=1

# The sanitizer build is compiled with clang, the normal build with gcc: two compilers check
# the whole game and its tests. A build dir made with another compiler is made again.
SAN_CXX := clang++
build-sanitize: deps
	@scripts/ensure-deps.sh $(FUZZ_PACKAGES)
	@if [ -f $(BUILD_SAN)/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*$(SAN_CXX)$$' $(BUILD_SAN)/CMakeCache.txt; then \
	  rm -rf $(BUILD_SAN); fi
	@$(call configure-checked,$(BUILD_SAN),-DCMAKE_CXX_COMPILER=$(SAN_CXX) -DVOLLEY_SANITIZE=ON -DVOLLEY_BENCH=OFF)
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

# The strong bot reaches the late game (fields with hundreds of balls); every game's replay
# is played back and must end on the game's own line.
STRONG_SOAK_GAMES ?= 2
define run-strong-soak
	rm -rf $(BUILD_SAN)/strong-soak-data
	env $(SAN_ENV) $(ASAN_LEAKS) ./$(BUILD_SAN)/volley --headless --autoplay $(1) --bot strong --seed 1 \
	  --data-dir $(BUILD_SAN)/strong-soak-data > $(BUILD_SAN)/strong-soak.jsonl
	@echo "soak: $$(wc -l < $(BUILD_SAN)/strong-soak.jsonl) strong-bot games played to the end"
	@test "$$(wc -l < $(BUILD_SAN)/strong-soak.jsonl)" -eq $(1)
	set -e; for f in $(BUILD_SAN)/strong-soak-data/replays/replay-*.txt; do \
	  env $(SAN_ENV) $(ASAN_LEAKS) ./$(BUILD_SAN)/volley --headless --replay "$$f"; \
	done > $(BUILD_SAN)/strong-replays.jsonl
	diff $(BUILD_SAN)/strong-soak.jsonl $(BUILD_SAN)/strong-replays.jsonl
	@echo "soak: every strong-bot game played back to its own line"
endef

soak: build-sanitize
	$(call run-soak,$(SOAK_GAMES))
	$(call run-strong-soak,$(STRONG_SOAK_GAMES))
	env $(SAN_ENV) $(ASAN_LEAKS) VOLLEY_KILLS=$(SOAK_KILLS) ./$(BUILD_SAN)/volley_tests --gtest_filter='SaveOnKill.*'
	env $(SAN_ENV) $(ASAN_LEAKS) VOLLEY_DISK_FULL_KILLS=$(SOAK_DISK_FULL_KILLS) ./$(BUILD_SAN)/volley_tests \
	  --gtest_filter='SaveOnDiskFull.*'
	env $(SAN_ENV) $(ASAN_LEAKS) VOLLEY_SERVER_KILLS=$(SERVER_SOAK_KILLS) ./$(BUILD_SAN)/volley_server_tests \
	  --gtest_filter='ServerStop.Sigkill*'
	@$(MAKE) --no-print-directory fuzz

soak-short: build-sanitize
	$(call run-soak,$(CI_SOAK_GAMES))

# libFuzzer on every outside input the game reads (fuzz/). Two ways to run it:
#   make fuzz      open-ended exploration: each target for FUZZ_SECONDS from a random seed,
#                  starting from documents the game makes (make_corpus) and every kept finding.
#                  An input that breaks a target is kept under build-fuzz/findings/<target>/;
#                  once fixed, copy it to fuzz/regressions/<target>/ (and, where it shows the
#                  fault best, into a unit test).
#   make fuzz-ci   what `make test` runs: every kept finding and the made corpus once each as
#                  regression inputs, then FUZZ_RUNS mutations from the fixed seed FUZZ_SEED.
#                  The same tree gives the same run, so CI never fails by a chance finding.
FUZZ_SECONDS    ?= 60
FUZZ_RUNS       ?= 100000
FUZZ_SEED       ?= 1
FUZZ_TARGETS    := json_reader save_document record_texts balance_tables settings_files replay_files playing_file
FUZZ_RUN        := scripts/fuzz-run.sh $(BUILD_FUZZ)

build-fuzz: deps
	@scripts/ensure-deps.sh $(FUZZ_PACKAGES)
	@$(call configure-checked,$(BUILD_FUZZ),-DCMAKE_CXX_COMPILER=clang++ -DVOLLEY_FUZZ=ON -DVOLLEY_TESTS=OFF -DVOLLEY_BENCH=OFF)
	cmake --build $(BUILD_FUZZ) -j$(JOBS)
	@rm -rf $(BUILD_FUZZ)/corpus
	./$(BUILD_FUZZ)/fuzz/make_corpus $(BUILD_FUZZ)/corpus

fuzz: build-fuzz
	@set -e; for t in $(FUZZ_TARGETS); do \
	  env $(SAN_ENV) $(FUZZ_RUN) $$t explore -max_total_time=$(FUZZ_SECONDS); \
	done

fuzz-ci: build-fuzz
	@set -e; for t in $(FUZZ_TARGETS); do \
	  env $(SAN_ENV) $(FUZZ_RUN) $$t fixed -seed=$(FUZZ_SEED) -runs=$(FUZZ_RUNS); \
	done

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

# make install builds only the game, in Release, in a tree of its own (build-install/), and
# installs it stripped. The tree remembers the prefix, so that the manual page names the
# folders it is installed in; cmake --install takes DESTDIR from the environment. CMake's
# manifest leaves DESTDIR out, so the list that make uninstall reads has it put back in
# front; the folders the install had to make are listed too, so that uninstall removes them
# again once they are empty.
BUILD_INSTALL := build-install
install: deps-game
	@$(call configure,$(BUILD_INSTALL),-DCMAKE_BUILD_TYPE=Release -DVOLLEY_TESTS=OFF -DVOLLEY_BENCH=OFF)
	cmake -S . -B $(BUILD_INSTALL) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	cmake --build $(BUILD_INSTALL) -j$(JOBS) --target volley volley_desktop_files
	scripts/install-game.sh $(BUILD_INSTALL) "$(DESTDIR)"

uninstall:
	cmake -DMANIFEST=$(CURDIR)/$(BUILD_INSTALL)/installed_files.txt \
	  -DFOLDERS=$(CURDIR)/$(BUILD_INSTALL)/made_folders.txt -P cmake/uninstall.cmake

# The Debian packages, from debian/ (dh with CMake: Debian's own flags and hardening, the
# game in /usr/games as Debian wants games, the typeface linked to fonts-dejavu-core), built by
# dpkg-buildpackage in a copy of the tree under build-package/ and checked with lintian
# --pedantic; the .deb files land here, ready for `sudo apt install ./volley_*.deb`.
# make package-reproducible builds them twice from two clones of HEAD and compares the bytes.
PACKAGE_PACKAGES := debhelper dpkg-dev lintian libcpp-httplib-dev libssl-dev libpq-dev
package: deps-game
	@scripts/ensure-deps.sh $(PACKAGE_PACKAGES)
	rm -f volley*_*.deb
	scripts/build-package.sh $(BUILD_PACKAGE)
	cp $(BUILD_PACKAGE)/*.deb .

package-reproducible: deps-game
	@scripts/ensure-deps.sh $(PACKAGE_PACKAGES)
	scripts/reproducible-package.sh $(BUILD_PACKAGE)/twice

# A new Debian 12 with nothing but make, made with Debian's mmdebstrap from the machine's apt
# sources, and this tree's last commit in it.
bare-debian-trial:
	@scripts/ensure-deps.sh mmdebstrap
	JOBS=$(JOBS) scripts/bare-debian-trial.sh

# The browser build. Its libraries are Debian 12 source packages built with emscripten
# into $(BUILD_WEB)/deps once (scripts/web-deps.sh; DRY_RUN=1 says what it would do).
WEB_ENV := NODE_PATH=/usr/share/nodejs
web-deps:
	@DRY_RUN=$(DRY_RUN) scripts/ensure-deps.sh $(WEB_PACKAGES)
	@DRY_RUN=$(DRY_RUN) JOBS=$(JOBS) scripts/web-deps.sh $(BUILD_WEB)/deps

web: web-deps
ifeq ($(DRY_RUN),0)
	@[ -f $(BUILD_WEB)/build.ninja ] || $(WEB_ENV) emcmake cmake -S . -B $(BUILD_WEB) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release -DVOLLEY_TESTS=OFF -DVOLLEY_BENCH=OFF \
	  -DCMAKE_FIND_ROOT_PATH=$(CURDIR)/$(BUILD_WEB)/deps/prefix -DCMAKE_PREFIX_PATH=$(CURDIR)/$(BUILD_WEB)/deps/prefix
	$(WEB_ENV) cmake --build $(BUILD_WEB) -j$(JOBS)
	python3 scripts/web-size.py $(BUILD_WEB)
else
	@echo "web: would configure $(BUILD_WEB) with emcmake and build volley.html, .js, .wasm and .data there"
endif

serve-web: web
	python3 scripts/web-serve.py $(BUILD_WEB) --port $(WEB_PORT)

# Both halves run; either failing fails the target.
test-web: web build
	@status=0; scripts/web-test.sh $(BUILD_WEB) $(BUILD)/volley || status=1; \
	  scripts/web-test-ranked.sh $(BUILD_WEB) $(BUILD)/volley-server || status=1; exit $$status

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_RELEASE) $(BUILD_PACKAGE) $(BUILD_FUZZ)
	@# the browser's libraries stay: they take minutes to build and never change
	[ ! -d $(BUILD_WEB) ] || find $(BUILD_WEB) -mindepth 1 -maxdepth 1 ! -name deps -exec rm -rf {} +
