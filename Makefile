# The commands a newcomer needs: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build play test bench clean format format-check screenshots server test-asan fuzz \
	web web-site web-serve web-test-deps test-web bench-web

all: build

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@./$(BUILD)/valdrune $(ARGS)

# The back-end service on loopback with its default SQLite store (ARGS for more flags).
server: configure
	@cmake --build $(BUILD) --target valdrune-server -j $(JOBS)
	@./$(BUILD)/valdrune-server $(ARGS)

# The sources must match .clang-format (run `make format` to fix), then every test.
test: build
	@bash scripts/format-check.sh
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every benchmark, then the busiest level's frames again on two processors (a phone's
# share), then each figure that has a goal beside it, with the machine's CPU count.
bench: SHELL := /bin/bash
bench: build
	@cmake --build $(BUILD) --target benches -j $(JOBS)
	@echo "== $$(nproc) CPUs"
	@rm -f $(BUILD)/bench-report.txt
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 | tee -a $(BUILD)/bench-report.txt; \
		[ $${PIPESTATUS[0]} -eq 0 ] || exit 1; done
	@echo "== $(BUILD)/bench_window on 2 CPUs (taskset -c 0,1)"
	@taskset -c 0,1 $(BUILD)/bench_window --benchmark_filter=BusyLevelFrame | tee -a $(BUILD)/bench-report.txt
	@echo "== goals ($$(nproc) CPUs on this machine)"
	@grep -o 'GOAL .*' $(BUILD)/bench-report.txt | sed 's/^GOAL /  /'

# The whole suite and the campaign check under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, then a short run of each fuzz target. Leaks inside the
# system's shared libraries are suppressed by scripts/lsan.supp (nothing of ours).
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVALDRUNE_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)
	@$(SANITIZER_ENV) ./$(ASAN_BUILD)/valdrune --data-dir $(ASAN_BUILD)/levels-data levels check >/dev/null
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=20

# Each libFuzzer target (fuzz/*.cpp) for FUZZ_SECONDS, all at once, from the seed corpus
# of the shipped files (levels, catalogues) or fuzz/seeds; a crash stops with its input
# saved in $(FUZZ_BUILD)/crashes (scripts/fuzz.sh).
fuzz:
	@bash scripts/deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVALDRUNE_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)
	@bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The game for the browser, in $(WEB_BUILD)/dist (valdrune.js, .wasm, .data; how a page starts
# it is at the top of cmake/web/WebApp.cmake). The libraries it links are built once from
# Debian's source packages into a cache folder outside the checkout (scripts/web-libs.sh).
WEB_BUILD ?= build-web
export NODE_PATH ?= /usr/share/nodejs
web:
	@libs=$$(bash scripts/deps.sh web) && \
	  emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVALDRUNE_WEB_LIBS="$$libs" >/dev/null && \
	  cmake --build $(WEB_BUILD) -j $(JOBS)

# The browser game packaged for serving in $(WEB_SITE): the page of web/ around the module
# that `make web` builds, hashed names, the service worker's file list, brotli and gzip copies.
WEB_SITE ?= $(WEB_BUILD)/site
web-site: web
	@node web/tools/package.mjs $(WEB_BUILD)/dist $(WEB_SITE)

# Builds and serves the browser game with its back-end on port WEB_PORT (8080) of every
# address, and prints the addresses a phone on the same network opens. TLS=1 serves HTTPS
# for a phone on the LAN; TLS_CERT=... TLS_KEY=... with a real certificate (README).
web-serve: web-site configure
	@cmake --build $(BUILD) --target valdrune-server -j $(JOBS)
	@bash scripts/web-serve.sh $(WEB_SITE) $(BUILD)/valdrune-server $(ARGS)

# The browser game played in Debian's chromium as a touch phone (web/test/), and its
# download, start-up and frame-time figures (web/test/bench.mjs).
WEB_TEST_ENV = VALDRUNE_WEB_SITE=$(CURDIR)/$(WEB_SITE) VALDRUNE_SERVER=$(CURDIR)/$(BUILD)/valdrune-server \
	VALDRUNE_DESKTOP=$(CURDIR)/$(BUILD)/valdrune VALDRUNE_WEB_OUTPUT=$(CURDIR)/$(BUILD)/test-output/web
web-test-deps: web-site configure
	@bash scripts/deps.sh web-test
	@cmake --build $(BUILD) --target valdrune-server valdrune -j $(JOBS)
	@cd web && { [ -d node_modules/puppeteer-core ] && [ node_modules/.package-lock.json -nt package-lock.json ] || \
	  npm ci --no-audit --no-fund --loglevel=error; }
test-web: web-test-deps
	@cd web && $(WEB_TEST_ENV) node --test --test-concurrency=1 test/*.test.mjs
bench-web: web-test-deps
	@cmake --build $(BUILD) --target bench_window -j $(JOBS)
	@cd web && $(WEB_TEST_ENV) node test/bench.mjs

screenshots: build
	@bash scripts/screenshots.sh $(BUILD)/valdrune

# Formats every C++ file with the committed .clang-format; format-check lists the
# files that differ and fails when there is any (scripts/format-check.sh).
format:
	@git ls-files -z '*.cpp' '*.h' | xargs -0 -P $(JOBS) -n 20 clang-format -i

format-check:
	@bash scripts/format-check.sh

clean:
	@rm -rf $(BUILD)
