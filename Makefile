# The two commands: `make run` and `make test`. Each first installs what the machine lacks.
# Two build trees: the Linux one in $(BUILD_DIR), and the Windows one, cross-built with
# MinGW-w64 and tested under Wine, in $(WINDOWS_BUILD_DIR). `make run` needs only the first.
BUILD_DIR ?= build
WINDOWS_BUILD_DIR ?= $(BUILD_DIR)/windows
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps deps-windows build build-linux build-windows run test bench package clean

all: build

deps:
	@bash scripts/install-deps.sh

deps-windows:
	@bash scripts/install-deps.sh windows

build: build-linux build-windows

build-linux: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD_DIR) -j$(JOBS)

# The Linux veldrana-sim is the reference the Windows one is compared with. The toolchain
# counts only at the first configure; later ones would call it unused.
build-windows: deps-windows build-linux
	@cmake -S . -B $(WINDOWS_BUILD_DIR) --toolchain cmake/mingw-w64-x86_64.cmake --no-warn-unused-cli \
		-DCMAKE_BUILD_TYPE=Release -DVELDRANA_NATIVE_BUILD_DIR=$(abspath $(BUILD_DIR)) >/dev/null
	@cmake --build $(WINDOWS_BUILD_DIR) -j$(JOBS)

# Both trees' tests run, even when the first has failures.
test: build
	@status=0; \
	(cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)) || status=1; \
	(cd $(WINDOWS_BUILD_DIR) && ctest --output-on-failure -j$(JOBS)) || status=1; \
	exit $$status

run: build-linux
	@bash scripts/run-window.sh $(BUILD_DIR)

bench: build-linux
	@bash scripts/run-benchmarks.sh $(BUILD_DIR)

# The Debian package, $(BUILD_DIR)/veldrana_<version>_<architecture>.deb, and the Windows
# installer and portable zip, which every build of the Windows tree makes:
# $(WINDOWS_BUILD_DIR)/veldrana-<version>-setup.exe and veldrana-<version>-windows-x64.zip.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB
	@ls -l $(WINDOWS_BUILD_DIR)/veldrana-*-setup.exe $(WINDOWS_BUILD_DIR)/veldrana-*-windows-x64.zip

clean:
	rm -rf $(BUILD_DIR) build-sanitize build-fuzz build-multi
