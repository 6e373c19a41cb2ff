# Helpers for the benches that time the program beside a peer, in turns in one run, each beside
# the floor: a plain copy of the same bytes followed by sync; sourced.

# Runs the calling script again on two cores of their own (CORES, 0,1 by default), so that the
# program, its peer and the floor have the same processors; call it first, with the script's
# arguments.
on_two_cores() {
    [ -n "${QM_ON_CORES:-}" ] && return
    QM_ON_CORES=1 exec taskset -c "${CORES:-0,1}" bash "$0" "$@"
}

# The median of the numbers on standard input, one a line.
median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The seconds the command takes until what it wrote is on disk (it is followed by sync); what was
# written before is flushed first, so that no one pays for another's bytes.
seconds_to_disk() {
    local start
    sync
    start=$(date +%s.%N)
    "$@" > /dev/null || return
    sync
    echo "$(date +%s.%N) - $start" | bc
}

# The floor: the seconds a plain copy of FROM (a file or a folder) to TO takes, with sync.
floor_seconds() {
    rm -rf "$2"
    seconds_to_disk cp -r "$1" "$2"
    rm -rf "$2"
}

# record TIMES LABEL SECONDS: one measure, printed and kept in the file TIMES.
record() {
    printf '%-16s %8.3f s\n' "$2" "$3"
    echo "$2 $3" >> "$1"
}

# report TIMES PROGRAM PEER [FLOOR]: the median seconds of the program, its peer and the floor
# (labels in TIMES, the floor's "floor" unless named) and the ratios between them.
report() {
    local times=$1 program=$2 peer=$3 floor=${4:-floor} ours theirs least
    ours=$(awk -v who="$program" '$1 == who { print $2 }' "$times" | median)
    theirs=$(awk -v who="$peer" '$1 == who { print $2 }' "$times" | median)
    least=$(awk -v who="$floor" '$1 == who { print $2 }' "$times" | median)
    echo "$ours $theirs $least" | awk -v a="$program" -v b="$peer" '{
        printf "%s %.3f s, %s %.3f s, floor %.3f s: %s/%s %.2f, %s/floor %.2f, %s/floor %.2f\n",
            a, $1, b, $2, $3, a, b, $1 / $2, a, $1 / $3, b, $2 / $3 }'
}

# The seconds a google benchmark of the program (one whose name the filter matches, run once)
# gives; its counters on standard error, or its error when it was skipped.
bench_seconds() {
    local csv
    csv=$("$1" --benchmark_filter="^$2(/.*)?\$" --benchmark_format=csv 2> /dev/null | grep -E '^(name|"'"$2"')')
    if [ "$(echo "$csv" | awk -F, 'NR == 2 { print $9 }')" != "" ] || [ "$(echo "$csv" | wc -l)" -ne 2 ]; then
        echo "$1 $2: $csv" >&2
        return 1
    fi
    echo "$csv" | awk -F, 'NR == 1 { split($0, names, ",") }
        NR == 2 { for (i = 11; i <= NF; ++i) printf "%s=%s%s", names[i], $i, (i < NF ? " " : "\n") > "/dev/stderr"
                  split("s 1 ms 1e3 us 1e6 ns 1e9", u, " ")
                  for (i = 1; i < 8; i += 2) if (u[i] == $5) printf "%.3f\n", $3 / u[i + 1] }'
}

# The node_modules folder that holds html-minifier-terser (npm): MINIFIER_MODULES when set, else
# installed into the folder given.
minifier_modules() {
    if [ -n "${MINIFIER_MODULES:-}" ]; then
        echo "$MINIFIER_MODULES"
        return
    fi
    npm install --silent --no-audit --no-fund --prefix "$1" html-minifier-terser > "$1/npm.log" 2>&1 ||
        { echo "html-minifier-terser could not be installed (npm and node needed)" >&2 && return 1; }
    echo "$1/node_modules"
}

# turn TIMES FOLDER PROGRAM PEER: one turn in which the function PROGRAM, then the function PEER,
# each prints the seconds its side took, then the floor copies FOLDER (a file or a folder): each
# printed and recorded under its name.
turn() {
    local times=$1 folder=$2 who seconds
    for who in "$3" "$4"; do
        seconds=$("$who") || return
        record "$times" "$who" "$seconds"
    done
    seconds=$(floor_seconds "$folder" "$times.copy")
    record "$times" floor "$seconds"
}

# A temporary folder in $work, removed at the end, holding in $work/site the 2,000 pages of real
# documentation of make-doc-site.sh.
work_with_doc_site() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    bash "$(dirname "${BASH_SOURCE[0]}")/make-doc-site.sh" "$work/site" 2000
}
