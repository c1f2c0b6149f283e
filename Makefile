# Commands for people; see README.md.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: build run docs test test-sanitize package-linux windows package-windows package-windows-sdk test-windows bench fuzz clean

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

# A measurement, not a test: start-up and frame rate beside GLFW and Win32 programs (tools/bench/).
bench: build windows
	@tools/install-deps.sh test bench
	@tools/bench/run.sh build build/bench build-windows build-windows/bench

# The fuzz targets under libFuzzer for FUZZ_SECONDS each (build-fuzz/), after their regressions.
FUZZ_SECONDS ?= 60
fuzz:
	@tools/install-deps.sh build test-build fuzz
	@JOBS=$(JOBS) tools/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build build-sanitize build-windows build-fuzz
