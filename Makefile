# The two commands of the README: `make run` and `make test`.
BUILD     ?= build
SANITIZE  ?= build-sanitize
JOBS      ?= $(shell nproc)

# $(call configure,SOURCE,BUILD_DIR,BUILD_TYPE,OPTIONS): configures a build directory of the
# project's own, with compiler warnings fatal, and marks its build.ninja as new (CMake leaves
# the file as it was when nothing changed, and make would configure it again and again).
configure = cmake -S $(1) -B $(2) -G Ninja -DCMAKE_BUILD_TYPE=$(3) -DQUADROP_WERROR=ON $(4) \
  && touch $(2)/build.ninja

.PHONY: all deps build run test test-plain test-sanitize bench format pictures screenshots install uninstall package
.PHONY: web serve test-web test-page-js font-atlas fuzz test-fuzz mutants

all: build

deps:
	@scripts/install-deps

# Reconfigured when this file changes, so that a build directory made before a change of its
# configure lines takes it up.
$(BUILD)/build.ninja: Makefile | deps
	$(call configure,.,$(BUILD),RelWithDebInfo)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/quadrop

test: test-page-js test-plain test-sanitize test-fuzz test-web

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

$(SANITIZE)/build.ninja: Makefile | deps
	$(call configure,.,$(SANITIZE),RelWithDebInfo,-DQUADROP_SANITIZE=ON)

# The libraries' own leaks (the D-Bus connection SDL opens, ...) are suppressed by library name;
# none of ours is.
test-sanitize: deps $(SANITIZE)/build.ninja
	cmake --build $(SANITIZE) -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
	  ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS) -LE nosanitize

# The fuzzers (libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer, built by clang in a
# build of its own; tests/fuzz/CMakeLists.txt says what each one drives): each runs every input of
# its corpus and every earlier finding of its own, then new inputs for FUZZ_SECONDS (each fuzzer
# that long, one after the other). Fails on any finding, which is saved in tests/fuzz/findings/.
FUZZ         ?= build-fuzz
FUZZ_SECONDS ?= 600

$(FUZZ)/build.ninja: Makefile tests/fuzz/CMakeLists.txt | deps
	CXX=clang++ $(call configure,tests/fuzz,$(FUZZ),RelWithDebInfo)

fuzz: deps $(FUZZ)/build.ninja
	cmake --build $(FUZZ) -j $(JOBS)
	tests/fuzz/run-fuzz $(FUZZ)/script_fuzz $(FUZZ_SECONDS) $(FUZZ)/corpus tests/fuzz/corpus \
	  tests/fuzz/script.dict
	tests/fuzz/run-fuzz $(FUZZ)/output_fuzz $(FUZZ_SECONDS) $(FUZZ)/corpus-output \
	  tests/fuzz/corpus-output
	tests/fuzz/run-fuzz $(FUZZ)/recorder_fuzz $(FUZZ_SECONDS) $(FUZZ)/corpus-recorder \
	  tests/fuzz/corpus-recorder
	tests/fuzz/run-fuzz $(FUZZ)/replay_fuzz $(FUZZ_SECONDS) $(FUZZ)/corpus-replay \
	  tests/fuzz/corpus-replay tests/fuzz/script.dict

# make test's share of fuzzing: each fuzzer's corpus, its findings and a short run.
test-fuzz:
	$(MAKE) fuzz FUZZ_SECONDS=15

# Small faults in the rules (tests/mutants/mutants.txt) and in the shell, the script layer, the
# recorder and the panel's painters (tests/mutants/edges.txt), each applied in turn to a scratch
# copy of the tree in build-mutants/; every one must make the tests its table names fail. Then the
# page's (tests/mutants/page.txt), each applied to a copy of the built site and held against the
# browser tests it names.
mutants: deps build web tests/web/node_modules/.package-lock.json
	JOBS=$(JOBS) tests/mutants/run-mutants
	QUADROP_WEB_ROOT=$(CURDIR)/$(WEB) QUADROP_SIM=$(CURDIR)/$(BUILD)/quadrop-sim \
	  QUADROP_CLEAR_PAGE_ROOT=$(CURDIR)/$(WEB_CMAKE)/clear-page tests/mutants/run-page-mutants

