#!/usr/bin/env bash
# Runs a Windows program under Wine and exits with its exit code; the MinGW build runs its
# tests through it. Usage: scripts/wine-run.sh PROGRAM.exe [ARGUMENTS...]
# The prefix is WINEPREFIX if set, else one under ~/.cache/veldrana, made on first use.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=wine-env.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
wine_use_prefix "${WINEPREFIX:-$(wine_default_prefix)}"
exec "$WINE" "$@"
