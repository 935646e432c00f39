# Thin wrapper around the CMake presets. `make run` and `make test` work on a fresh Debian machine.
JOBS ?= $(shell nproc)
PACKAGES := g++ cmake ninja-build pkg-config libglm-dev nlohmann-json3-dev libfmt-dev libgtest-dev \
	libgmock-dev libbenchmark-dev libglfw3-dev libgl-dev libgles-dev libopenal-dev libstb-dev \
	fonts-dejavu-core fonts-noto-cjk xvfb xauth libgl1-mesa-dri clang-format
# The display face (SIL Open Font License), from the npm registry into the build tree.
FONT_PACKAGE := @expo-google-fonts/fredoka@0.4.1
FONT_DIR := build/fonts
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure-% build-% run test bench clean headless format format-check

# The C++ sources that follow .clang-format.
FORMAT_DIRS := engine game backends app tests bench
FORMAT_FILES = $(shell find $(FORMAT_DIRS) -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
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

test: build-asan
	@ctest --preset asan -j $(JOBS)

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

clean:
	rm -rf build
