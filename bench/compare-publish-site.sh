#!/bin/bash
# One multi-publish of 2,000 pages of real documentation (make-doc-site.sh) against
# html-minifier-terser (npm; removeComments and collapseWhitespace) over the same pages, file to
# file in one node process (minify-folder.mjs), and the floor: the folder copied with cp -r.
# Each until its bytes are on disk (sync), in turns, on two cores; prints each run, the medians
# and the ratios. Run from the worktree after building the benchmark:
#   cmake -S . -B build-bench -G Ninja -DQM_BENCH=ON -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-bench --target bench_multi_publish
#   bash bench/compare-publish-site.sh [bench_multi_publish]
# RUNS (3) sets the turns; CORES (0,1) the two cores; MINIFIER_MODULES a node_modules folder that
# holds html-minifier-terser already.
set -eu
here=$(dirname "$0")
. "$here/side-by-side.sh"
on_two_cores "$@"
bench=$(realpath "${1:-build-bench/bench/bench_multi_publish}")
work_with_doc_site
modules=$(minifier_modules "$work")
echo "== 2,000 pages, $(du -sb "$work/site" | cut -f1) bytes"

quiltmarker() {
    rm -rf "$work/upload" && mkdir "$work/upload"
    QM_BENCH_SITE=$work/site QM_BENCH_UPLOAD=$work/upload bench_seconds "$bench" SiteFolderOneMultiPublish
}

minifier() {
    rm -rf "$work/minified" && mkdir "$work/minified"
    seconds_to_disk node "$here/minify-folder.mjs" "$modules" "$work/site" "$work/minified"
}

for _ in $(seq "${RUNS:-3}"); do
    turn "$work/times" "$work/site" quiltmarker minifier
done
echo "== medians"
report "$work/times" quiltmarker minifier
