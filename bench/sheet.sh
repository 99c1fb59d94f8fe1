#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The printable sheet of brivanto-calc --scheda: 1000 walls of one to six
# layers (one in ten cannot be computed and gets the page that says why), as
# pages per second of wall time, with the size of the PDF and the peak resident
# memory; beside it the same spreadsheet without the sheet.
# bench/sheet.sh [BUILD, default build/default] [RUNS, default 5]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build/default}
runs=${2:-5}
program=$build/cli/brivanto-calc
[ -x "$program" ] || { echo "$program is not built" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "GNU time (package time) is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

walls=1000
awk -v walls=$walls 'BEGIN {
    srand(1)
    printf "nome;strati;sp1;lamda1;sp2;lamda2;sp3;lamda3;sp4;lamda4;sp5;lamda5;sp6;lamda6;T1;T2;m2;rsi;rse\r\n"
    for (i = 1; i <= walls; i++) {
        n = 1 + int(rand() * 6)
        printf "Parete di prova %d;%d", i, n
        for (k = 1; k <= 6; k++) {
            lambda = (i % 10 == 0 && k == 1) ? "0" : sprintf("%d,%03d", int(rand() * 2), 35 + int(rand() * 900))
            printf ";%d,%d;%s", 1 + int(rand() * 30), int(rand() * 10), lambda
        }
        printf ";20;%d;%d,5;%s;\r\n", int(rand() * 10) - 5, 5 + int(rand() * 20), (i % 3 ? "" : "0,13")
    }
}' >"$work/pareti.csv"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() { # label, then the program's arguments
    local label=$1
    shift
    : >"$work/times"
    for _ in $(seq "$runs"); do
        /usr/bin/time -f '%e %M' -o "$work/run" "$program" "$@" >"$work/out.csv"
        cat "$work/run" >>"$work/times"
    done
    local seconds kib
    seconds=$(awk '{ print $1 }' "$work/times" | median)
    kib=$(awk '{ print $2 }' "$work/times" | median)
    printf '%-28s %8.2f s %10.0f walls/s %8.1f MiB peak\n' "$label" "$seconds" \
        "$(awk -v s="$seconds" -v n=$walls 'BEGIN { print (s > 0) ? n / s : 0 }')" \
        "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')"
}

echo "$walls walls, median of $runs runs, $(nproc) processors"
measure "table only" "$work/pareti.csv"
measure "table and --scheda" --scheda "$work/scheda.pdf" "$work/pareti.csv"
pages=$(pdfinfo "$work/scheda.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
size=$(awk -v b="$(stat -c %s "$work/scheda.pdf")" 'BEGIN { printf "%.1f MiB", b / 1048576 }')
echo "sheet: ${pages:-?} pages, $size"
