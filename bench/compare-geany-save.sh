#!/bin/bash
# A lone save of a large page (13.5 MB of real documentation, make-real-page.sh, unless a page is
# named) in the program and in Geany (Debian package geany) under an X server, one editor after
# the other in each turn: the page is opened and left until the editor is quiet, then three
# times one character is typed at its end, the editor left until quiet again, and Ctrl+S timed
# until the change is in the file and on disk (sync): the first save, then the second and third,
# which must cost no more. Beside them, the floor: the page copied with cp, and sync. Prints each
# measure, then for each save the medians and the ratios. It runs on two cores (CORES, 0,1 by
# default). Needs xdotool and a display without a window manager (keys go to the window under
# the pointer), e.g.
#   Xvfb :71 -screen 0 1280x900x24 &
#   DISPLAY=:71 bash bench/compare-geany-save.sh build/quiltmarker [page.html]
# RUNS (3) sets the turns.
set -u
here=$(dirname "$0")
. "$here/window-bench.sh"
on_two_cores "$@"
program=$(realpath "${1:-build/quiltmarker}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
page=${2:-$work/real.html}
[ -f "$page" ] || bash "$here/make-real-page.sh" 14155776 "$page" || exit 1
# What the page ends with, line ends aside: the typed characters come after it.
ending=$(tail -c 40 "$page" | tr -d '\r\n')

# lone_saves <label> <command...>: the command opens $work/page.html.
lone_saves() {
    local label=$1 typed= char save start pid
    shift
    cp "$page" "$work/page.html"
    sync
    "$@" "$work/page.html" > /dev/null 2>&1 &
    pid=$!
    xdotool search --sync --onlyvisible --pid $pid > /dev/null 2>&1
    until_quiet $pid "$(now)" 0 > /dev/null
    xdotool mousemove 640 450 click 1 key ctrl+End
    for save in 1 2 3; do
        char=$(echo qwe | cut -c$save)
        xdotool type "$char"
        typed=$typed$char
        until_quiet $pid "$(now)" 0 > /dev/null
        start=$(now)
        xdotool key ctrl+s
        until_saved "$work/page.html" "$ending$typed" 4096
        record "$work/times" "$label-$save" "$(echo "$(now) - $start" | bc)"
    done
    end_editor $pid
}

quiltmarker() { quiltmarker_in "$program" "$work/home" 0 "$1"; }
geany_alone() { geany_in "$work/geany" "$1"; }

for _ in $(seq "${RUNS:-3}"); do
    lone_saves quiltmarker quiltmarker
    lone_saves geany geany_alone
    record "$work/times" floor "$(floor_seconds "$page" "$work/floor.html")"
done
echo "== medians, save by save"
for save in 1 2 3; do
    echo -n "save $save: "
    report "$work/times" "quiltmarker-$save" "geany-$save"
done
