# The two set-up commands: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
PRESET ?= default
# Play starts at the first scene of content/build.json (the preloader).
ARGS ?=
PREFIX ?= /usr/local
BUILD_DIR = build/$(PRESET)
# `make fuzz`: how long and on how many cores the content fuzzer runs.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 4

.PHONY: play play-map game test build asan asan-test tsan-test bench fuzz setup clean format check-content install package package-test sounds solve check-format levels-report

setup:
	@bash scripts/setup

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS) -- --no-print-directory

# Only the game, quietly: the compiler's lines are kept in a log and shown when it fails.
game: setup
	@cmake --preset $(PRESET) >/dev/null
	@echo "building the game (log: $(BUILD_DIR)/game-build.log)"
	@cmake --build --preset $(PRESET) --target tumbledown -j $(JOBS) -- --no-print-directory \
		>$(BUILD_DIR)/game-build.log 2>&1 || { cat $(BUILD_DIR)/game-build.log; exit 1; }

play: game
	@./$(BUILD_DIR)/tumbledown $(ARGS)

# Plays one map file (anywhere) as a level, checked first: `make play-map MAP=FILE.tmj`. The
# Tiled project's command "Play this map" (F5) runs it on the open map. The path is handed over
# in the environment, never pasted into the shell line.
play-map: game
	@test -n "$$MAP" || { echo "usage: make play-map MAP=FILE.tmj" >&2; exit 2; }
	@./$(BUILD_DIR)/tumbledown --map "$$MAP" $(ARGS)

install: game
	@cmake --build --preset $(PRESET) --target icons -j $(JOBS) -- --no-print-directory \
		>$(BUILD_DIR)/icons-build.log 2>&1 || { cat $(BUILD_DIR)/icons-build.log; exit 1; }
	cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip

# The Debian package: $(BUILD_DIR)/tumbledown_<version>_<arch>.deb (scripts/package), then
# lintian on it. `make package-test` installs it with apt-get, plays a level, removes it.
package: game
	@bash scripts/setup package
	@cmake --build --preset $(PRESET) --target icons -j $(JOBS) -- --no-print-directory \
		>$(BUILD_DIR)/icons-build.log 2>&1 || { cat $(BUILD_DIR)/icons-build.log; exit 1; }
	@deb=$$(bash scripts/package $(BUILD_DIR)) && echo "$$deb" && \
		lintian --fail-on error "$$deb"

package-test: package
	sh tests/install/check_package.sh $$(ls $(BUILD_DIR)/tumbledown_*.deb | tail -1) .

# One short line per test (scripts/ctest-short); plain `ctest --preset default` prints ctest's own.
test: build
	@bash scripts/ctest-short --preset $(PRESET) -j $(JOBS)

asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

asan-test: asan
	@bash scripts/ctest-short --preset asan -j $(JOBS)

# The services' notification thread under ThreadSanitizer.
tsan-test: setup
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS)
	@bash scripts/ctest-short --preset tsan -j $(JOBS)

bench: build
	@bash scripts/bench build/$(PRESET)/bench

# Needs clang; builds in build/fuzz, keeps its corpus there, prints execs, coverage and crashes.
fuzz: setup
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) JOBS=$(JOBS) bash scripts/fuzz

# Renders content/sounds/ from the recipes in tools/sounds/ (installs the sound tools first),
# after testing the loudness meter and check; the render ends by checking every sound's
# loudness against its group's target. The rendered files are committed: playing and testing
# never need this.
sounds:
	@bash scripts/setup sounds
	python3 tools/sounds/test_loudness.py
	python3 tools/sounds/render.py

# Plays every level headless until each is won (docs/LEVELS.md, "Proving a level winnable");
# writes the winning plays to content/solutions/. Not part of `make test`: it takes minutes.
solve: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) --target solve -j $(JOBS) -- --no-print-directory
	./$(BUILD_DIR)/solve -j $(JOBS) --out content/solutions $(SOLVE_ARGS)

# Judges every level 1-215 (docs/LEVELS.md, "Judging the whole game"): the table as CSV and
# markdown, the difficulty plot and the contact sheet in $(REPORT_DIR); exit 1 when a level wins
# by doing nothing or two levels are near-copies. Not part of `make test`: it takes minutes.
REPORT_DIR ?= build/reports
levels-report: setup
	@bash scripts/setup report
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) --target levels_report -j $(JOBS) -- --no-print-directory
	./$(BUILD_DIR)/levels_report -j $(JOBS) --out $(REPORT_DIR) $(REPORT_ARGS)

check-content: build
	./build/$(PRESET)/tumbledown --check-content

check-format: setup
	@bash scripts/check-format

format:
	@find app engine game tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

clean:
	rm -rf build
