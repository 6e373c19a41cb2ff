#!/bin/bash
# The file pane's Copy of the 2,000 pages of real documentation of make-doc-site.sh, every file
# of the folder selected, into an empty folder, against cp -r of the same folder (the floor
# copies the same bytes the same way: its figure is cp -r's own, taken again). Each until its
# bytes are on disk (sync), in turns, on two cores; prints each run, the medians and the ratios.
# Run from the worktree after building the benchmark:
#   cmake -S . -B build-bench -G Ninja -DQM_BENCH=ON -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-bench --target bench_file_pane
#   bash bench/compare-site-copy.sh [bench_file_pane]
# RUNS (3) sets the turns; CORES (0,1) the two cores.
set -eu
here=$(dirname "$0")
. "$here/side-by-side.sh"
on_two_cores "$@"
bench=$(realpath "${1:-build-bench/bench/bench_file_pane}")
work_with_doc_site

quiltmarker() {
    rm -rf "$work/copied" && mkdir "$work/copied"
    QM_BENCH_SITE=$work/site QM_BENCH_COPY_TO=$work/copied bench_seconds "$bench" CopyTheSiteFolder
}

cp_r() { floor_seconds "$work/site" "$work/copied"; }

for _ in $(seq "${RUNS:-3}"); do
    turn "$work/times" "$work/site" quiltmarker cp_r
done
echo "== medians"
report "$work/times" quiltmarker cp_r
