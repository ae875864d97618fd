#!/usr/bin/env bash
# Builds the Debian package with cpack into a scratch folder, unpacks it with dpkg-deb and
# checks its files, its desktop entry and its control fields.
# Usage: debian_package_test.sh CPACK BUILD_DIR SCRATCH_DIR VERSION
set -euo pipefail
cpack=$1 build=$2 scratch=$3 version=$4
# shellcheck source=package_checks.sh
source "$(dirname "$0")/package_checks.sh"

rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$build" && "$cpack" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1) || {
    cat "$scratch/cpack.log" >&2
    exit 1
}
arch=$(dpkg --print-architecture)
package=$scratch/veldrana_${version}_${arch}.deb
if [ ! -f "$package" ]; then
    echo "FAIL: cpack wrote no $(basename "$package"):" >&2
    ls "$scratch" >&2
    exit 1
fi

field() {
    dpkg-deb -f "$package" "$1"
}
while IFS='|' read -r name expected; do
    actual=$(field "$name")
    [ "$actual" = "$expected" ] || fail "control field $name is '$actual', expected '$expected'"
done <<FIELDS
Package|veldrana
Version|$version
Architecture|$arch
Section|science
Maintainer|Veldrana <veldrana@example.org>
FIELDS
# The libraries from dpkg-shlibdeps (Gui for both programs, Widgets for the window), and the
# fonts that no linker sees.
depends=$(field Depends)
depended=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for needed in libc6 libstdc++6 libqt6widgets6 libqt6gui6 fonts-wine fonts-liberation; do
    grep -qxF "$needed" <<<"$depended" || fail "Depends lacks $needed: $depends"
done
grep -q 'pivô' <<<"$(field Description)" || fail "the description has no Portuguese text"

# Everything belongs to root; dpkg-deb -c lists owner/group in the second column.
if dpkg-deb -c "$package" | awk '$2 != "root/root"' | grep .; then
    fail "the package holds files not owned by root"
fi

# Debian's own checker: no error and no warning, and no override (every rule applies here).
report=$(lintian --no-tag-display-limit "$package" 2>&1 | grep -v 'running with root privileges' ||
    true)
if grep -E '^[EW]: ' <<<"$report" >&2; then
    fail "lintian reports errors or warnings on the package"
fi

# The copyright file names the project's licence and quotes LICENSE's permission text.
copyright=$(dpkg-deb --fsys-tarfile "$package" | tar -xOf - ./usr/share/doc/veldrana/copyright)
grep -qx 'License: Expat' <<<"$copyright" || fail "the copyright file does not name Expat (MIT)"
grep -qF ' Permission is hereby granted, free of charge' <<<"$copyright" ||
    fail "the copyright file lacks the licence text"
changelog=$(dpkg-deb --fsys-tarfile "$package" | tar -xOf - ./usr/share/doc/veldrana/changelog.gz |
    gzip -dc)
head -n 1 <<<"$changelog" | grep -qx "veldrana ($version) unstable; urgency=medium" ||
    fail "the changelog does not start with version $version: $(head -n 1 <<<"$changelog")"

tree=$scratch/tree
dpkg-deb -x "$package" "$tree"
[ "$(ls -A "$tree")" = usr ] || fail "the package installs outside /usr: $(ls -A "$tree")"
check_prefix "$tree/usr" "$version"
for elf in bin/veldrana bin/veldrana-sim; do
    if readelf -S "$tree/usr/$elf" | grep -q '\.symtab'; then
        fail "$elf is not stripped"
    fi
done

[ "$failures" -eq 0 ] || exit 1
echo "package: $(basename "$package"), $(stat -c %s "$package") bytes; Depends: $depends"
