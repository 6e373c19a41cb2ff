#!/bin/bash
# Find and replace across the 2,000 pages of real documentation of make-doc-site.sh ("</p>" by
# "</P>" without regard to case: some 90,000 replacements in 1,900 files): the program's Edit >
# Global Replace with Replace All, over 500 selected files at a time as it takes them, against
# grep -rli | xargs sed -i, and the floor: the folder copied with cp -r. Each until its bytes
# are on disk (sync), on a fresh copy of the folder, in turns, on two cores; prints each run,
# the medians and the ratios. Run from the worktree after building the benchmark:
#   cmake -S . -B build-bench -G Ninja -DQM_BENCH=ON -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-bench --target bench_global_find
#   bash bench/compare-site-replace.sh [bench_global_find]
# RUNS (3) sets the turns; CORES (0,1) the two cores.
set -eu
here=$(dirname "$0")
. "$here/side-by-side.sh"
on_two_cores "$@"
bench=$(realpath "${1:-build-bench/bench/bench_global_find}")
work_with_doc_site
export QM_BENCH_FIND='</p>' QM_BENCH_REPLACE='</P>'
echo "== '$QM_BENCH_FIND' in $(grep -rliF -- "$QM_BENCH_FIND" "$work/site" | wc -l) of 2,000 files," \
    "$(grep -roiF -- "$QM_BENCH_FIND" "$work/site" | wc -l) times"

# A fresh copy of the pages to rewrite.
fresh_pages() { rm -rf "$work/pages" && cp -r "$work/site" "$work/pages"; }

quiltmarker() {
    fresh_pages
    QM_BENCH_SITE=$work/pages bench_seconds "$bench" ReplaceAcrossTheSiteFolder
}

replace_with_sed() {
    grep -rliF -- "$QM_BENCH_FIND" "$work/pages" | xargs sed -i 's|</p>|</P>|gI'
}

grep_sed() { fresh_pages && seconds_to_disk replace_with_sed; }

for _ in $(seq "${RUNS:-3}"); do
    turn "$work/times" "$work/site" quiltmarker grep_sed
done
echo "== medians"
report "$work/times" quiltmarker grep_sed