# Every benchmark figure, each with how it was measured (starts its own Xvfb, and a headless
# Chromium for the browser's figures).
bench: build web tests/web/node_modules/.package-lock.json
	QUADROP_WEB_SITE=$(CURDIR)/$(WEB) QUADROP_CLEAR_PAGE_ROOT=$(CURDIR)/$(WEB_CMAKE)/clear-page \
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

# The Debian package: $(PACKAGE)/quadrop_<version>_<arch>.deb, from a build of its own that
# builds no tests, compiled and linked with the distribution's hardening flags as Debian builds
# its packages (dpkg-buildflags, with every hardening feature on); the other builds keep the
# compiler's defaults. Checked by lintian once built (scripts/lint-package).
PACKAGE ?= build-package
DEB_FLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
$(PACKAGE)/build.ninja: Makefile | deps
	$(call configure,.,$(PACKAGE),RelWithDebInfo,-DBUILD_TESTING=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)")

package: deps $(PACKAGE)/build.ninja
	cmake --build $(PACKAGE) -j $(JOBS) --target package
	scripts/lint-package --hardened $(PACKAGE)

# Draws the README's screenshots with the simulator (scripts in tools/screenshots), when a script
# or the simulator changed.
screenshots: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target screenshots

# Redraws the pictures of assets/ from the fonts (see tools/make-pictures).
pictures: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target pictures

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# The browser build: a static site in $(WEB) (index.html and files beside it), built by
# Debian's emscripten from web/CMakeLists.txt. The panel's text comes from an atlas the desktop
# build draws from this machine's fonts (tools/font-atlas), so that one is configured first.
WEB       ?= build-web
WEB_CMAKE ?= build-web-cmake
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs
WEB_JOBS  ?= 2
FONT_ATLAS := $(CURDIR)/$(BUILD)/tools/font-atlas/font_atlas_data.cpp

font-atlas: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target font-atlas

$(WEB_CMAKE)/build.ninja: | deps font-atlas
	$(EMSCRIPTEN_ENV) emcmake $(call configure,web,$(WEB_CMAKE),Release,\
	  -DQUADROP_SITE_DIR=$(CURDIR)/$(WEB) -DQUADROP_FONT_ATLAS_SOURCE=$(FONT_ATLAS))

web: deps font-atlas $(WEB_CMAKE)/build.ninja
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_CMAKE) -j $(WEB_JOBS)

# Serves the site on this machine only.
serve: web
	@echo "Quadrop: http://127.0.0.1:8000/ (Ctrl+C stops the server)"
	python3 -m http.server 8000 --bind 127.0.0.1 --directory $(WEB)

# The browser tests' tools, as package-lock.json pins them; fetched again only when it changes.
tests/web/node_modules/.package-lock.json: tests/web/package-lock.json | deps
	cd tests/web && npm ci --no-audit --no-fund
	@touch $@

# The page's checkers (TypeScript, ESLint), as web/package-lock.json pins them; fetched again only
# when it changes.
web/node_modules/.package-lock.json: web/package-lock.json | deps
	cd web && npm ci --no-audit --no-fund
	@touch $@

# The page's modules (web/page/): type-checked from their JSDoc (web/tsconfig.json), linted
# (web/eslint.config.js), and the pure ones unit-tested in Node (tests/page).
test-page-js: web/node_modules/.package-lock.json
	web/node_modules/.bin/tsc -p web
	cd web && node_modules/.bin/eslint --max-warnings 0
	node --test tests/page/*.test.mjs

# End-to-end tests of the site in headless Chromium; the simulator draws the pictures the page's
# canvas is held against.
test-web: build web tests/web/node_modules/.package-lock.json
	cd tests/web && QUADROP_WEB_ROOT=$(CURDIR)/$(WEB) QUADROP_SIM=$(CURDIR)/$(BUILD)/quadrop-sim \
	  QUADROP_CLEAR_PAGE_ROOT=$(CURDIR)/$(WEB_CMAKE)/clear-page \
	  node --test --test-concurrency=1
