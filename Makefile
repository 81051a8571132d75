# Two commands do everything on a fresh Debian machine:
#   make run    install what is missing, build and start Brenlow
#   make test   install what is missing, build and run every test
#   make package  build the Debian package brenlow-indexer_<version>_<arch>.deb
#   make windows  build the Windows program and its tests (Qt for Windows is built once first)
#   make windows-installer  build Brenlow-Indexer-<version>-setup.exe
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
PACKAGE_BUILD ?= build-package
WINDOWS_BUILD ?= build-windows
QT_WINDOWS ?= $(HOME)/.cache/brenlow/qt-6.4.2-mingw64
JOBS       ?= $(shell nproc)
CTEST_ARGS ?=

.PHONY: run test asan bench package deps build clean windows windows-installer windows-test notice-measure notice-keystrokes

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/Brenlow

# The Windows suite (under wine64) runs too wherever Qt for Windows has been built.
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)
	@if [ -f "$(QT_WINDOWS)/.brenlow-complete" ]; then \
	  $(MAKE) --no-print-directory windows-test; \
	else \
	  echo "Windows suite skipped: no Qt for Windows in $(QT_WINDOWS);" \
	       "scripts/install-deps --windows builds it (once per machine, 20 to 60 minutes)"; \
	fi

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DBRENLOW_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The benchmark program, with Google Benchmark and SQLite installed first (make test
# builds it too wherever they are installed, and skips it otherwise).
bench:
	@scripts/install-deps --bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRENLOW_BUILD_TESTS=OFF -DBRENLOW_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/brenlow_bench

# The notice reader measured against a corpus of notices with their keyed records
# (NOTICES=path/notices.json; PLACES and NAMES name files of known places and names).
NOTICES ?= ../shared/notices/notices.json
notice-measure: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target notice-read
	scripts/notice-measure --reader $(BUILD)/bin/notice-read $(if $(PLACES),--places $(PLACES)) $(if $(NAMES),--names $(NAMES)) $(NOTICES)

# The keys to key the same corpus from its texts through the window, against a spreadsheet.
notice-keystrokes: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target notice-read
	scripts/notice-keystrokes --reader $(BUILD)/bin/notice-read $(if $(PLACES),--places $(PLACES)) $(if $(NAMES),--names $(NAMES)) $(NOTICES)

# The package is built from a release build of its own, without tests or benchmarks;
# the .deb lands in $(PACKAGE_BUILD), and lintian and appstreamcli check it
# (scripts/check-package).
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBRENLOW_BUILD_TESTS=OFF -DBRENLOW_BUILD_BENCH=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target package
	@ls -l $(PACKAGE_BUILD)/*.deb
	scripts/check-package $(PACKAGE_BUILD)/brenlow-indexer_*.deb

# The program for Windows, built with Debian's mingw-w64 against Qt for Windows from
# scripts/build-qt-windows (which install-deps --windows runs once); Brenlow.exe and
# everything it needs land in $(WINDOWS_BUILD)/bin.
windows:
	@scripts/install-deps --windows
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/WindowsToolchain.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRENLOW_BUILD_BENCH=OFF -DBRENLOW_QT_WINDOWS=$(QT_WINDOWS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

windows-installer: windows
	cmake --build $(WINDOWS_BUILD) --target windows-installer
	@ls -l $(WINDOWS_BUILD)/Brenlow-Indexer-*-setup.exe

# Every Windows test under wine64 on a virtual X display, the installer's among them.
windows-test: windows-installer
	@start=$$(date +%s); scripts/test-windows $(WINDOWS_BUILD) $(CTEST_ARGS); status=$$?; \
	  echo "Windows suite: $$(( $$(date +%s) - start ))s"; exit $$status

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD) $(WINDOWS_BUILD)
