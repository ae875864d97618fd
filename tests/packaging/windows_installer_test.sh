#!/usr/bin/env bash
# The Windows installer under Wine, in a prefix of its own made for the test: a silent install
# puts the programs, the licence, the third-party notices and the uninstaller into Program
# Files\Veldrana, the Start-menu shortcut for all users (with the window program) and the
# uninstall entry of Apps & features. Installing again over it, with veldrana.exe running and
# the entry naming a newer version, closes the program and leaves the same installation. A
# silent uninstall while veldrana.exe runs closes it and takes all of it away again; one while
# veldrana-sim.exe runs fails and keeps the files and the entry.
# Usage: windows_installer_test.sh SETUP.exe SCRATCH_DIR VERSION4 PROGRAM...
#   PROGRAM: the programs the installer holds, without .exe (veldrana, veldrana-sim)
set -euo pipefail
setup=$1 scratch=$2 version4=$3
shift 3
programs=("$@")
# shellcheck source-path=SCRIPTDIR source=../../scripts/wine-env.sh
source "$(dirname "$0")/../../scripts/wine-env.sh"

rm -rf "$scratch"
mkdir -p "$scratch"
# The prefix is large (about 700 MB): it goes when the test ends, however it ends.
cleanup() {
    wineserver_cmd -k 2>/dev/null || true
    rm -rf "$scratch"
}
# The window program needs a display.
# shellcheck source=scripts/start-xvfb.sh source-path=SCRIPTDIR/../..
. "$(dirname "$0")/../../scripts/start-xvfb.sh"
on_exit cleanup
wine_use_prefix "$scratch/prefix"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The installer's own version information carries the copyright line too.
strings -e l "$setup" | grep -qxF "Copyright (c) 2026 The Veldrana developers" ||
    fail "the installer's version information has no copyright line"

drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Veldrana"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Veldrana.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veldrana'

