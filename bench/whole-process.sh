#!/usr/bin/env bash
# Whole-process figures, each side by side with its floor in the same run:
#   - start-up until the main window is mapped, under Xvfb, and peak memory,
#     against the bare Qt Widgets program (brivanto_bare);
#   - the batch tool on a million-row file against cut -d';' -f1, and its
#     peak memory on a small and on the large file (flat memory).
# bench/whole-process.sh [runs, default 15]; BRIVANTO_BUILD overrides build/default.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BRIVANTO_BUILD:-$top/build/default}
runs=${1:-15}
work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
fastest() { sort -n | head -n 1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v g="$2" 'BEGIN { print (r <= g) ? "met" : "MISSED" }'; }

# --- start-up and peak memory ------------------------------------------------
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Milliseconds from the start of the program until a window of it is mapped on
# the root window (no window manager: the map is the program's own), then its
# peak resident memory in KiB once it has settled.
startOnce() {
    local exe=$1 events="$work/events" t0 t1 pid
    : >"$events"
    stdbuf -oL xev -root -event substructure >"$events" 2>/dev/null &
    local xev=$!
    sleep 0.2 # xev has selected its events
    t0=$(date +%s%N)
    "$exe" >/dev/null 2>&1 &
    pid=$!
    until grep -q MapNotify "$events"; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "$exe ended before showing a window" >&2
            kill "$xev"
            return 1
        fi
        sleep 0.001
    done
    t1=$(date +%s%N)
    sleep 1
    local hwm
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    kill "$pid" "$xev" 2>/dev/null
    wait "$pid" "$xev" 2>/dev/null || true
    echo "$(awk -v d=$((t1 - t0)) 'BEGIN { printf "%.1f", d / 1e6 }') $hwm"
}

app="$build/app/brivanto"
bare="$build/bench/brivanto_bare"
for exe in "$app" "$bare"; do
    [ -x "$exe" ] || { echo "$exe is not built" >&2; exit 1; }
done
# Warm the page cache, then alternate so that both see the same machine.
startOnce "$app" >/dev/null
startOnce "$bare" >/dev/null
: >"$work/app" && : >"$work/bare"
for _ in $(seq "$runs"); do
    startOnce "$app" >>"$work/app"
    startOnce "$bare" >>"$work/bare"
done
appMs=$(cut -d' ' -f1 "$work/app" | median)
bareMs=$(cut -d' ' -f1 "$work/bare" | median)
# Noise only ever adds time, so the fastest runs are shown as well.
appMin=$(cut -d' ' -f1 "$work/app" | fastest)
bareMin=$(cut -d' ' -f1 "$work/bare" | fastest)
appKb=$(cut -d' ' -f2 "$work/app" | median)
bareKb=$(cut -d' ' -f2 "$work/bare" | median)

printf '\n%-44s %12s %12s %7s %6s\n' "whole process (median of $runs)" measured floor ratio goal
r=$(ratio "$appMs" "$bareMs")
printf '%-44s %9s ms %9s ms %7s %6s %s\n' "start-up until mapped / bare Qt program" "$appMs" "$bareMs" "$r" 1.20 "$(verdict "$r" 1.20)"
r=$(ratio "$appMin" "$bareMin")
printf '%-44s %9s ms %9s ms %7s %6s %s\n' "  the same, fastest run of each" "$appMin" "$bareMin" "$r" 1.20 "$(verdict "$r" 1.20)"
r=$(ratio "$appKb" "$bareKb")
printf '%-44s %8s KiB %8s KiB %7s %6s %s\n' "peak memory / bare Qt program" "$appKb" "$bareKb" "$r" 1.15 "$(verdict "$r" 1.15)"

# --- the batch tool on a million rows -----------------------------------------
calc="$build/cli/brivanto-calc"
[ -x "$calc" ] || { echo "$calc is not built" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "GNU time (package time) is needed" >&2; exit 1; }

# Walls of one to three layers, every row different, both decimal separators.
walls() {
    awk -v n="$1" 'BEGIN {
        print "nome;strati;sp1;lamda1;sp2;lamda2;sp3;lamda3;T1;T2;m2"
        for (i = 1; i <= n; i++)
            printf "parete %d;%d;%d;0,%d;%d.5;0.0%d;8;0,035;20;%d;%d,5\n",
                i, i % 3 + 1, i % 40 + 1, i % 9 + 1, i % 25, i % 9 + 1, i % 15 - 5, i % 30 + 1
    }'
}
walls 1000000 >"$work/large.csv"
walls 10000 >"$work/small.csv"

# Seconds of wall time and peak resident KiB of one run, output thrown away.
measure() {
    local t0 t1
    t0=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/rss" "$@" >/dev/null
    t1=$(date +%s%N)
    echo "$(awk -v d=$((t1 - t0)) 'BEGIN { printf "%.4f", d / 1e9 }') $(cat "$work/rss")"
}
: >"$work/calc" && : >"$work/cut"
for _ in 1 2 3; do
    measure "$calc" "$work/large.csv" >>"$work/calc"
    measure cut -d';' -f1 "$work/large.csv" >>"$work/cut"
done
calcS=$(cut -d' ' -f1 "$work/calc" | median)
cutS=$(cut -d' ' -f1 "$work/cut" | median)
largeKb=$(cut -d' ' -f2 "$work/calc" | median)
smallKb=$(measure "$calc" "$work/small.csv" | cut -d' ' -f2)
mb=$(awk -v b="$(stat -c %s "$work/large.csv")" 'BEGIN { printf "%.1f", b / 1048576 }')

printf '\n%-44s %12s %12s %7s\n' "batch tool, 1 000 000 rows ($mb MiB)" brivanto-calc "cut -f1" ratio
printf '%-44s %10s s %10s s %7s\n' "wall time (median of 3)" "$calcS" "$cutS" "$(ratio "$calcS" "$cutS")"
printf '%-44s %8s rows/s\n' "throughput of brivanto-calc" "$(awk -v s="$calcS" 'BEGIN { printf "%.0f", 1000000 / s }')"
r=$(ratio "$largeKb" "$smallKb")
printf '%-44s %8s KiB %8s KiB %7s %6s %s\n' "peak memory, 1 000 000 rows / 10 000 rows" "$largeKb" "$smallKb" "$r" 1.10 "$(verdict "$r" 1.10)"
