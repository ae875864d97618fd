# The two commands: `make run` and `make test`. Each first installs what the machine lacks.
# Three build trees: the Linux one in $(BUILD_DIR); the Windows one, cross-built with
# MinGW-w64 and tested under Wine, in $(WINDOWS_BUILD_DIR); the WebAssembly one, built with
# Emscripten and tested under node, in $(WEB_BUILD_DIR). `make run` needs only the first.
BUILD_DIR ?= build
WINDOWS_BUILD_DIR ?= $(BUILD_DIR)/windows
WEB_BUILD_DIR ?= $(BUILD_DIR)/web
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# ON turns every compiler warning into an error, in all three trees (.ci/run does). Off by
# default, so that a newer compiler's new warning does not stop a user's build; passed at every
# configure, so that a tree builds as the last command asked.
WARNINGS_AS_ERRORS ?= OFF
CONFIGURE_FLAGS = -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WARNINGS_AS_ERRORS)

.PHONY: all deps deps-windows deps-web build build-linux build-windows web run test bench package \
	clean

all: build

deps:
	@bash scripts/install-deps.sh

deps-windows:
	@bash scripts/install-deps.sh windows

deps-web:
	@bash scripts/install-deps.sh web

build: build-linux build-windows web

build-linux: deps
	@cmake -S . -B $(BUILD_DIR) $(CONFIGURE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR) -j$(JOBS)

# The Linux veldrana-sim is the reference the Windows one is compared with. The toolchain
# counts only at the first configure; later ones would call it unused.
build-windows: deps-windows build-linux
	@cmake -S . -B $(WINDOWS_BUILD_DIR) --toolchain cmake/mingw-w64-x86_64.cmake --no-warn-unused-cli \
		$(CONFIGURE_FLAGS) -DVELDRANA_NATIVE_BUILD_DIR=$(abspath $(BUILD_DIR)) >/dev/null
	@cmake --build $(WINDOWS_BUILD_DIR) -j$(JOBS)

# The platform-free core, veldrana-sim and their tests for node, and the page:
# $(WEB_BUILD_DIR)/veldrana.html, one self-contained file, and $(WEB_BUILD_DIR)/site/ for a web
# server (cmake/WebAssembly.cmake). The node veldrana-sim is compared with the Linux one.
web: deps-web build-linux
	@emcmake cmake -S . -B $(WEB_BUILD_DIR) $(CONFIGURE_FLAGS) \
		-DVELDRANA_NATIVE_BUILD_DIR=$(abspath $(BUILD_DIR)) >/dev/null
	@cmake --build $(WEB_BUILD_DIR) -j$(JOBS)

# Every tree's tests run, even when an earlier one has failures.
test: build
	@status=0; \
	(cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)) || status=1; \
	(cd $(WINDOWS_BUILD_DIR) && ctest --output-on-failure -j$(JOBS)) || status=1; \
	(cd $(WEB_BUILD_DIR) && ctest --output-on-failure -j$(JOBS)) || status=1; \
	exit $$status

run: build-linux
	@bash scripts/run-window.sh $(BUILD_DIR)

bench: build-linux
	@bash scripts/run-benchmarks.sh $(BUILD_DIR)

# The Debian package, $(BUILD_DIR)/veldrana_<version>_<architecture>.deb, and the Windows
# installer and portable zip, which every build of the Windows tree makes:
# $(WINDOWS_BUILD_DIR)/veldrana-<version>-setup.exe and veldrana-<version>-windows-x64.zip;
# and the page, which `web` builds.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB
	@ls -l $(WINDOWS_BUILD_DIR)/veldrana-*-setup.exe $(WINDOWS_BUILD_DIR)/veldrana-*-windows-x64.zip
	@ls -l $(WEB_BUILD_DIR)/veldrana.html $(WEB_BUILD_DIR)/site

clean:
	rm -rf $(BUILD_DIR) build-sanitize build-fuzz build-multi
