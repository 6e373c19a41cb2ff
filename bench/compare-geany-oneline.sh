#!/bin/bash
# A 6 MB page on one single line (a minified page) made of real documentation (make-real-page.sh),
# in the program and in Geany (Debian package geany) side by side under one X server, each run
# with settings of its own:
# - from launch until the window shows and the editor is quiet (the page is shown);
# - from launch until five characters typed at the end of the line (Ctrl+End first) are saved
#   by Ctrl+S and on disk;
# - the processor time one keystroke then costs, at the end of the line and at its start.
# The program runs with tag colouring off (its default) and on; several builds of it may be
# given to compare them in the same run. Run from the worktree after building, with an X server
# and no window manager (keys go to the window under the pointer):
#   Xvfb :72 -screen 0 1280x900x24 & DISPLAY=:72 bash bench/compare-geany-oneline.sh [programs]
set -e
here=$(dirname "$0")
. "$here/window-bench.sh"
programs=("${@:-build/quiltmarker}")
runs=${RUNS:-3}
work=$(mktemp -d)
pid=
trap 'kill $pid 2> /dev/null || true; rm -rf "$work"' EXIT
ONELINE=1 bash "$here/make-real-page.sh" 6291456 "$work/original.html"
hz=$(getconf CLK_TCK)

# The processor ticks of the process over a second.
ticks_a_second() {
    local before
    before=$(cpu_ticks "$pid")
    sleep 1
    echo $(($(cpu_ticks "$pid") - before))
}

# The processor seconds a keystroke costs, five keys a second apart, over what the process uses
# when left alone (measured for three seconds first), counted until it is back to that (ten
# seconds at most).
keystroke_cpu() {
    local idle start_ticks start_time elapsed
    sleep 2
    idle=$(( ($(ticks_a_second) + $(ticks_a_second) + $(ticks_a_second) + 2) / 3 ))
    start_ticks=$(cpu_ticks "$pid")
    start_time=$(date +%s.%N)
    for key in a b c d e; do
        xdotool key "$key"
        sleep 1
    done
    for second in $(seq 10); do
        [ "$(ticks_a_second)" -gt $((idle + 2)) ] || break
    done
    elapsed=$(echo "$(date +%s.%N) - $start_time" | bc)
    echo "scale=3; ($(cpu_ticks "$pid") - $start_ticks - $idle * $elapsed) / $hz / 5" | bc
}

# name, the title of the main window (a splash may come first), then the command that opens
# the page.
measure() {
    local name=$1 title=$2 start window saved
    shift 2
    for run in $(seq "$runs"); do
        cp "$work/original.html" "$work/page.html"
        start=$(date +%s.%N)
        "$@" "$work/page.html" > /dev/null 2>&1 &
        pid=$!
        window=$(window_of "$pid" "$title")
        xdotool windowmove "$window" 0 0 mousemove 400 300
        shown=$(until_quiet "$pid" "$start" 0)
        xdotool key ctrl+End
        xdotool type --delay 50 zqxjk
        xdotool key ctrl+s
        until tail -c 64 "$work/page.html" | grep -q zqxjk; do sleep 0.05; done
        saved=$(echo "$(date +%s.%N) - $start" | bc)
        printf '%-24s run %d: shown after %5.2f s, saved after %5.2f s' "$name" "$run" \
            "${shown% *}" "$saved"
        printf '; idle, it uses %s%% of a core' "$(( $(ticks_a_second) * 100 / hz ))"
        printf '; a keystroke costs %s s at the end' "$(keystroke_cpu)"
        xdotool key ctrl+Home
        printf ', %s s at the start\n' "$(keystroke_cpu)"
        end_editor "$pid"
    done
}

quiltmarker() { quiltmarker_in "$1" "$work/qm$2" "$2" "$3"; } # program, colouring (0 or 1), page
geany_alone() { geany_in "$work/geany" "$1"; }

for program in "${programs[@]}"; do
    program=$(realpath "$program")
    echo "== $program"
    measure "colouring off" "^Quiltmarker" quiltmarker "$program" 0
    measure "colouring on" "^Quiltmarker" quiltmarker "$program" 1
done
measure "geany" "Geany" geany_alone
