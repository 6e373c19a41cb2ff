#!/bin/bash
# Replace All of 100,000 hits in a 10 MB page made of real documentation (make-real-page.sh), in
# the program's window and in Geany's (Debian package geany) side by side under one X server.
# Each run opens the page, waits until the editor is quiet, fills in the Replace dialog ("span"
# by "label", any case; the hits past the 100,000th are made "spen" first) and presses Replace
# All (Geany: Replace All, In Document); it prints the seconds from that press until the editor
# was last busy, the result box shown or not, and the processor seconds it used. A first round
# warms the disk cache and the fonts and is not counted; a run in which the editor did no work
# (the press went astray) is left out of the medians. Needs xdotool and a display without a
# window manager (keys go to the window under the pointer), e.g.
#   Xvfb :71 -screen 0 1280x900x24 &  DISPLAY=:71 bash bench/compare-geany-replace.sh build/quiltmarker
set -u
here=$(dirname "$0")
. "$here/window-bench.sh"
program=$(realpath "${1:-build/quiltmarker}")
runs=${RUNS:-5}
work=$(mktemp -d)
pid=
trap 'kill $pid 2> /dev/null; rm -rf "$work"' EXIT
bash "$here/make-real-page.sh" 10485760 "$work/real.html" || exit 1
perl -pe 's/span/++$n > 100000 ? "spen" : $&/gie' "$work/real.html" > "$work/original.html"
echo "hits: $(grep -oi span "$work/original.html" | wc -l)"

# Opens the page, waits until the editor is quiet; leaves pid and window set.
open_page() {
    local title=$1
    shift
    cp "$work/original.html" "$work/page.html"
    "$@" "$work/page.html" > /dev/null 2>&1 &
    pid=$!
    window=$(window_of "$pid" "$title")
    xdotool windowmove "$window" 0 0
    until_quiet "$pid" "$(now)" "$(cpu_ticks "$pid")" > /dev/null
}

# Presses the button and prints the time until quiet and the processor time.
press_and_time() {
    local start start_ticks
    start_ticks=$(cpu_ticks "$pid")
    start=$(now)
    xdotool "$@"
    until_quiet "$pid" "$start" "$start_ticks"
}

dialog_at() { # name, then x y within it: moves the pointer there
    local dialog x y
    dialog=$(window_of "$pid" "$1")
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove $((X + $2)) $((Y + $3))
}

quiltmarker_replace() {
    open_page "^Quiltmarker" quiltmarker_in "$program" "$work/qm" "$1"
    # Edit > Replace... (its mnemonic is shared, so the item is clicked)
    xdotool mousemove 400 300 click 1 key alt+e
    sleep 0.5
    xdotool mousemove 96 204 click 1
    dialog_at '^Replace$' 40 20
    xdotool type span
    xdotool key alt+p type label
    press_and_time key alt+a
    end_editor "$pid"
}

geany_replace() {
    open_page "Geany" geany_in "$work/geany"
    xdotool mousemove 500 300 click 1 key ctrl+h
    dialog_at '^Replace$' 307 32
    xdotool click 1 type span
    dialog_at '^Replace$' 307 91
    xdotool click 1 type label
    dialog_at '^Replace$' 57 231
    xdotool click 1
    sleep 0.5
    dialog_at '^Replace$' 407 256
    press_and_time click 1
    end_editor "$pid"
}

for run in $(seq 0 "$runs"); do
    [ "$run" = 0 ] && label="warm-up " || label=
    for colouring in 0 1; do
        echo "${label}quiltmarker colouring $colouring $(quiltmarker_replace "$colouring")"
    done
    echo "${label}geany $(geany_replace)"
done | tee "$work/times"
for who in "quiltmarker colouring 0" "quiltmarker colouring 1" "geany"; do
    grep "^$who " "$work/times" | awk '$NF > 0.05' > "$work/counted"
    echo "median $who ($(wc -l < "$work/counted") runs):" \
        "$(awk '{ print $(NF - 1) }' "$work/counted" | median) s busy," \
        "$(awk '{ print $NF }' "$work/counted" | median) s of processor"
done
