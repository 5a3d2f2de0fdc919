# The two commands of the README: `make run` and `make test`.
BUILD     ?= build
SANITIZE  ?= build-sanitize
JOBS      ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: all deps build run test test-plain test-sanitize bench format pictures screenshots install uninstall package

all: build

deps:
	@scripts/install-deps

# The project's own builds keep compiler warnings fatal. Reconfigured when this file changes, so
# that a build directory made before a change of these lines takes it up.
$(BUILD)/build.ninja: Makefile | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUADROP_WERROR=ON
	@touch $@

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/quadrop

test: test-plain test-sanitize

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

$(SANITIZE)/build.ninja: Makefile | deps
	cmake -S . -B $(SANITIZE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUADROP_SANITIZE=ON \
	  -DQUADROP_WERROR=ON
	@touch $@

test-sanitize: deps $(SANITIZE)/build.ninja
	cmake --build $(SANITIZE) -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS) -LE nosanitize

# Every benchmark figure, each with how it was measured (starts its own Xvfb).
bench: build
	bench/run-all $(BUILD)

# Installs the game, its desktop entry, icons and metadata under $(PREFIX). The list of what was
# installed is kept apart from install_manifest.txt, which the install and package tests rewrite.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)
	cp $(BUILD)/install_manifest.txt $(BUILD)/installed-files.txt

uninstall:
	@test -f $(BUILD)/installed-files.txt || { echo "uninstall: no $(BUILD)/installed-files.txt; run make install first" >&2; exit 1; }
	xargs -r rm -f < $(BUILD)/installed-files.txt

# The Debian package: $(BUILD)/quadrop_<version>_<arch>.deb.
package: build
	cmake --build $(BUILD) --target package

# Draws the README's screenshots with the simulator (scripts in tools/screenshots).
screenshots: build
	tools/screenshots/make-screenshots $(BUILD)/quadrop-sim docs/screenshots

# Redraws the pictures of assets/ from the fonts (see tools/make-pictures).
pictures: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target pictures

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i
