#!/usr/bin/env bash
# The portable zip: one folder named after the release holding exactly the programs, the
# licence, the third-party notices and LEIA-ME.txt; the programs run from where they were
# unpacked (veldrana-sim.exe answers --version under Wine); LEIA-ME.txt, in Portuguese and
# then in English, names both programs, says how to start them and that nothing is installed.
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
    echo "$folder/LEIA-ME.txt"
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
readme=$scratch/$folder/LEIA-ME.txt
# Notepad's kind of text: UTF-8 with Windows line ends, every one of them.
if [ "$(grep -c $'\r$' "$readme")" != "$(wc -l <"$readme")" ] || ! iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null; then
    echo "FAIL: LEIA-ME.txt is not UTF-8 text with Windows line ends" >&2
    exit 1
fi
text=$(tr -d '\r' <"$readme")
english=$(grep -n '^In English$' <<<"$text" | cut -d: -f1)
if [ -z "$english" ]; then
    echo "FAIL: LEIA-ME.txt has no English part" >&2
    exit 1
fi
# shellcheck disable=SC2034  # read through ${!part} below
portuguese=$(head -n "$((english - 1))" <<<"$text")
english=$(tail -n "+$english" <<<"$text")
while IFS='|' read -r part pattern; do
    if ! grep -qF -- "$pattern" <<<"${!part}"; then
        echo "FAIL: the $part part of LEIA-ME.txt does not say \"$pattern\"" >&2
        exit 1
    fi
done <<CHECKS
portuguese|Veldrana $version
portuguese|veldrana.exe
portuguese|veldrana-sim.exe --help
portuguese|duplo clique em veldrana.exe
portuguese|Nada é instalado
english|veldrana.exe
english|veldrana-sim.exe --help
english|Double-click veldrana.exe
english|Nothing is installed
CHECKS
if grep -q '@' "$readme"; then
    echo "FAIL: LEIA-ME.txt keeps a placeholder" >&2
    exit 1
fi
echo "portable zip: $* and LEIA-ME.txt"
