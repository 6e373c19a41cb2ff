#!/bin/bash
# Writes a page of SIZE bytes made of real documentation installed on the machine: the HTML
# files of a manual (by default the Python manual of Debian's python3-doc) joined in the order
# of their names, cut at SIZE. Its text does not repeat, as a user's page does not, so that no
# measurement finds its work already done by the one before. ONELINE=1 makes it one single line
# (a minified page): each line end becomes a blank. Several folders are read one after another,
# for a manual smaller than SIZE (valgrind's, then Node.js's).
#   bench/make-real-page.sh SIZE OUT [FOLDER...]
set -eu
size=${1:?size in bytes}
out=${2:?the page to write}
shift 2
docs=("$@")
if [ ${#docs[@]} -eq 0 ]; then
    docs=("$(dirname "$(find /usr/share/doc -path '*python3*' -name 'genindex-all.html' | sort |
        head -1)")")
fi
for folder in "${docs[@]}"; do
    [ -d "$folder" ] || {
        echo "no HTML manual found in '$folder': install python3-doc or name a folder" >&2
        exit 1
    }
done
for folder in "${docs[@]}"; do
    find -L "$folder" -name '*.html' -type f | LC_ALL=C sort | xargs cat 2> /dev/null
done |
    if [ "${ONELINE:-0}" = 1 ]; then tr '\r\n' '  '; else cat; fi |
    head -c "$size" > "$out"
[ "$(stat -c %s "$out")" -eq "$size" ] || {
    echo "the manuals in ${docs[*]} hold less than $size bytes" >&2
    exit 1
}
