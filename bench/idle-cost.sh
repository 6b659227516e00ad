#!/bin/bash
# The running clock's idle cost beside two others on one private X server and
# window manager: `xclock -update 1`, the plainest X clock, and
# zirvel-qtlabel-clock, the plainest Qt Widgets clock (one label set once a
# second), which shows what Qt itself costs. Each program idles alone, in
# turn, ROUNDS times, and the figures are the medians, so one busy minute does
# not decide. Prints figures and the ratios to xclock; asserts nothing.
#   bench/idle-cost.sh [path/to/zirvel] [seconds] [starts] [rounds]
#   (defaults: build/dev/bin/zirvel, 60, 5, 5; zirvel-qtlabel-clock is taken
#   from zirvel's folder)
# Start to mapped: from the start of the process until the first window mapped
# on the root window after it (as xev reports it); the median of STARTS starts
# of each program, taken one after the other, before the idle windows.
# Wake-ups are the voluntary context switches of all the program's threads
# (each sleep that ends, by a timer or a poll returning); CPU time is the run
# time of all its threads from /proc/PID/task/*/schedstat; memory is from
# smaps_rollup: private dirty pages (the program's own: heap, stacks, written
# data), resident and proportional set size.
# Then, for zirvel and xclock: system calls per second (strace -c over a
# quarter of the window), and from callgrind over 20 s of idling, per second
# (one tick): instructions, the distinct 64-byte lines of code they ran
# from, and calls to the allocator (bench/callgrind-lines.py).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
zirvel=$(realpath "${1:-$ROOT/build/dev/bin/zirvel}")
seconds=${2:-60}
starts=${3:-5}
rounds=${4:-5}
strace_seconds=$((seconds / 4 + 1))
qtlabel=$(dirname "$zirvel")/zirvel-qtlabel-clock
command -v xclock >/dev/null || {
    echo "xclock is missing (package x11-apps)" >&2
    exit 1
}
[[ -x $qtlabel ]] || {
    echo "$qtlabel is missing: build the target zirvel-qtlabel-clock" >&2
    exit 1
}
# A desktop session's runtime folder (/run/user/UID) is in memory; the work
# folder that holds the private one goes in memory too, or the clock's lock
# file there would cost a disk write at every start.
[[ -n ${TMPDIR:-} || ! -w /dev/shm ]] || export TMPDIR=/dev/shm
source "$ROOT/tests/support/desktop-harness.sh"
start_desktop
tmp=$WORK

# Every window mapped on the root (a top-level window, or the frame the
# window manager puts around one), one time stamp a line, as it happens.
stdbuf -oL xev -root -event substructure 2>/dev/null |
    while IFS= read -r line; do
        [[ $line == MapNotify* ]] && date +%s%N
    done >"$tmp/maps" &
track_pid $!
sleep 0.5

names=(zirvel xclock qtlabel)
declare -A class=([zirvel]=zirvel [xclock]=XClock [qtlabel]=zirvel-qtlabel-clock)
declare -A program=([zirvel]="$zirvel" [xclock]="xclock -update 1" [qtlabel]="$qtlabel")
declare -A pid startups

shown() { xdotool search --onlyvisible --class "^${class[$1]}\$" >/dev/null 2>&1; }

# start NAME: starts the program and waits until its window is viewable; sets
# pid[NAME] and mapped: the milliseconds from the start to the first window
# mapped on the root after it.
start() {
    local name=$1 t0 seen
    seen=$(wc -l <"$tmp/maps")
    t0=$(date +%s%N)
    ${program[$name]} >>"$tmp/$name.log" 2>&1 &
    pid[$name]=$!
    track_pid "${pid[$name]}"
    until shown "$name"; do
        kill -0 "${pid[$name]}" 2>/dev/null || fail "$name ended at start"
        sleep 0.02
    done
    sleep 0.2
    mapped=$((($(sed -n "$((seen + 1))p" "$tmp/maps") - t0) / 1000000))
}
stop() {
    kill "${pid[$1]}"
    wait "${pid[$1]}" 2>/dev/null || true
    while shown "$1"; do sleep 0.02; done
    sleep 0.2
}

