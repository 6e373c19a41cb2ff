#!/bin/bash
# Writes a site folder of COUNT pages (2,000 by default) made of the real HTML documentation
# installed on the machine (the Python manual of python3-doc and the other manuals under
# /usr/share/doc, each file once): the documents' bodies follow one another and are cut into
# pages of about even size, each cut before a line that starts an element (a section, a heading,
# a paragraph, a list, a table, a block of code), each page beginning with the head of the
# document it starts in and ending the body and the page. No page repeats another.
#   bench/make-doc-site.sh OUT [COUNT]
set -eu
out=${1:?the folder to write}
count=${2:-2000}
[ -n "$(find -L /usr/share/doc -path '*python3*' -name 'genindex-all.html' -print -quit)" ] || {
    echo "no Python manual found: install python3-doc" >&2
    exit 1
}
mkdir -p "$out"
mapfile -t docs < <(find -L /usr/share/doc -name '*.html' -type f -print0 | LC_ALL=C sort -z |
    xargs -0 md5sum | awk '!seen[$1]++ { sub(/^[^ ]+  /, ""); print }')
total=$(cat "${docs[@]}" | wc -c)
LC_ALL=C awk -v out="$out" -v count="$count" -v target=$((total * 9 / 10 / count)) '
    function finish() {
        if (name == "") return
        printf "</body>\n</html>\n" > name
        close(name)
        name = ""
        ++written
    }
    function begin() {
        name = sprintf("%s/%04d-%s", out, written, source)
        printf "%s", head > name
        size = length(head)
    }
    FNR == 1 { in_head = 1; head = ""; source = FILENAME; sub(/.*\//, "", source) }
    in_head {
        head = head $0 "\n"
        if (tolower($0) ~ /<body/) in_head = 0
        next
    }
    tolower($0) ~ /<\/body>/ { nextfile }
    name == "" || (size >= target && $0 ~ /^[ \t]*<(section|div|h[1-6]|p|dl|ul|ol|table|pre)[ >]/) {
        finish()
        if (written >= count) exit
        begin()
    }
    { print > name; size += length($0) + 1 }
    END { if (written < count) finish() }
' "${docs[@]}"
made=$(find "$out" -name '*.html' | wc -l)
[ "$made" -eq "$count" ] || { echo "made $made pages, not $count" >&2; exit 1; }
