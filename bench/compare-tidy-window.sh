#!/bin/bash
# Check Tags on a large page through the program's window, side by side with "tidy -q -e"
# (Debian package tidy) on the same file. The program opens the page under an X server and is
# left until it is idle; then File > Check Tags is chosen from the keyboard, and each run prints:
# the seconds until the Tag Check window shows (its report is filled before it shows), the
# seconds until the program is idle again (no more than IDLE_TICKS of processor time over
# IDLE_SECONDS), the processor time it spent from the menu to then, and tidy's time and processor
# time on the same file, run right after. Needs xdotool and a display without a window manager;
# the tag checker benchmark writes its 12 MB page (the one bench/compare-tidy.sh uses):
#   cmake -S . -B build-rel -G Ninja -DQM_BENCH=ON -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-rel --target quiltmarker bench_tag_checker
#   QM_TAGCHECK_PAGE=/tmp/page.html build-rel/bench/bench_tag_checker --benchmark_filter=none
#   Xvfb :71 -screen 0 1280x900x24 &
#   DISPLAY=:71 bench/compare-tidy-window.sh build-rel/quiltmarker /tmp/page.html
set -u
program=${1:-build-rel/quiltmarker}
page=${2:?the page to check}
runs=${RUNS:-3}
idle_seconds=${IDLE_SECONDS:-1}
idle_ticks=${IDLE_TICKS:-2}
tick=$(getconf CLK_TCK)

# Processor time of a process so far, in clock ticks (user and system).
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

now() {
    date +%s.%N
}

# Waits until the process has used at most idle_ticks over idle_seconds; prints when it was last
# busy (the end of the last sample in which it used more).
wait_idle() {
    local pid=$1 last_busy window_start window_ticks ticks
    last_busy=$(now)
    window_start=$last_busy
    window_ticks=$(cpu_ticks "$pid")
    while :; do
        sleep 0.05
        ticks=$(cpu_ticks "$pid")
        if [ $((ticks - window_ticks)) -gt "$idle_ticks" ]; then
            last_busy=$(now)
            window_start=$last_busy
            window_ticks=$ticks
        elif [ "$(echo "$(now) - $window_start >= $idle_seconds" | bc)" = 1 ]; then
            echo "$last_busy"
            return
        fi
    done
}

for _ in $(seq "$runs"); do
    work=$(mktemp -d)
    mkdir -m 700 "$work/tmp"
    cp "$page" "$work/page.html"
    QUILTMARKER_REGISTRY=$work/registry.reg QUILTMARKER_HOME=$work/home TMPDIR=$work/tmp \
        "$program" "$work/page.html" > /dev/null 2>&1 &
    pid=$!
    main=$(xdotool search --sync --onlyvisible --pid $pid | head -1)
    wait_idle $pid > /dev/null
    xdotool mousemove --window "$main" 300 300
    before=$(cpu_ticks $pid)
    start=$(now)
    xdotool key --window "$main" alt+f k
    # xdotool's own --sync looks only every half second.
    until xdotool search --onlyvisible --name "Quiltmarker - Tag Check" > /dev/null; do
        sleep 0.01
    done
    shown=$(now)
    idle=$(wait_idle $pid)
    after=$(cpu_ticks $pid)
    kill $pid
    wait $pid 2> /dev/null
    tidy_start=$(now)
    /usr/bin/time -o "$work/tidy-time" -f "%U %S" tidy -q -e "$work/page.html" > /dev/null 2>&1
    tidy_end=$(now)
    tidy_cpu=$(tail -1 "$work/tidy-time" | awk '{ print $1 + $2 }')
    rm -rf "$work"
    printf 'quiltmarker  shown %5.2f s  idle %5.2f s  cpu %5.2f s    tidy -q -e %5.2f s  cpu %5.2f s\n' \
        "$(echo "$shown - $start" | bc)" "$(echo "$idle - $start" | bc)" \
        "$(echo "($after - $before) / $tick" | bc -l)" "$(echo "$tidy_end - $tidy_start" | bc)" \
        "$tidy_cpu"
done
