#!/bin/bash
# Pages of 6 MB on one single line (minified pages) made of real documentation (make-real-page.sh):
# the Python manual, and valgrind's manual followed by Node.js's. Each is opened in the program
# and in Geany (Debian package geany) under one X server, word wrap on and off, one editor after
# the other in each round so that a load on the machine hits them alike; the program may be given
# more than once, as builds to compare, such as one linked with the system's QScintilla
# (cmake -DQM_SYSTEM_QSCINTILLA=ON). Each launch opens the page, waits until the editor is quiet,
# goes to the start of the line (Ctrl+Home), to its middle (Find, with a piece of text found once
# in the page, half-way along it) or to its end (Ctrl+End, the real end: nothing is saved before,
# so Geany has added no line), and times each of five keys from the first, the page's
# first change, one by one: the processor seconds of all the editor's threads from the key until
# it is quiet again (an editor busy while left alone is timed over fixed windows less its use when
# left alone, see keystrokes_cpu). The program runs with tag colouring off (its default) and on.
# At the end: each key's median over the rounds after the first (a warm-up; with one round, that
# round), the dearest key of each editor, and the peak memory each launch reached.
# Run from the worktree after building, with an X server and no window manager (keys go to the
# window under the pointer), on two cores of their own:
#   Xvfb :72 -screen 0 1280x900x24 &
#   DISPLAY=:72 taskset -c 6,7 bash bench/compare-geany-oneline.sh build/quiltmarker build-sys/quiltmarker
# RUNS (3) sets the rounds; PAGES (python valgrind), WRAPS (1 0) and PLACES (start middle end)
# narrow the matrix; GEANY=0 leaves Geany out.
set -e
here=$(dirname "$0")
. "$here/window-bench.sh"
programs=("${@:-build/quiltmarker}")
runs=${RUNS:-3}
pages=(${PAGES:-python valgrind})
wraps=(${WRAPS:-1 0})
places=(${PLACES:-start middle end})
work=$(mktemp -d)
pid=
trap 'kill $pid 2> /dev/null || true; rm -rf "$work"' EXIT
for page in "${pages[@]}"; do
    case $page in
    python) folders=() ;;
    valgrind) folders=(/usr/share/doc/valgrind/html /usr/share/doc/nodejs) ;;
    *) echo "unknown page $page" >&2 && exit 1 ;;
    esac
    ONELINE=1 bash "$here/make-real-page.sh" 6291456 "$work/$page.html" "${folders[@]}"
done
hz=$(getconf CLK_TCK)

# A piece of the page's text, letters and blanks, that the page holds once whatever the case:
# the first such piece from half-way along the page.
middle_text() {
    local page=$1 offset text
    for offset in $(seq $(($(stat -c %s "$page") / 2)) 4096 "$(stat -c %s "$page")"); do
        while read -r text; do
            [ "$(grep -o -i -F -- "$text" "$page" | wc -l)" -eq 1 ] && echo "$text" && return
        done < <(tail -c +"$offset" "$page" | head -c 4096 | grep -o -E '[A-Za-z][A-Za-z ]{18}[A-Za-z]')
    done
    return 1
}
declare -A middle
for page in "${pages[@]}"; do
    middle[$page]=$(middle_text "$work/$page.html")
done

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

# Takes the caret to the start of the line, its end, or its middle: there through the editor's
# Find dialog (each editor's is titled Find and takes what is typed into it with the pointer
# over it), given the page's middle text from the start, the text found then left selected until
# Right puts the caret after it.
go_to() {
    local place=$1 page=$2 dialog
    case $place in
    start) xdotool key ctrl+Home ;;
    end) xdotool key ctrl+End ;;
    middle)
        xdotool key ctrl+Home
        settle
        xdotool key ctrl+f
        dialog=$(window_of "$pid" "^Find$")
        xdotool mousemove --window "$dialog" 100 30 && sleep 0.5
        xdotool type "${middle[$page]}"
        xdotool key Return
        settle
        # Escape closes a dialog left open; an editor's own dialog may already be closed.
        if xdotool search --onlyvisible --pid "$pid" --name "^Find$" > /dev/null 2>&1; then
            xdotool key Escape
        fi
        xdotool mousemove 400 300 && sleep 0.5
        xdotool key Right
        ;;
    esac
}

