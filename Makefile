# Commands for people; see README.md.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

WEB_CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=Release -DLUMAREL_TESTS=ON -DLUMAREL_DOCS=OFF "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch"

.PHONY: build run docs test test-sanitize package-linux windows package-windows package-windows-sdk test-windows bench fuzz web run-web test-web clean

# Everything: the programs, the tests, the benchmark's programs and the API reference.
build:
	@tools/install-deps.sh build test-build
	@cmake -S . -B build -DLUMAREL_TESTS=ON -DLUMAREL_DOCS=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS)

# The programs alone, from the build group alone; a build folder configured before keeps its
# settings (tests and all). With no display tools/run.sh brings Xvfb and the screenshot tools.
run:
	@tools/install-deps.sh build
	@cmake -S . -B build $(if $(wildcard build/CMakeCache.txt),,-DLUMAREL_TESTS=OFF) $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS) --target lumarel_programs
	@tools/run.sh build

# build/docs/html/index.html: the reference of the installed headers (Doxygen).
docs:
	@tools/install-deps.sh build test-build
	@cmake -S . -B build -DLUMAREL_DOCS=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build --target lumarel_docs

test: build
	@tools/install-deps.sh test
	@cd build && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	@tools/install-deps.sh build test-build test
	@cmake -S . -B build-sanitize -DLUMAREL_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@cd build-sanitize && ctest --output-on-failure -j $(JOBS)

# build/packages/: the Debian packages lumarel and liblumarel-dev (cmake/LumarelLinuxPackages.cmake).
package-linux: build
	@tools/install-deps.sh package
	@cd build && cpack

windows:
	@tools/install-deps.sh windows
	@cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=tools/mingw-w64-x86_64.cmake >/dev/null
	@cmake --build build-windows -j $(JOBS)

# build-windows/lumarel-windows-x86_64.zip: lumarel.exe, orbit.exe and Content in one folder.
package-windows: windows
	@cmake --build build-windows --target package_windows

# build-windows/lumarel-windows-sdk-x86_64.zip: headers, static libraries, the CMake package and
# the mingw-w64 toolchain file, for programs of one's own cross-built for Windows.
package-windows-sdk: windows
	@cmake --build build-windows --target package_windows_sdk

test-windows: package-windows package-windows-sdk
	@tools/test-windows.sh build-windows

# A measurement, not a test: start-up and frame rate beside GLFW and Win32 programs, and the
# browser rows beside a bare WebGL 2 page and the scene on Emscripten's HTML5 API (tools/bench/).
bench: build windows web
	@tools/install-deps.sh test bench
	@tools/bench/run.sh build build/bench build-windows build-windows/bench
	@[ -d build-web/browser-tests/node_modules ] || npm ci --no-audit --no-fund --prefix build-web/browser-tests >/dev/null
	@node tools/bench/browser.mjs build-web

# The fuzz targets under libFuzzer for FUZZ_SECONDS each (build-fuzz/), after their regressions.
FUZZ_SECONDS ?= 60
fuzz:
	@tools/install-deps.sh build test-build fuzz
	@JOBS=$(JOBS) tools/fuzz.sh $(FUZZ_SECONDS)

# build-web/: the program and the orbit example for the browser (lumarel.html, orbit.html with
# their .js, .wasm and .data), built with Debian's Emscripten; its Node finds Debian's modules.
web: export NODE_PATH = /usr/share/nodejs
web:
	@tools/install-deps.sh web
	@emcmake cmake -S . -B build-web $(WEB_CMAKE_FLAGS) >/dev/null
	@cmake --build build-web -j $(JOBS)

# The browser layer: the pages in headless Chromium (tests/browser/).
test-web: web
	@cd build-web && ctest --output-on-failure -j $(JOBS) -L browser

# Serves build-web/ on 127.0.0.1 and prints the address.
run-web: web
	@python3 tools/web/serve.py build-web

clean:
	rm -rf build build-sanitize build-windows build-fuzz build-web
