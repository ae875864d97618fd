# shellcheck shell=bash
# Checks shared by the install-tree and the Debian-package tests; sourced, not run.
# Each check prints what is wrong and counts it in $failures. The sourcing script sets
# $scratch, a folder of its own for the files the checks make.

: "${scratch:?the sourcing script sets scratch}"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Every file a prefix must hold, and nothing else.
expected_files() {
    cat <<'LIST'
bin/veldrana
bin/veldrana-sim
share/applications/veldrana.desktop
share/icons/hicolor/256x256/apps/veldrana.png
share/icons/hicolor/32x32/apps/veldrana.png
share/doc/veldrana/changelog.gz
share/doc/veldrana/copyright
share/icons/hicolor/scalable/apps/veldrana.svg
share/man/man1/veldrana-sim.1.gz
share/man/man1/veldrana.1.gz
share/metainfo/org.example.veldrana.metainfo.xml
LIST
}

# Width and height of a PNG, from its IHDR chunk.
png_size() {
    local w h
    w=$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ')
    h=$(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')
    echo "${w}x${h}"
}

is_png() {
    [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = "89504e470d0a1a0a" ]
}

desktop_value() {
    sed -n "s/^$2=//p" "$1" | head -n 1
}

# check_prefix ROOT VERSION: the files under ROOT (an install prefix) and what they say.
check_prefix() {
    local root=$1 version=$2
    local found
    found=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
    if [ "$found" != "$(expected_files | LC_ALL=C sort)" ]; then
        fail "$root holds other files than expected:"
        diff <(expected_files | LC_ALL=C sort) <(echo "$found") >&2 || true
    fi

    local program
    for program in bin/veldrana bin/veldrana-sim; do
        [ -x "$root/$program" ] || fail "$program is not executable"
    done
    # An installed program must not look for libraries in the build tree.
    local elf
    for elf in bin/veldrana bin/veldrana-sim; do
        [ -f "$root/$elf" ] || continue
        if readelf -d "$root/$elf" | grep -E 'R(UN)?PATH'; then
            fail "$elf keeps a library search path"
        fi
    done

    # The icon: one design as 32 x 32, 256 x 256 and SVG, under the name the entry gives.
    local icons=$root/share/icons/hicolor
    local size
    for size in 32x32 256x256; do
        local png=$icons/$size/apps/veldrana.png
        if ! is_png "$png"; then
            fail "$png is not a PNG"
        elif [ "$(png_size "$png")" != "$size" ]; then
            fail "$png is $(png_size "$png"), not $size"
        fi
    done
    grep -q '<svg' "$icons/scalable/apps/veldrana.svg" 2>/dev/null ||
        fail "the scalable icon is not an SVG picture"

    check_desktop_entry "$root"
    check_metainfo "$root" "$version"
    check_manual_page "$root" "$version"
    check_window_manual_page "$root" "$version"
    check_veldrana_sim "$root" "$version"
}

check_desktop_entry() {
    local root=$1
    local entry=$root/share/applications/veldrana.desktop
    [ -f "$entry" ] || return 0
    # Hints (such as two main categories) are advice; errors and warnings are not.
    local report
    if ! report=$(desktop-file-validate "$entry" 2>&1); then
        fail "desktop-file-validate rejects the entry: $report"
    elif grep -E ': (error|warning):' <<<"$report"; then
        fail "desktop-file-validate warns about the entry"
    fi
    local key expected actual
    while IFS='|' read -r key expected; do
        actual=$(desktop_value "$entry" "$key")
        [ "$actual" = "$expected" ] || fail "desktop entry $key='$actual', expected '$expected'"
    done <<'KEYS'
Type|Application
Name|Veldrana
Exec|veldrana
Icon|veldrana
Terminal|false
Categories|Education;Science;
KEYS
    # The untranslated comment is the program's own language.
    desktop_value "$entry" Comment | grep -q 'pivô central' ||
        fail "the desktop entry's comment is not the Portuguese one"
    # Every language the window speaks names and describes it.
    local language
    for language in en es; do
        for key in GenericName Comment; do
            [ -n "$(desktop_value "$entry" "${key}\\[$language\\]")" ] ||
                fail "the desktop entry has no ${key}[$language]"
        done
    done
    local exec icon
    exec=$(desktop_value "$entry" Exec)
    [ -x "$root/bin/${exec%% *}" ] || fail "the entry starts '${exec%% *}', which bin/ lacks"
    icon=$(desktop_value "$entry" Icon)
    [ -f "$root/share/icons/hicolor/32x32/apps/$icon.png" ] ||
        fail "the entry's icon '$icon' is not in the hicolor theme"
}

check_metainfo() {
    local root=$1 version=$2
    local metainfo=$root/share/metainfo/org.example.veldrana.metainfo.xml
    [ -f "$metainfo" ] || return 0
    # Clean: not even a hint. --no-net: the screenshot's address is checked for its form only.
    local report
    if ! report=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) ||
        grep -qE '^[EWIP]:' <<<"$report"; then
        fail "appstreamcli validate is not clean for the metainfo: $report"
    fi
    local language
    for language in en es; do
        grep -q "<summary xml:lang=\"$language\">" "$metainfo" ||
            fail "the metainfo has no summary in '$language'"
        [ "$(grep -c "<p xml:lang=\"$language\">" "$metainfo")" -ge 1 ] ||
            fail "the metainfo has no description in '$language'"
    done
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "the metainfo's release is not $version"
    local desktop
    desktop=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
    [ -f "$root/share/applications/$desktop" ] ||
        fail "the metainfo launches '$desktop', which share/applications lacks"
}

