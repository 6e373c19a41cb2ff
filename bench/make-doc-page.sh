#!/bin/bash
# Writes one large page made from real HTML documentation installed on the machine, never from a
# repeated snippet: the head of the first document, then the bodies of the documents in turn
# until the page holds about the size asked for (13.5 MB by default), then the page's end.
#   bench/make-doc-page.sh /tmp/page.html [bytes] [documentation folder]
# The documentation comes from a Debian package such as python3-doc (/usr/share/doc/python3*).
set -eu
out=${1:?the page to write}
size=${2:-14155776}
docs=${3:-$(ls -d /usr/share/doc/python3*/html 2> /dev/null | while read -r d; do
    [ -n "$(find -L "$d" -name '*.html' -print -quit)" ] && echo "$d"; done | head -1)}
[ -d "$docs" ] || { echo "no HTML documentation found; install python3-doc" >&2; exit 1; }
mapfile -t files < <(find -L "$docs" -name '*.html' | sort)
sed -n '1,/<body/Ip' "${files[0]}" > "$out"
for file in "${files[@]}"; do
    sed -n '/<body/I,/<\/body>/Ip' "$file" | sed '1d;$d' >> "$out"
    [ "$(stat -c %s "$out")" -ge "$size" ] && break
done
printf '</body>\n</html>\n' >> "$out"
