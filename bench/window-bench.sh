# Helpers for the benches that run the program and Geany in a real X window; sourced.
. "$(dirname "${BASH_SOURCE[0]}")/side-by-side.sh"

# The processor ticks a process has used so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# The processor time all the threads of a process have used so far, in nanoseconds: finer than
# the ticks, for a cost of a few tens of milliseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2> /dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }

# The processor seconds one key costs the process: from just before it is sent until the process
# has used less than two milliseconds in a quarter of a second more than when left alone, less
# what it uses when left alone (IDLE_NS a second).
key_cpu() {
    local pid=$1 key=$2 idle=${3:-0} before start previous now
    before=$(cpu_ns "$pid")
    start=$(date +%s%N)
    xdotool key "$key"
    previous=$before
    while sleep 0.25; do
        now=$(cpu_ns "$pid")
        [ $((now - previous)) -lt $((2000000 + idle / 4)) ] && break
        previous=$now
    done
    echo "scale=3; ($now - $before - $idle * ($(date +%s%N) - $start) / 1000000000) / 1000000000" |
        bc
}

# The processor nanoseconds a process uses over SECONDS from now.
cpu_over() {
    local pid=$1 seconds=$2 before
    before=$(cpu_ns "$pid")
    sleep "$seconds"
    echo $(($(cpu_ns "$pid") - before))
}

# The processor seconds one key costs a process that is never quiet (an editor that lays its long
# line out again at each blink of the caret): what it uses over a window of SECONDS from just
# before the key is sent, less what it uses over windows as long just before and just after, when
# left alone. The window holds a whole number of blinks and lasts longer than the key's work.
key_cpu_windowed() {
    local pid=$1 key=$2 seconds=${3:-2} before during after
    before=$(cpu_over "$pid" "$seconds")
    xdotool key "$key"
    during=$(cpu_over "$pid" "$seconds")
    after=$(cpu_over "$pid" "$seconds")
    echo "scale=3; ($during - ($before + $after) / 2) / 1000000000" | bc
}

now() { date +%s.%N; }

# Waits until the process has used less than a tenth of a core for a whole second, and prints
# "<seconds> <cpu seconds>": from START (a time from now) until the last moment it was busy, and
# the processor time it used from START_TICKS until then.
until_quiet() {
    local pid=$1 start=$2 start_ticks=$3 last previous ticks quiet=0 hz
    hz=$(getconf CLK_TCK)
    last=$start
    previous=$(cpu_ticks "$pid")
    while [ $quiet -lt 10 ]; do
        sleep 0.1
        ticks=$(cpu_ticks "$pid") || return
        if [ $((ticks - previous)) -gt $((hz / 100)) ]; then
            last=$(now)
            quiet=0
        else
            quiet=$((quiet + 1))
        fi
        previous=$ticks
    done
    echo "$(echo "$last - $start" | bc) $(echo "scale=2; ($previous - $start_ticks) / $hz" | bc)"
}

# The first visible window of the process whose name matches, once there.
window_of() {
    local pid=$1 name=$2 window
    until window=$(xdotool search --onlyvisible --pid "$pid" --name "$name" 2> /dev/null |
        tail -1) && [ -n "$window" ]; do
        kill -0 "$pid" 2> /dev/null || return 1
        sleep 0.05
    done
    echo "$window"
}

# Asks the process to end and waits for it; kills it after three seconds, as an editor asked to
# end with a changed page asks whether to save it, and waits.
end_editor() {
    local pid=$1 watchdog
    kill "$pid" 2> /dev/null || true
    (sleep 3 && kill -KILL "$pid" 2> /dev/null) &
    watchdog=$!
    wait "$pid" 2> /dev/null || true
    kill "$watchdog" 2> /dev/null || true
    wait "$watchdog" 2> /dev/null || true
}

# Runs the program on a page with settings of its own in HOME_DIR; COLOURING 1 turns tag
# colouring on; WRAP 0 turns word wrap off (on when not given, as the program comes).
quiltmarker_in() {
    local program=$1 home=$2 colouring=$3 page=$4 wrap=${5:-1}
    rm -rf "$home" && mkdir -p "$home/tmp"
    printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker]\r\n"Coloured Tags"=dword:%08d\r\n"WordWrap"=dword:%08d\r\n' \
        "$colouring" "$wrap" > "$home/registry.reg"
    QUILTMARKER_REGISTRY="$home/registry.reg" QUILTMARKER_HOME="$home" TMPDIR="$home/tmp" \
        exec "$program" "$page"
}

# Geany's caret does not blink (the desktop's setting, in a folder of its own): at each blink it
# lays a long line out again, a core's worth on a page that is one line, so that what a key costs
# could not be told from what it uses when left alone.
geany_quiet_caret() {
    mkdir -p "$1/gtk-3.0" && printf '[Settings]\ngtk-cursor-blink=false\n' > "$1/gtk-3.0/settings.ini"
}

geany_in() { rm -rf "$1" && geany_quiet_caret "$1" && XDG_CONFIG_HOME="$1" exec geany -i -m -n -c "$1" "$2"; }

# Geany with its lines wrapped, as the program wraps them: the peer for work left after opening.
geany_wrapped_in() {
    rm -rf "$1" && geany_quiet_caret "$1" && printf '[geany]\nline_wrapping=true\n' > "$1/geany.conf" &&
        XDG_CONFIG_HOME="$1" exec geany -i -m -n -c "$1" "$2"
}

# Waits (two minutes at most) until the file holds TEXT, line ends aside, among its last BYTES
# bytes (a megabyte unless given), then until it is on disk (sync): the end of a save.
until_saved() {
    local file=$1 text=$2 bytes=${3:-1048576}
    for _ in $(seq 12000); do
        tail -c "$bytes" "$file" | tr -d '\r\n' | grep -qF -- "$text" && break
        sleep 0.01
    done
    sync
}