# value NAME [KEY]: the data of one value of the uninstall entry, or of KEY ("" when absent).
value() {
    { "$WINE" reg query "${2:-$key}" /v "$1" 2>/dev/null || true; } | tr -d '\r' |
        sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

# Windows paths as the registry holds them.
dir='C:\Program Files\Veldrana'

# The installer, silently; then everything it put in place.
install_and_check() {
    local status=0
    "$WINE" "$setup" /S || status=$?
    timeout 120 "$WINESERVER" -w || fail "a program still runs after the installer"
    [ "$status" -eq 0 ] || fail "the installer ended with exit status $status"
    check_installation
}

check_installation() {
    local expected found icon name expected_value actual size kib
    expected=$({
        printf '%s.exe\n' "${programs[@]}" uninstall
        printf '%s\n' LICENSE.txt THIRD-PARTY-NOTICES.txt
    } | LC_ALL=C sort)
    found=
    if [ -d "$folder" ]; then
        found=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    fi
    [ "$found" = "$expected" ] || fail "Program Files\\Veldrana holds \"$found\", expected \"$expected\""
    [ -f "$shortcut" ] || fail "no Start-menu shortcut Veldrana.lnk for all users"
    # The link keeps its target's path (in ANSI and in UTF-16).
    [ -f "$shortcut" ] && ! grep -aq 'Veldrana\\veldrana.exe' "$shortcut" &&
        ! tr -d '\0' <"$shortcut" | grep -aq 'Veldrana\\veldrana.exe' &&
        fail "the shortcut does not lead to veldrana.exe"
    icon="$dir\\veldrana.exe,0"

    while IFS='|' read -r name expected_value; do
        actual=$(value "$name")
        [ "$actual" = "$expected_value" ] ||
            fail "uninstall entry $name is \"$actual\", expected \"$expected_value\""
    done <<LIST
DisplayName|Veldrana
DisplayVersion|$version4
Publisher|Veldrana
DisplayIcon|$icon
InstallLocation|$dir
UninstallString|"$dir\\uninstall.exe"
QuietUninstallString|"$dir\\uninstall.exe" /S
LIST
    # Apps & features shows EstimatedSize in KiB: the installed files' size, rounded.
    size=$(value EstimatedSize)
    kib=$(du -k --apparent-size -s "$folder" 2>/dev/null | cut -f1 || echo 0)
    if [ -z "$size" ] || [ $((size)) -lt $((kib - 8)) ] || [ $((size)) -gt $((kib + 8)) ]; then
        fail "EstimatedSize is \"$size\", the files take about $kib KiB"
    fi
}

# start_window: veldrana.exe from the installation, until its window shows.
start_window() {
    "$WINE" "$dir\\veldrana.exe" >/dev/null 2>&1 &
    find_window Veldrana 60 >/dev/null || fail "veldrana.exe showed no window"
}

gone() {
    [ ! -e "$folder" ] || fail "$1: Program Files\\Veldrana is still there: $(ls "$folder")"
    [ ! -e "$shortcut" ] || fail "$1: the Start-menu shortcut is still there"
    if "$WINE" reg query "$key" >/dev/null 2>&1; then fail "$1: the uninstall entry is still there"; fi
}

install_and_check

# Over a running copy, whose entry names a newer version: the program is closed and the
# installation is this one again.
"$WINE" reg add "$key" /v DisplayVersion /d 99.0.0.0 /f >/dev/null
start_window
install_and_check
if find_window Veldrana 0 >/dev/null; then fail "the installer left veldrana.exe running"; fi

# The uninstaller copies itself away and returns at once: wait for the server to go idle. The
# running window program is closed, not left behind.
start_window
status=0
"$WINE" "$dir\\uninstall.exe" /S || status=$?
timeout 120 "$WINESERVER" -w || fail "a program still runs after the uninstaller"
[ "$status" -eq 0 ] || fail "the uninstaller ended with exit status $status"
gone "uninstalled while veldrana.exe ran"

# veldrana-sim.exe, which has no window to close, running a long run: the uninstaller (run in
# place, so that its exit status is its own) fails before removing anything.
install_and_check
"$WINE" "$dir\\veldrana-sim.exe" --ticks 1000000000 --summary >/dev/null 2>&1 &
sleep 3
# "_?=" takes the rest of the command line as it stands, unquoted: a batch file gives it so.
printf '@"%s\\uninstall.exe" /S _?=%s\r\n@exit /b %%ERRORLEVEL%%\r\n' "$dir" "$dir" \
    >"$drive/uninstall-in-place.bat"
status=0
"$WINE" cmd /c 'C:\uninstall-in-place.bat' || status=$?
[ "$status" -ne 0 ] || fail "the uninstaller reported success while veldrana-sim.exe ran"
[ -f "$folder/veldrana-sim.exe" ] || fail "veldrana-sim.exe went while it ran"
[ "$(value DisplayName)" = Veldrana ] || fail "the uninstall entry went while files stayed"
[ -f "$shortcut" ] || fail "the shortcut went while the program stayed"
wineserver_cmd -k
# Nothing running: now it goes.
"$WINE" "$dir\\uninstall.exe" /S
timeout 120 "$WINESERVER" -w || fail "a program still runs after the uninstaller"
gone "uninstalled after veldrana-sim.exe ended"

# For the current user only: the user's folder, shortcut and entry; nothing of the machine's.
user=${USER:-$(id -un)}  # Wine's user is the Unix one
profile="$drive/users/$user"
user_folder="$profile/AppData/Local/Programs/Veldrana"
user_shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Veldrana.lnk"
user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veldrana'
user_dir="C:\\users\\$user\\AppData\\Local\\Programs\\Veldrana"
"$WINE" "$setup" /S /CurrentUser
timeout 120 "$WINESERVER" -w || fail "a program still runs after the installer"
for program in "${programs[@]}"; do
    [ -f "$user_folder/$program.exe" ] || fail "for the current user: no $program.exe in $user_folder"
done
[ -f "$user_shortcut" ] || fail "for the current user: no shortcut in the user's Start menu"
[ "$(value InstallLocation "$user_key")" = "$user_dir" ] ||
    fail "for the current user: the user's entry names \"$(value InstallLocation "$user_key")\""
gone "installed for the current user"  # nothing in Program Files, no machine entry
"$WINE" "$user_dir\\uninstall.exe" /S
timeout 120 "$WINESERVER" -w || fail "a program still runs after the uninstaller"
[ ! -e "$user_folder" ] || fail "for the current user: $user_folder is still there"
[ ! -e "$user_shortcut" ] || fail "for the current user: the user's shortcut is still there"
if "$WINE" reg query "$user_key" >/dev/null 2>&1; then
    fail "for the current user: the user's entry is still there"
fi

[ "$failures" -eq 0 ] || exit 1
echo "installer: ${programs[*]} installed, registered and removed again, for all users and" \
    "for the current user"
