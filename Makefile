# make demo: build the DLL, run the demo installer and the NSIS and Inno
#            Setup examples under Wine on a virtual display, and draw the
#            gallery, leaving screenshots.
# make test: build and run the whole test suite, side by side.
# make install PREFIX=DIR: the installed tree (both DLLs, their import
#            libraries, the headers and kits, the CMake and pkg-config
#            packages) in DIR, build/install by default.
# make dist: the release zip (the installed tree, README, docs, examples,
#            LICENSE, SHA-256 list) in build/dist.
# make bench: Pelwick's elements against the platform's own controls, the
#            32-bit and the 64-bit DLL side by side.
# make fuzz: the picture checks and the names of the pictures made for a
#            scale under libFuzzer (FUZZ_SECONDS each, 300 by default), with
#            the lines they reached.
# Both install what they need first (Debian, as root).

BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

FUZZ_SECONDS ?= 300

PREFIX ?= $(BUILD)/install

.PHONY: all demo test dist install bench fuzz

all: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# A new build tree: the packages first, then the configure.  An existing
# tree configures itself again when a CMake file changes.
$(BUILD)/CMakeCache.txt:
	bash scripts/install-deps.sh
	cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release

# The tests run side by side, and the Wine pool has slots for them
# (scripts/side-by-side.sh says how many of each).
SLOTS ?= $(shell bash scripts/side-by-side.sh)

test: all
	cd $(BUILD) && PELWICK_WINE_SLOTS=$${PELWICK_WINE_SLOTS:-$$(bash $(CURDIR)/scripts/side-by-side.sh --slots $(SLOTS))} ctest --output-on-failure -j $(SLOTS)

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

# The zip holds the installed tree as it is.
dist: all
	rm -rf $(BUILD)/dist
	cmake --install $(BUILD) --prefix $(BUILD)/dist/tree
	python3 scripts/make-dist.py . $(BUILD)/dist/tree $(BUILD)/dist

bench: all
	bash scripts/bench.sh $(BUILD)
	bash scripts/bench-install.sh $(BUILD)

fuzz: all
	bash scripts/fuzz.sh $(BUILD) $(FUZZ_SECONDS) --coverage
	bash scripts/fuzz.sh $(BUILD) $(FUZZ_SECONDS) --target scale_name --coverage

demo: all
	bash scripts/run-demo.sh $(BUILD)
