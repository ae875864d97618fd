#!/usr/bin/env bash
# The portable zip: one folder named after the release holding exactly the programs, the
# licence and the third-party notices; the programs run from where they were unpacked
# (veldrana-sim.exe answers --version under Wine).
# Usage: windows_zip_test.sh ZIP SCRATCH_DIR VERSION PROGRAM...
set -euo pipefail
zip=$1 scratch=$2 version=$3
shift 3
wine_run=$(dirname "$0")/../../scripts/wine-run.sh
rm -rf "$scratch"
mkdir -p "$scratch"
unzip -q "$zip" -d "$scratch"

folder=veldrana-$version-windows-x64
expected=$({
    for program in "$@"; do echo "$folder/$program.exe"; done
    echo "$folder/LICENSE.txt"
    echo "$folder/THIRD-PARTY-NOTICES.txt"
} | LC_ALL=C sort)
found=$(cd "$scratch" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$found" != "$expected" ]; then
    echo "FAIL: the zip holds \"$found\", expected \"$expected\"" >&2
    exit 1
fi
answer=$("$wine_run" "$scratch/$folder/veldrana-sim.exe" --version | tr -d '\r')
if [[ "$answer" != *"$version"* ]]; then
    echo "FAIL: veldrana-sim.exe --version from the zip said \"$answer\"" >&2
    exit 1
fi
# The version resource names the licence's copyright holder (UTF-16 text in the resource).
if ! strings -e l "$scratch/$folder/veldrana.exe" |
    grep -qxF "Copyright (c) 2026 The Veldrana developers"; then
    echo "FAIL: veldrana.exe's version information has no copyright line" >&2
    exit 1
fi
for text in LICENSE.txt THIRD-PARTY-NOTICES.txt; do
    grep -q "Veldrana" "$scratch/$folder/$text" || {
        echo "FAIL: $text in the zip does not speak of Veldrana" >&2
        exit 1
    }
done
echo "portable zip: $*"
