#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The reading of files, before and after a change, side by side on the same
# machine in the same run:
#   - the catalogue window opened on the largest legal file (1000 records, then
#     empty lines up to the 32 767th pass; it must stay under 100 ms) and on a
#     100 MB file (1000 records of 100 KiB conductivities), until its list is
#     painted, offscreen, with the peak memory of the process;
#   - brivanto-calc on a million-row spreadsheet, named and through a pipe: wall
#     time and peak resident memory.
# bench/reading.sh BEFORE_BUILD [AFTER_BUILD, default build/default]
# Each build folder holds bench/brivanto_reading and cli/brivanto-calc, built from
# the source of its own commit (bench/reading_main.cpp is the same on both).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
before=${1:?usage: bench/reading.sh BEFORE_BUILD [AFTER_BUILD]}
after=${2:-$top/build/default}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for build in "$before" "$after"; do
    for exe in bench/brivanto_reading cli/brivanto-calc; do
        [ -x "$build/$exe" ] || { echo "$build/$exe is not built" >&2; exit 1; }
    done
done
command -v /usr/bin/time >/dev/null || { echo "GNU time (package time) is needed" >&2; exit 1; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# --- the catalogue window -----------------------------------------------------
awk 'BEGIN {
    for (i = 1; i <= 1000; i++) printf "#Materiale di prova numero %d\r\n0,%d W/mK\r\n", i, i
    for (i = 1000; i < 32767; i++) printf "\r\n"
}' >"$work/largest.txt"
awk 'BEGIN {
    long = "0,"; while (length(long) < 102400) long = long "0123456789"
    for (i = 1; i <= 1000; i++) printf "#Materiale %d\r\n%s\r\n", i, long
}' >"$work/100mb.txt"

printf '\n%-40s %26s %26s\n' "catalogue window (median of 7 / fastest)" before after
for file in largest 100mb; do
    size=$(awk -v b="$(stat -c %s "$work/$file.txt")" 'BEGIN { printf "%.1f MiB", b / 1048576 }')
    read -r bMs bMin bRows bBase bPeak < <("$before/bench/brivanto_reading" "$work/$file.txt" 7)
    read -r aMs aMin aRows aBase aPeak < <("$after/bench/brivanto_reading" "$work/$file.txt" 7)
    printf '%-40s %14s ms %9s %14s ms %9s\n' "$file ($size), opening" "$bMs / $bMin" "$bRows rows" \
        "$aMs / $aMin" "$aRows rows"
    printf '%-40s %17s KiB %6s %17s KiB\n' "  peak memory, before / after openings" "$bBase / $bPeak" "" \
        "$aBase / $aPeak"
done

# --- the batch tool on a million rows -------------------------------------------
awk 'BEGIN {
    print "nome;strati;sp1;lamda1;sp2;lamda2;sp3;lamda3;T1;T2;m2"
    for (i = 1; i <= 1000000; i++)
        printf "parete %d;%d;%d;0,%d;%d.5;0.0%d;8;0,035;20;%d;%d,5\n",
            i, i % 3 + 1, i % 40 + 1, i % 9 + 1, i % 25, i % 9 + 1, i % 15 - 5, i % 30 + 1
}' >"$work/large.csv"

# Seconds of wall time and peak resident KiB of one run, output thrown away.
measure() {
    local t0 t1
    t0=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/rss" "$@" >/dev/null
    t1=$(date +%s%N)
    echo "$(awk -v d=$((t1 - t0)) 'BEGIN { printf "%.3f", d / 1e9 }') $(cat "$work/rss")"
}
onPipe() { cat "$2" | "$1" -; }
mb=$(awk -v b="$(stat -c %s "$work/large.csv")" 'BEGIN { printf "%.1f", b / 1048576 }')
printf '\n%-40s %26s %26s\n' "brivanto-calc, 10^6 rows ($mb MiB), median of 3" before after
for how in file pipe; do
    : >"$work/b" && : >"$work/a"
    for _ in 1 2 3; do
        if [ "$how" = file ]; then
            measure "$before/cli/brivanto-calc" "$work/large.csv" >>"$work/b"
            measure "$after/cli/brivanto-calc" "$work/large.csv" >>"$work/a"
        else
            export -f onPipe
            measure bash -c 'onPipe "$0" "$1"' "$before/cli/brivanto-calc" "$work/large.csv" >>"$work/b"
            measure bash -c 'onPipe "$0" "$1"' "$after/cli/brivanto-calc" "$work/large.csv" >>"$work/a"
        fi
    done
    printf '%-40s %17s s %6s %17s s\n' "  $how: wall time" "$(cut -d' ' -f1 "$work/b" | median)" "" \
        "$(cut -d' ' -f1 "$work/a" | median)"
    printf '%-40s %15s KiB %6s %15s KiB\n' "  $how: peak resident memory" \
        "$(cut -d' ' -f2 "$work/b" | median)" "" "$(cut -d' ' -f2 "$work/a" | median)"
done
