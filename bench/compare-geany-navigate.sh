#!/bin/bash
# Going about a large page the moment it shows, side by side with Geany (Debian package geany)
# under an X server: the page is opened, and as soon as its window shows, Ctrl+End, three Page
# Ups, five Ups, a few typed characters and Ctrl+S are sent; each run prints the seconds from the
# first key until the typed text is on disk. Needs xdotool and a display without a window
# manager (keys go to the window under the pointer), e.g.
#   Xvfb :71 -screen 0 1280x900x24 &
#   DISPLAY=:71 bash bench/compare-geany-navigate.sh build-rel/quiltmarker page.html
set -u
program=$(realpath "${1:-build-rel/quiltmarker}")
page=${2:?the page to open}
runs=${RUNS:-3}
typed=zzqqzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run <label> <command...>: the command opens $work/page.html.
run() {
    label=$1
    shift
    rm -rf "$work/home" && mkdir -p "$work/home/tmp"
    cp "$page" "$work/page.html"
    "$@" "$work/page.html" > /dev/null 2>&1 &
    pid=$!
    xdotool search --sync --onlyvisible --pid $pid > /dev/null 2>&1
    sleep 0.3
    xdotool mousemove 640 450 click 1
    start=$(date +%s.%N)
    xdotool key ctrl+End key Prior key Prior key Prior key Up key Up key Up key Up key Up
    xdotool type --delay 5 "$typed"
    xdotool key ctrl+s
    for _ in $(seq 3000); do
        grep -q "$typed" "$work/page.html" && break
        sleep 0.02
    done
    printf '%-12s keys-to-disk %6.2f s\n' "$label" "$(echo "$(date +%s.%N) - $start" | bc)"
    kill $pid
    wait $pid 2> /dev/null
}

quiltmarker() {
    QUILTMARKER_REGISTRY="$work/home/registry.reg" QUILTMARKER_HOME="$work/home" \
        TMPDIR="$work/home/tmp" exec "$program" "$1"
}
geany_alone() { exec geany -i -m -n -c "$work/home/geany" "$1"; }

for _ in $(seq "$runs"); do
    run quiltmarker quiltmarker
    run geany geany_alone
done
