#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
#   scripts/install-deps.sh           the Linux program, its tests and its package, and the
#                                     format check of .ci/run (clang-format)
#   scripts/install-deps.sh windows   also the Windows build: the MinGW-w64 cross compiler,
#                                     GoogleTest's sources, Wine to run the tests, NSIS and zip
#   scripts/install-deps.sh web       also the WebAssembly build: Emscripten, GoogleTest's
#                                     sources and node to run the tests; the page's font
#                                     packer (fontTools, brotli) and headless Chromium with
#                                     Selenium for its end-to-end test
# Does nothing when every package is already present, so repeated runs are fast.
set -euo pipefail

packages=(
    g++ cmake make ninja-build pkg-config
    qt6-base-dev libxkbcommon-dev
    libgtest-dev libbenchmark-dev libfmt-dev libmpfr-dev
    clang libclang-rt-14-dev clang-format shellcheck
    fonts-wine fonts-liberation
    xvfb xauth xdotool x11-utils imagemagick python3 openbox
    dpkg-dev desktop-file-utils appstream lintian man-db
)
windows_packages=(
    g++-mingw-w64-x86-64-posix googletest
    wine64
    nsis zip unzip
)
web_packages=(
    emscripten googletest nodejs
    python3-fonttools python3-brotli
    chromium chromium-driver python3-selenium python3-pil python3-numpy
)
case "${1:-}" in
    "") ;;
    windows) packages+=("${windows_packages[@]}") ;;
    web) packages+=("${web_packages[@]}") ;;
    *)
        echo "usage: $0 [windows|web]" >&2
        exit 2
        ;;
esac

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    run=(sudo)
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
    run=(sudo)
else
    echo "error: these Debian packages are missing and cannot be installed" >&2
    echo "       (not root, and sudo is not available): ${missing[*]}" >&2
    echo "       install them with: apt-get install ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq "${missing[@]}"