# The processor seconds each of five keystrokes costs, one by one, the first one too: a benchmark
# that averages them, or that types before it times, hides a first key dearer than the rest. A
# process that is busy while left alone (Geany lays the long line out again as its caret blinks)
# never goes quiet after a key: its keys are timed over fixed windows less its use over windows
# as long around them. The caret is taken to the place (go_to) once the editor is quiet, and the
# editor left to go quiet again, so that the first key carries only its own work.
keystrokes_cpu() {
    local place=$1 page=$2 idle key costs=
    settle
    go_to "$place" "$page"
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

# The most memory the process has held, in MiB.
peak_mib() { awk '/^VmHWM/ { printf "%d", $2 / 1024 }' "/proc/$1/status"; }

# round, name, page, wrap, place, the title of the main window (a splash may come first), then
# the command that opens the page.
measure() {
    local round=$1 name=$2 page=$3 wrap=$4 place=$5 title=$6 start window shown keys peak
    shift 6
    cp "$work/$page.html" "$work/page.html"
    start=$(date +%s.%N)
    "$@" "$work/page.html" > /dev/null 2>&1 &
    pid=$!
    # An editor that ends on its own (a crash) is reported, and the other measures go on.
    if ! window=$(window_of "$pid" "$title"); then
        wait "$pid" 2> /dev/null || true
        printf '%-32s round %d %-8s wrap %d %-6s: ended before its window showed\n' \
            "$name" "$round" "$page" "$wrap" "$place"
        return
    fi
    xdotool windowmove "$window" 0 0 mousemove 400 300
    shown=$(until_quiet "$pid" "$start" 0) || true
    keys=$(keystrokes_cpu "$place" "$page") || true
    if ! peak=$(peak_mib "$pid") || [ -z "$peak" ]; then
        wait "$pid" 2> /dev/null || true
        printf '%-32s round %d %-8s wrap %d %-6s: ended while it was typed into\n' \
            "$name" "$round" "$page" "$wrap" "$place"
        return
    fi
    printf '%-32s round %d %-8s wrap %d %-6s: shown after %5.2f s, peak %d MiB, keys (s):%s\n' \
        "$name" "$round" "$page" "$wrap" "$place" "${shown% *}" "$peak" "$keys"
    if [ "$round" -gt 1 ] || [ "$runs" -eq 1 ]; then
        echo "$name|$page|$wrap|$place|$peak|$keys" >> "$work/keys"
    fi
    end_editor "$pid"
}

quiltmarker() { quiltmarker_in "$1" "$work/qm" "$2" "$4" "$3"; } # program, colouring, wrap, page
geany_alone() { geany_in "$work/geany" "$1"; }
geany_wrapped() { geany_wrapped_in "$work/geany" "$1"; }

# Each build is told apart by its folder's name.
names=()
for program in "${programs[@]}"; do
    names+=("$(basename "$(dirname "$(realpath "$program")")")")
done
for round in $(seq "$runs"); do
    for page in "${pages[@]}"; do
        for wrap in "${wraps[@]}"; do
            for place in "${places[@]}"; do
                for i in "${!programs[@]}"; do
                    program=$(realpath "${programs[$i]}")
                    for colouring in 0 1; do
                        measure "$round" "${names[$i]} colouring $colouring" "$page" "$wrap" \
                            "$place" "^Quiltmarker" quiltmarker "$program" "$colouring" "$wrap"
                    done
                done
                if [ "${GEANY:-1}" = 1 ]; then
                    [ "$wrap" = 1 ] && geany=geany_wrapped || geany=geany_alone
                    measure "$round" "geany" "$page" "$wrap" "$place" "Geany" "$geany"
                fi
            done
        done
    done
done

echo "== medians of each key's processor seconds over the rounds after the first (key 1: the first change)"
awk -F'|' '{ n = split($6, k, " "); for (i = 1; i <= n; ++i) print $1 "|" $2 "|" $3 "|" $4 "|" i "|" k[i] }' \
    "$work/keys" | sort -t'|' -k1,5 -k6,6n |
    awk -F'|' '{ key = $1 "|" $2 "|" $3 "|" $4 "|" $5; v[key, ++n[key]] = $6; order[key] = 1 }
        END { for (key in order) { m = n[key]; split(key, p, "|")
              med = (m % 2) ? v[key, (m + 1) / 2] : (v[key, m / 2] + v[key, m / 2 + 1]) / 2
              printf "%-26s %-8s wrap %s %-6s key %s: %.3f s (of %d)\n", p[1], p[2], p[3], p[4], p[5], med, m } }' |
    sort
echo "== the dearest key of each editor, page and wrap, over every counted round"
awk -F'|' '{ n = split($6, k, " "); for (i = 1; i <= n; ++i) {
        key = $1 "|" $2 "|" $3; if (!(key in most) || k[i] > most[key]) most[key] = k[i] } }
    END { for (key in most) { split(key, p, "|"); printf "%-26s %-8s wrap %s: %.3f s\n", p[1], p[2], p[3], most[key] } }' \
    "$work/keys" | sort
echo "== the highest peak memory of each editor, page and wrap (MiB)"
awk -F'|' '{ key = $1 "|" $2 "|" $3; if ($5 > most[key]) most[key] = $5 }
    END { for (key in most) { split(key, p, "|"); printf "%-26s %-8s wrap %s: %d MiB\n", p[1], p[2], p[3], most[key] } }' \
    "$work/keys" | sort
