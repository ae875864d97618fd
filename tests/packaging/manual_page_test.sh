#!/usr/bin/env bash
# The manual page of the build tree against its veldrana-sim --help, without installing.
# Usage: manual_page_test.sh PAGE PROGRAM
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=package_checks.sh
source "$(dirname "$0")/package_checks.sh"

check_manual_options "$1" "$2"
[ "$failures" -eq 0 ] || exit 1
echo "manual page: every option of --help, each as --help names it, with its default"
