#!/bin/bash
# Going about a large page the moment it shows, side by side with Geany (Debian package geany)
# under an X server, on a 13.5 MB page made of real documentation (make-real-page.sh) unless a
# page is named; the program with tag colouring off and on and with word wrap off, Geany as it
# comes (no wrapping) and with its lines wrapped, as the program wraps them by default. Each run,
# for each editor:
# - the page is opened and left alone: the seconds from its window showing until the editor was
#   last busy, and the processor seconds it used meanwhile (work left running after opening);
# - the page is opened again, and as soon as its window shows, Ctrl+End, three Page Ups, five
#   Ups, a few typed characters and Ctrl+S are sent: the seconds from the first key until the
#   typed text is on disk.
# Needs xdotool and a display without a window manager (keys go to the window under the
# pointer), e.g.
#   Xvfb :71 -screen 0 1280x900x24 &
#   DISPLAY=:71 bash bench/compare-geany-navigate.sh build/quiltmarker [page.html]
set -u
here=$(dirname "$0")
. "$here/window-bench.sh"
program=$(realpath "${1:-build/quiltmarker}")
runs=${RUNS:-3}
typed=zzqqzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
page=${2:-$work/real.html}
[ -f "$page" ] || bash "$here/make-real-page.sh" 14155776 "$page" || exit 1

# open <command...>: the command opens $work/page.html; sets pid once its window shows.
open() {
    cp "$page" "$work/page.html"
    sync
    "$@" "$work/page.html" > /dev/null 2>&1 &
    pid=$!
    xdotool search --sync --onlyvisible --pid $pid > /dev/null 2>&1
}

close() {
    kill $pid
    wait $pid 2> /dev/null
}

# run <label> <command...>
run() {
    local label=$1 start quiet
    shift
    open "$@"
    quiet=$(until_quiet $pid "$(now)" "$(cpu_ticks $pid)")
    close
    open "$@"
    sleep 0.3
    xdotool mousemove 640 450 click 1
    start=$(now)
    xdotool key ctrl+End key Prior key Prior key Prior key Up key Up key Up key Up key Up
    xdotool type --delay 5 "$typed"
    xdotool key ctrl+s
    until_saved "$work/page.html" "$typed" 262144
    printf '%-12s busy-after-showing %6.2f s cpu %6.2f s keys-to-disk %6.2f s\n' "$label" \
        ${quiet} "$(echo "$(now) - $start" | bc)"
    close
}

quiltmarker() { quiltmarker_in "$program" "$work/home" 0 "$1"; }
quiltmarker_coloured() { quiltmarker_in "$program" "$work/home" 1 "$1"; }
quiltmarker_unwrapped() { quiltmarker_in "$program" "$work/home" 0 "$1" 0; }
geany_alone() { geany_in "$work/geany" "$1"; }
geany_wrapped() { geany_wrapped_in "$work/geany" "$1"; }

for _ in $(seq "$runs"); do
    run quiltmarker quiltmarker
    run coloured quiltmarker_coloured
    run unwrapped quiltmarker_unwrapped
    run geany geany_alone
    run geany-wrap geany_wrapped
    printf '%-12s cp-and-sync %6.2f s\n' floor "$(floor_seconds "$page" "$work/floor.html")"
done | tee "$work/times"
for who in quiltmarker coloured unwrapped geany geany-wrap; do
    echo "median $who: busy after showing $(grep "^$who " "$work/times" | awk '{ print $3 }' |
        median) s, cpu $(grep "^$who " "$work/times" | awk '{ print $6 }' | median) s," \
        "keys to disk $(grep "^$who " "$work/times" | awk '{ print $9 }' | median) s"
done
floor=$(grep '^floor ' "$work/times" | awk '{ print $3 }' | median)
geany=$(grep '^geany ' "$work/times" | awk '{ print $9 }' | median)
echo "median floor (cp and sync of the page): $floor s"
for who in quiltmarker coloured unwrapped geany-wrap; do
    grep "^$who " "$work/times" | awk '{ print $9 }' | median |
        awk -v who="$who" -v geany="$geany" -v floor="$floor" '{
            printf "keys to disk %s %.2f s: %.2f times Geany'"'"'s, %.2f times the floor\n",
                who, $1, $1 / geany, $1 / floor }'
done
