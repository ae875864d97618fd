# Writes CHANGELOG.md's released versions as a Debian changelog, newest first, each entry's
# bullet points wrapped at 78 columns. Variables: package, maintainer.
function flush() {
    if (item != "") {
        wrap(item)
        item = ""
    }
}
function wrap(text,    words, n, i, line) {
    n = split(text, words, " ")
    line = "  *"
    for (i = 1; i <= n; i++) {
        if (length(line) + 1 + length(words[i]) > 78) {
            print line
            line = "   "
        }
        line = line " " words[i]
    }
    print line
}
function close_entry() {
    flush()
    if (version != "") {
        print ""
        printf " -- %s  %s\n", maintainer, date
        print ""
    }
}
/^## \[Unreleased\]/ { close_entry(); version = ""; next }
/^## \[[0-9]/ {
    close_entry()
    version = $2
    gsub(/[\[\]]/, "", version)
    cmd = "LC_ALL=C date -u -R -d " $4 "T12:00:00Z"
    cmd | getline date
    close(cmd)
    printf "%s (%s) unstable; urgency=medium\n\n", package, version
    next
}
version == "" { next }
/^### / { flush(); next }
/^- / { flush(); item = substr($0, 3); gsub(/`/, "", item); next }
/^  [^ ]/ && item != "" { sub(/^ +/, ""); gsub(/`/, ""); item = item " " $0; next }
/^$/ { flush() }
END { close_entry() }
