#!/bin/bash
# Times the publisher's clean-up of one page from file to file as a whole process (start-up,
# reading, every step, the safe writing) against html-minifier-terser (npm; removeComments and
# collapseWhitespace) run by node on the same page, in turns, and prints each run, the medians and
# the ratio. The page is the 10 MB benchmark page unless one is given; the publisher gets the
# replace code that the benchmarks use. Run from the worktree after building:
#   cmake -S . -B build-bench -G Ninja -DQM_BENCH=ON -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-bench --target publish_page bench_publish
#   bash bench/compare-minifier-process.sh [publish_page program] [page]
# RUNS=n sets the number of turns (default 9); MINIFIER_MODULES=folder uses a node_modules folder
# that already holds html-minifier-terser instead of installing it into a temporary folder.
set -eu
program=${1:-build-bench/bench/publish_page}
page=${2:-}
runs=${RUNS:-9}
for tool in node; do
    if ! command -v "$tool" > /dev/null 2>&1; then
        echo "compare-minifier-process: $tool is not available, comparison skipped"
        exit 0
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/tmp" "$work/ours" "$work/home"
if [ -z "$page" ]; then
    page=$work/page.html
    maker=$(dirname "$program")/bench_publish
    if ! QM_PUBLISH_PAGE=$page "$maker" --benchmark_filter=NONE > /dev/null 2>&1; then
        echo "compare-minifier-process: $maker could not write the benchmark page"
        exit 1
    fi
fi
modules=${MINIFIER_MODULES:-}
if [ -z "$modules" ]; then
    if ! npm install --silent --no-audit --no-fund --prefix "$work" html-minifier-terser \
        > "$work/npm.log" 2>&1; then
        echo "compare-minifier-process: html-minifier-terser could not be installed, skipped"
        exit 0
    fi
    modules=$work/node_modules
fi
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Replace Codes]\r\n"sig"="Made by [[upload]]the site team\\\\n[[default]]someone"\r\n' \
    > "$work/registry.reg"
cat > "$work/minify.mjs" << 'SCRIPT'
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
const require = createRequire(process.argv[2] + "/");
const { minify } = require("html-minifier-terser");
const page = readFileSync(process.argv[3], "latin1");
const out = await minify(page, { removeComments: true, collapseWhitespace: true });
writeFileSync(process.argv[4], out, "latin1");
SCRIPT

# time_run <file> <command...>: appends "wall cpu" in seconds for one whole run of the command.
time_run() {
    out=$1
    shift
    local TIMEFORMAT='%3R %3U %3S'
    if ! { time "$@" > /dev/null 2>> "$work/errors"; } 2> "$work/one"; then
        echo "compare-minifier-process: $* failed:"
        cat "$work/errors"
        exit 1
    fi
    awk '{ printf "%s %.3f\n", $1, $2 + $3 }' "$work/one" >> "$out"
}

echo "== $(wc -c < "$page")-byte page, $runs turns: the publisher, then html-minifier-terser"
export QUILTMARKER_REGISTRY=$work/registry.reg QUILTMARKER_HOME=$work/home TMPDIR=$work/tmp
for _ in $(seq "$runs"); do
    time_run "$work/a" "$program" "$page" "$work/ours"
    time_run "$work/b" node "$work/minify.mjs" "$modules" "$page" "$work/minified.html"
done
paste "$work/a" "$work/b" | awk '{ printf "publisher %5.3f s wall %5.3f s cpu   minifier %6.3f s wall %6.3f s cpu   %5.1f times\n", $1, $2, $3, $4, $3 / $1 }'
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ours=$(cut -d' ' -f1 "$work/a" | median)
ours_cpu=$(cut -d' ' -f2 "$work/a" | median)
theirs=$(cut -d' ' -f1 "$work/b" | median)
theirs_cpu=$(cut -d' ' -f2 "$work/b" | median)
ratio=$(paste "$work/a" "$work/b" | awk '{ print $3 / $1 }' | median)
echo "== medians"
echo "publisher $ours s wall, $ours_cpu s cpu; html-minifier-terser $theirs s wall, $theirs_cpu s cpu"
echo "html-minifier-terser / publisher, median of the turns: $ratio times"
