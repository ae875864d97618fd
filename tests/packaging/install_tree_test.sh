#!/usr/bin/env bash
# Installs the build into a scratch prefix with `cmake --install` and checks the tree.
# Usage: install_tree_test.sh CMAKE BUILD_DIR SCRATCH_DIR VERSION
set -euo pipefail
cmake=$1 build=$2 scratch=$3 version=$4
# shellcheck source=package_checks.sh
source "$(dirname "$0")/package_checks.sh"

rm -rf "$scratch"
mkdir -p "$scratch"
prefix=$scratch/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log"

check_prefix "$prefix" "$version"
[ "$failures" -eq 0 ] || exit 1
echo "install tree: $(expected_files | wc -l) files as expected"
