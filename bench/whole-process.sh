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
appKb=$(cut -d' ' -f2 "$work/app" | median)
bareKb=$(cut -d' ' -f2 "$work/bare" | median)

printf '\n%-44s %12s %12s %7s %6s\n' "whole process (median of $runs)" measured floor ratio goal
r=$(ratio "$appMs" "$bareMs")
printf '%-44s %9s ms %9s ms %7s %6s %s\n' "start-up until mapped / bare Qt program" "$appMs" "$bareMs" "$r" 1.20 "$(verdict "$r" 1.20)"
r=$(ratio "$appKb" "$bareKb")
printf '%-44s %8s KiB %8s KiB %7s %6s %s\n' "peak memory / bare Qt program" "$appKb" "$bareKb" "$r" 1.15 "$(verdict "$r" 1.15)"