for ((i = 0; i < starts; i++)); do
    for name in "${names[@]}"; do
        start "$name"
        startups[$name]+="$mapped "
        stop "$name"
    done
done
median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

switches() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/{s+=$2} END{print s}'; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s+=$1} END{print s}'; }
# "thread-id:name switches", one thread a line.
per_thread() { for t in /proc/$1/task/*; do echo "${t##*/}:$(tr ' ' _ <"$t/comm") $(awk '/^voluntary_ctxt_switches/{print $2}' "$t/status")"; done; }
rollup() { awk -v k="$2:" '$1 == k {print $2}' /proc/"$1"/smaps_rollup; }

# Each program idles alone, in turn, ROUNDS times: one busy minute weighs on
# one figure of one program, and the median leaves it out.
declare -A figures
loads=()
for ((round = 1; round <= rounds; round++)); do
    for name in "${names[@]}"; do
        start "$name"
        p=${pid[$name]}
        sleep 3 # let start-up settle
        load0=$(cut -d' ' -f1 /proc/loadavg)
        s0=$(switches "$p")
        c0=$(cpu_ns "$p")
        [[ $name == zirvel ]] && per_thread "$p" >"$tmp/threads0"
        sleep "$seconds"
        figures[$name]+="$(($(cpu_ns "$p") - c0)) $(($(switches "$p") - s0))"
        figures[$name]+=" $(rollup "$p" Private_Dirty) $(rollup "$p" Rss) $(rollup "$p" Pss)"
        figures[$name]+=" $(median "${startups[$name]}") $(ls /proc/"$p"/task | wc -l)"$'\n'
        [[ $name == zirvel ]] && per_thread "$p" >"$tmp/threads1"
        loads+=("$load0-$(cut -d' ' -f1 /proc/loadavg)")
        stop "$name"
    done
done

# System calls per second of idling, counted by strace over SECONDS.
syscalls() {
    start "$1"
    sleep 3
    timeout "$strace_seconds" strace -f -c -p "${pid[$1]}" -o "$tmp/$1.strace" 2>/dev/null || true
    stop "$1"
    # "% time, seconds, usecs/call, calls, errors, syscall": errors may be empty.
    awk '$NF == "total" {print $4}' "$tmp/$1.strace"
}
# profile NAME: instructions, distinct 64-byte code lines and allocations per
# second of idling, from callgrind over 20 s after a settled start.
profile() {
    local name=$1 vg out
    out=$tmp/$name.callgrind
    valgrind --tool=callgrind --dump-instr=yes --callgrind-out-file="$out" ${program[$name]} \
        >>"$tmp/$name.valgrind.log" 2>&1 &
    vg=$!
    track_pid $vg
    until shown "$name"; do
        kill -0 "$vg" 2>/dev/null || fail "$name ended under callgrind"
        sleep 0.2
    done
    sleep 8
    callgrind_control -z "$vg" >/dev/null
    sleep 20
    callgrind_control -d "$vg" >/dev/null
    sleep 1
    kill "$vg"
    wait "$vg" 2>/dev/null || true
    while shown "$name"; do sleep 0.1; done
    python3 "$ROOT/bench/callgrind-lines.py" "$(ls "$out".*[0-9] | tail -1)" | awk '{printf "%d %d %.1f\n", $1 / 20, $2, $3 / 20}'
}
declare -A calls profiled
if command -v strace >/dev/null; then
    for name in zirvel xclock; do calls[$name]=$(syscalls "$name"); done
fi
if command -v callgrind_control >/dev/null && command -v python3 >/dev/null; then
    for name in zirvel xclock; do profiled[$name]=$(profile "$name"); done
fi

