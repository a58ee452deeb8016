# The two set-up commands: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
PRESET ?= default
# Until the menus exist, play starts in the first level.
ARGS ?= --level 1

.PHONY: play test build asan asan-test tsan-test bench setup clean format check-content sounds

setup:
	@bash scripts/setup

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	./build/$(PRESET)/tumbledown $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

asan-test: asan
	ctest --preset asan -j $(JOBS)

# The services' notification thread under ThreadSanitizer.
tsan-test: setup
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

bench: build
	@bash scripts/bench build/$(PRESET)/bench

# Renders content/sounds/ from the recipes in tools/sounds/ (installs the sound tools first).
# The rendered files are committed: playing and testing never need this.
sounds:
	@bash scripts/setup sounds
	python3 tools/sounds/render.py

check-content: build
	./build/$(PRESET)/tumbledown --check-content

format:
	@find app engine game tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

clean:
	rm -rf build
