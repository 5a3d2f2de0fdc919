# The two commands of the README: `make run` and `make test`.
BUILD     ?= build
SANITIZE  ?= build-sanitize
JOBS      ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: all deps build run test test-plain test-sanitize bench format pictures screenshots install uninstall

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/quadrop

test: test-plain test-sanitize

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

$(SANITIZE)/build.ninja: | deps
	cmake -S . -B $(SANITIZE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUADROP_SANITIZE=ON

test-sanitize: deps $(SANITIZE)/build.ninja
	cmake --build $(SANITIZE) -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS) -LE nosanitize

# Every benchmark figure, each with how it was measured (starts its own Xvfb).
bench: build
	bench/run-all $(BUILD)

# Installs the game, its desktop entry, icons and metadata under $(PREFIX).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	xargs -r rm -f < $(BUILD)/install_manifest.txt

# Draws the README's screenshots with the simulator (scripts in tools/screenshots).
screenshots: build
	tools/screenshots/make-screenshots $(BUILD)/quadrop-sim docs/screenshots

# Redraws the pictures of assets/ from the fonts (see tools/make-pictures).
pictures: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target pictures

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i
