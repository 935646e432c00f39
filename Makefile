# Thin wrapper around the CMake presets. `make run` and `make test` work on a fresh Debian machine.
JOBS ?= $(shell nproc)
PACKAGES := g++ cmake ninja-build pkg-config libglm-dev nlohmann-json3-dev libfmt-dev libgtest-dev \
	libgmock-dev libbenchmark-dev libglfw3-dev libgl-dev libgles-dev libopenal-dev libstb-dev \
	fonts-dejavu-core fonts-noto-cjk xvfb xauth libgl1-mesa-dri clang-format
# The display face (SIL Open Font License), from the npm registry into the build tree.
FONT_PACKAGE := @expo-google-fonts/fredoka@0.4.1
FONT_DIR := build/fonts
# The browser build: Debian's Emscripten (with the acorn it needs), fonttools to subset the
# fonts, Brotli, and Chromium with playwright-core from npm for its test.
WEB_PACKAGES := emscripten node-acorn python3-fonttools brotli fonts-dejavu-core fonts-noto-cjk chromium python3
WEB_ENV := NODE_PATH=/usr/share/nodejs
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# Installs the Debian packages of $(1) that are missing; the package lists are updated only then.
install-missing = missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

.PHONY: fuzz deps fonts configure-% build-% run test bench clean headless format format-check web-deps web web-serve web-test

# The C++ sources that follow .clang-format.
FORMAT_DIRS := engine game backends app tests bench
FORMAT_FILES = $(shell find $(FORMAT_DIRS) -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
	@$(MAKE) --no-print-directory fonts

# The display face, fetched once into the build tree.
fonts:
	@[ -f $(FONT_DIR)/node_modules/@expo-google-fonts/fredoka/600SemiBold/Fredoka_600SemiBold.ttf ] || { \
		command -v npm >/dev/null || DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq npm; \
		mkdir -p $(FONT_DIR) && npm install --silent --no-audit --no-fund --ignore-scripts --prefix $(FONT_DIR) $(FONT_PACKAGE) \
			|| echo "deps: could not fetch the display face $(FONT_PACKAGE); bold text falls back to DejaVu Sans Bold"; }

build-%: deps
	@cmake --preset $* >/dev/null
	@cmake --build --preset $* -j $(JOBS)

run: build-release
	@./build/release/kestrel $(ARGS)

headless: build-release
	@./build/release/kestrel --headless --frames 300

# The format check runs first: a change that breaks the house style fails before the long build.
test: format-check build-asan
	@ctest --preset asan -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS over its seed corpus (new inputs go to build/fuzz/corpus),
# FUZZ_JOBS of them at once; each one's output goes to build/fuzz/NAME.log and its last lines
# are shown. FUZZ_TARGETS picks some of them.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TARGETS ?= settings profile script missions vip_items new_items level_start dates
fuzz: deps
	@command -v clang++ >/dev/null || DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq clang
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@printf '%s\n' $(FUZZ_TARGETS) | xargs -P $(FUZZ_JOBS) -I{} sh -c ' \
		mkdir -p build/fuzz/corpus/{} && \
		./build/fuzz/fuzz/fuzz_{} -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			build/fuzz/corpus/{} fuzz/corpus/{} >build/fuzz/{}.log 2>&1; status=$$?; \
		echo "fuzz_{}: exit $$status, $$(grep -o "stat::number_of_executed_units: *[0-9]*" build/fuzz/{}.log | grep -o "[0-9]*$$") runs, peak $$(grep -o "stat::peak_rss_mb: *[0-9]*" build/fuzz/{}.log | grep -o "[0-9]*$$") MB"; \
		[ $$status -eq 0 ] || { tail -30 build/fuzz/{}.log; exit 255; }'

# The render benchmark needs a display; it gets a virtual one.
bench: build-release
	@for b in build/release/bench/bench_*; do \
		[ -x "$$b" ] || continue; \
		case "$$b" in \
			*bench_render) xvfb-run -a -s "-screen 0 1080x1920x24" "$$b" || exit 1 ;; \
			*) "$$b" || exit 1 ;; \
		esac; \
	done

format: deps
	@clang-format -i $(FORMAT_FILES)

format-check: deps
	@clang-format --dry-run --Werror $(FORMAT_FILES)

# Node's own builds bring npm with them; Debian's come as two packages.
web-deps:
	@$(call install-missing,$(WEB_PACKAGES))
	@command -v npm >/dev/null || { $(call install-missing,nodejs npm); }
	@$(MAKE) --no-print-directory fonts
	@[ -f tools/web/node_modules/playwright-core/package.json ] || \
		(cd tools/web && npm ci --no-audit --no-fund --loglevel=error)

# build/web: index.html, kestrel.js/.wasm/.data (and .br of each), kestrel-node.js for Node.
web: web-deps
	@$(WEB_ENV) cmake --preset web >/dev/null
	@$(WEB_ENV) cmake --build --preset web -j $(JOBS)

# HOST=0.0.0.0 lets a phone on the same network open the page.
HOST ?= 127.0.0.1
PORT ?= 8080
web-serve: web
	@python3 tools/web/serve.py build/web --host $(HOST) --port $(PORT)

# The seeded autoplay under Node against the native binary (the one `make test` built, else the
# release build), then the page in headless Chromium. SHOTS=docs refreshes the README's pictures.
NATIVE ?= build/asan/kestrel
SHOTS ?= build/web/shots
web-test: web
	@native=$(NATIVE); [ -x $$native ] || { $(MAKE) --no-print-directory build-release && native=build/release/kestrel; }; \
		$(WEB_ENV) tools/web/compare_autoplay.sh $$native build/web/kestrel-node.js
	@node tools/web/page_test.mjs --build build/web --shots $(SHOTS)

clean:
	rm -rf build