# check_page_form PAGE NAME VERSION SECTION...: a gzipped manual page with the title line of
# NAME (upper case) at VERSION, each SECTION, and nothing man warns about. Fails when the page
# is missing, so that its caller can stop there.
check_page_form() {
    local page=$1 name=$2 version=$3
    shift 3
    [ -f "$page" ] || return 1
    local roff
    if ! roff=$(gzip -dc "$page"); then
        fail "$page is not gzip data"
        return 1
    fi
    local section
    for section in "$@"; do
        grep -qx "\.SH \"*$section\"*" <<<"$roff" ||
            fail "$(basename "$page") has no $section section"
    done
    grep -q "^\.TH $name 1 .*$version" <<<"$roff" ||
        fail "$(basename "$page")'s title line does not name version $version"
    if command -v man >/dev/null 2>&1; then
        local warnings
        warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man reports on $(basename "$page"): $warnings"
    fi
}

check_manual_page() {
    local root=$1 version=$2
    local page=$root/share/man/man1/veldrana-sim.1.gz
    check_page_form "$page" VELDRANA-SIM "$version" NAME SYNOPSIS DESCRIPTION OPTIONS \
        "EXIT STATUS" || return 0
    check_manual_options "$page" "$root/bin/veldrana-sim"
}

# The window's page: what it is, its keys, the locale's separator and the environment.
check_window_manual_page() {
    local root=$1 version=$2
    check_page_form "$root/share/man/man1/veldrana.1.gz" VELDRANA "$version" NAME SYNOPSIS \
        DESCRIPTION KEYS "DECIMAL SEPARATOR" ENVIRONMENT || true
}

# The option entries of --help (`option_entries help`) or of the manual page rendered as text
# (`option_entries man`), one a line: the option as the entry names it ("--name ARGUMENT"),
# a tab, and the default its text states ("(default X)"), if any.
option_entries() {
    awk -v from="$1" '
        { line[NR] = $0 }
        function flush(   value, n, i, forms) {
            value = ""
            if (match(text, /\(default [^)]*\)/)) value = substr(text, RSTART, RLENGTH)
            n = split(form, forms, "\n")
            for (i = 1; i <= n; i++) print forms[i] "\t" value
            form = ""; text = ""
        }
        END {
            # --help: "  --name ARG   help", the help further on indented; the manual page:
            # "       --name ARG", the text indented below it, or beside a short name.
            tag = from == "help" ? "^  --[a-z][a-z-]*" : "^       --[a-z][a-z-]*"
            body = from == "help" ? "^      " : "^              "
            gap = from == "help" ? "   *" : " +"  # between the name and the text beside it
            for (i = 1; i <= NR; i++) {
                if (line[i] ~ tag) {
                    rest = line[i]; sub(/^ +/, "", rest)
                    name = rest; here = ""
                    # On the manual page a form is followed by its text or by another form.
                    if (from == "help" || (line[i + 1] !~ body && line[i + 1] !~ tag)) {
                        if (match(rest, gap)) {
                            name = substr(rest, 1, RSTART - 1); here = substr(rest, RSTART)
                        }
                    }
                    if (form != "" && text == "") form = form "\n" name  # one more form
                    else { if (form != "") flush(); form = name }
                    text = here
                } else if (form != "" && line[i] ~ body) {
                    text = text " " line[i]
                } else if (form != "" && (from == "help" || line[i] != "")) {
                    flush()
                }
            }
            if (form != "") flush()
        }' | sed 's/  */ /g' | LC_ALL=C sort -u
}

# check_manual_options PAGE PROGRAM: the manual page's OPTIONS describe the options of
# PROGRAM --help, option by option: each under the same name and argument, stating the same
# default, and no other.
check_manual_options() {
    local page=$1 sim=$2
    local help man
    help=$("$sim" --help | option_entries help)
    # Wide enough that no entry's first lines wrap; plain ASCII, so \- is "-".
    man=$(LC_ALL=C MANWIDTH=300 man -P cat -l "$page" 2>/dev/null |
        sed -n '/^OPTIONS$/,/^[A-Z]/p' | option_entries man)
    if [ -z "$help" ] || [ "$help" != "$man" ]; then
        fail "the manual page's options differ from --help (< --help, > manual page):"
        diff <(echo "$help") <(echo "$man") >&2 || true
    fi
}

# The installed veldrana-sim runs and draws a picture.
check_veldrana_sim() {
    local root=$1 version=$2
    local sim=$root/bin/veldrana-sim
    [ -x "$sim" ] || return 0
    local said
    said=$("$sim" --version)
    [ "$said" = "veldrana-sim $version" ] || fail "--version says '$said'"
    local picture=$scratch/run.png
    rm -f "$picture"
    if ! "$sim" --ticks 300 --percent 60 --plot "$picture"; then
        fail "the installed veldrana-sim could not draw a picture"
    elif ! is_png "$picture" || [ "$(png_size "$picture")" != 1200x800 ]; then
        fail "the picture is not a 1200 x 800 PNG"
    fi
}