echo "idle window: $rounds rounds of $seconds s per program, in turn; load average at each window's start-end: ${loads[*]}"
for name in "${names[@]}"; do echo "$name start to mapped, ms: ${startups[$name]}"; done
# Medians over the rounds, one column per program.
medians() {
    awk '{for (i = 1; i <= NF; i++) v[i, NR] = $i; n = NR; f = NF}
        END {for (i = 1; i <= f; i++) {
            for (r = 1; r <= n; r++) a[r] = v[i, r]
            for (r = 2; r <= n; r++) for (q = r; q > 1 && a[q - 1] > a[q]; q--) { t = a[q]; a[q] = a[q - 1]; a[q - 1] = t }
            printf "%s%s", a[int((n + 1) / 2)], (i < f ? " " : "\n") }}' <<<"$1"
}
for name in "${names[@]}"; do echo "$name per round (cpu ns, wake-ups, dirty KB, rss KB, pss KB, mapped ms, threads):"; sed 's/^/  /' <<<"${figures[$name]%$'\n'}"; done
printf '%s\n' "$(medians "${figures[zirvel]%$'\n'}")" "$(medians "${figures[xclock]%$'\n'}")" \
    "$(medians "${figures[qtlabel]%$'\n'}")" | awk -v t="$seconds" -v ticks="$strace_seconds" \
    -v sz="${calls[zirvel]:-}" -v sx="${calls[xclock]:-}" -v pz="${profiled[zirvel]:-}" -v px="${profiled[xclock]:-}" '
    { cpu[NR] = $1 / 1e6 * 60 / t; wake[NR] = $2 / t; dirty[NR] = $3 / 1024; rss[NR] = $4 / 1024
      pss[NR] = $5 / 1024; mapped[NR] = $6; threads[NR] = $7 }
    function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
    function row(name, v, unit, fmt, goal,    z, x, q) {
        z = sprintf(fmt, v[1]) unit; x = sprintf(fmt, v[2]) unit; q = v[3] == "" ? "-" : sprintf(fmt, v[3]) unit
        printf "%-28s %10s %10s %10s %8s %8s   %s\n", name, z, x, q,
            ratio(v[1], v[2]), v[3] == "" ? "-" : ratio(v[3], v[2]), goal
    }
    END {
        split(pz, a, " "); split(px, b, " ")
        sys[1] = sz == "" ? "" : sz / ticks; sys[2] = sx == "" ? "" : sx / ticks; sys[3] = ""
        ins[1] = a[1]; ins[2] = b[1]; ins[3] = ""
        lines[1] = a[2]; lines[2] = b[2]; lines[3] = ""
        allocs[1] = a[3]; allocs[2] = b[3]; allocs[3] = ""
        printf "%-28s %10s %10s %10s %8s %8s   %s\n", "(medians)", "zirvel", "xclock", "Qt label", "zirvel/", "Qt label/", "goal"
        printf "%-28s %10s %10s %10s %8s %8s\n", "", "", "", "", "xclock", "xclock"
        row("CPU per idle minute", cpu, " ms", "%.1f", "zirvel/xclock <= 0.9")
        row("wake-ups per second", wake, "", "%.2f", "zirvel <= 1.03")
        row("private dirty memory", dirty, " MB", "%.2f", "zirvel <= 2.8 MB")
        row("resident memory", rss, " MB", "%.1f", "")
        row("proportional memory", pss, " MB", "%.1f", "")
        row("start to window mapped", mapped, " ms", "%d", "zirvel/xclock <= 1.5")
        row("threads", threads, "", "%d", "")
        if (sz != "") row("system calls per second", sys, "", "%.2f", "zirvel <= 3")
        if (pz != "") {
            row("instructions per second", ins, "", "%d", "")
            row("code lines (64 B) per second", lines, "", "%d", "")
            row("allocations per second", allocs, "", "%.1f", "")
        }
    }'
echo "zirvel's wake-ups per thread over its last window:"
join <(sort "$tmp/threads0") <(sort "$tmp/threads1") | awk '{printf "  %-24s %.2f/s\n", $1, ($3 - $2) / '"$seconds"'}'
