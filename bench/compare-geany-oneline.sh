#!/bin/bash
# A 6 MB page on one single line (a minified page) made of real documentation (make-real-page.sh),
# in the program and in Geany (Debian package geany) side by side under one X server, each run
# with settings of its own:
# - from launch until the window shows and the editor is quiet (the page is shown);
# - from launch until five characters typed at the end of the line (Ctrl+End first) are saved
#   by Ctrl+S and on disk;
# - the processor time each of five keystrokes then costs, one by one, at the end of the line and
#   at its start (after Ctrl+Home), with each key's median over the runs after the first (a
#   warm-up) at the end; a program busy while left alone is timed over fixed windows less its
#   use when left alone (see keystrokes_cpu).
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

# What the process uses a second when left alone, in nanoseconds (over three seconds).
idle_ns() {
    local before
    before=$(cpu_ns "$pid")
    sleep 3
    echo $(( ($(cpu_ns "$pid") - before) / 3 ))
}

# Waits (a minute at most) until the process has used under 2% of a core over a whole second:
# an editor may go on laying out or colouring a long line well after it shows it, and keys timed
# then would carry that work.
settle() {
    local waited
    for waited in $(seq 60); do
        [ "$(ticks_a_second)" -le $((hz / 50)) ] && return
    done
}

# The processor seconds each of five keystrokes costs, one by one: a benchmark that averages them
# hides a first key dearer than the rest. A process that is busy while left alone (Geany lays the
# long line out again as its caret blinks, a fifth of a core to a whole one) never goes quiet after
# a key: its keys are timed over fixed windows less its use over windows as long around them.
keystrokes_cpu() {
    local idle key costs=
    settle
    idle=$(idle_ns)
    for key in a b c d e; do
        if [ "$idle" -gt 20000000 ]; then
            costs="$costs $(key_cpu_windowed "$pid" "$key")"
        else
            costs="$costs $(key_cpu "$pid" "$key" "$idle")"
            sleep 0.5
        fi
    done
    echo "$costs"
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
        printf '\n'
        end_keys=$(keystrokes_cpu)
        xdotool key ctrl+Home
        start_keys=$(keystrokes_cpu)
        printf '%-24s run %d: keys at the end (s):%s; after Ctrl+Home:%s\n' "$name" "$run" \
            "$end_keys" "$start_keys"
        if [ "$run" -gt 1 ] || [ "$runs" -eq 1 ]; then
            echo "$name end $end_keys" >> "$work/keys"
            echo "$name start $start_keys" >> "$work/keys"
        fi
        end_editor "$pid"
    done
}

quiltmarker() { quiltmarker_in "$1" "$work/qm$2" "$2" "$3"; } # program, colouring (0 or 1), page
geany_alone() { geany_in "$work/geany" "$1"; }
geany_wrapped() { geany_wrapped_in "$work/geany" "$1"; }

for program in "${programs[@]}"; do
    program=$(realpath "$program")
    echo "== $program"
    # Each build's keys are told apart in the medians by the build's name.
    build=
    [ "${#programs[@]}" -gt 1 ] && build="$(basename "$(dirname "$program")")/$(basename "$program") "
    measure "${build}colouring off" "^Quiltmarker" quiltmarker "$program" 0
    measure "${build}colouring on" "^Quiltmarker" quiltmarker "$program" 1
done
measure "geany" "Geany" geany_alone
# The program wraps the line (its default): Geany wrapping it too does the same work.
measure "geany wrapped" "Geany" geany_wrapped

echo "== medians of each key's processor seconds over the runs after the first"
awk '{ name = $1; for (i = 2; i < NF - 5; ++i) name = name " " $i; where = $(NF - 5)
       for (k = 1; k <= 5; ++k) print name "|" where "|" k "|" $(NF - 5 + k) }' "$work/keys" |
    sort -t'|' -k1,1 -k2,2 -k3,3n -k4,4n |
    awk -F'|' '{ key = $1 "|" $2 "|" $3; v[key, ++n[key]] = $4; order[key] = 1 }
        END { for (key in order) { m = n[key]; split(key, p, "|")
              med = (m % 2) ? v[key, (m + 1) / 2] : (v[key, m / 2] + v[key, m / 2 + 1]) / 2
              printf "%-16s %-5s key %s: %.3f s (of %d runs)\n", p[1], p[2], p[3], med, m } }' |
    sort
