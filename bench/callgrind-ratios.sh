#!/usr/bin/env bash
# The benchmarks' ratios in instructions rather than seconds: steady on a busy
# machine. Runs build/default/bench/brivanto_bench once under callgrind,
# counting only inside each benchmark's measured step, and prints instructions
# per step and the ratio of each pair.
#   bench/callgrind-ratios.sh [benchmark filter regex]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=${BRIVANTO_BENCH:-$top/build/default/bench/brivanto_bench}
filter=${1:-.}

# subject step, floor step, goal
pairs=(
    "keystroke labelText 3"
    "computation fifteenConversions 2"
    "computationAndCaption fifteenConversions 2"
    "catalogueOpening listAppend 1.5"
)

out=$(mktemp)
trap 'rm -f "$out"' EXIT
toggles=()
for pair in "${pairs[@]}"; do
    read -r subject floor _ <<<"$pair"
    toggles+=("--toggle-collect=*::${subject}(*" "--toggle-collect=*::${floor}(*")
done
cd "$top/bench"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} valgrind --tool=callgrind --callgrind-out-file="$out" \
    "${toggles[@]}" "$bench" --benchmark_filter="$filter" --benchmark_min_time=0.05 \
    >/dev/null 2>&1

# Per step: calls and the inclusive instructions of those calls, from the call
# arcs into it (names are compressed: "(id) name" the first time, "(id)" after).
awk -v pairs="$(printf '%s\n' "${pairs[@]}")" '
    function idOf(s) { return substr(s, 1, index(s, ")")) }
    function remember(s,   id, rest) {
        id = idOf(s); rest = substr(s, length(id) + 2)
        if (rest != "") name[id] = rest
        return id
    }
    /^fn=\(/  { remember(substr($0, 4)); next }
    /^cfn=\(/ { target = remember(substr($0, 5)); next }
    /^calls=/ { split(substr($0, 7), f, " "); calls[target] += f[1]; want = 1; next }
    want == 1 { cost[target] += $2; want = 0; next }
    END {
        for (id in calls) {
            n = name[id]
            if (match(n, /^\(anonymous namespace\)::[A-Za-z]+\(/)) {
                step = substr(n, 24, RLENGTH - 24)
                stepCalls[step] += calls[id]; stepCost[step] += cost[id]
            }
        }
        printf "%-22s %-20s %14s %14s %7s %5s\n", "subject", "floor", "instr/step", "floor instr", "ratio", "goal"
        np = split(pairs, lines, "\n")
        for (i = 1; i <= np; i++) {
            if (split(lines[i], p, " ") < 3) continue
            if (!(p[1] in stepCalls) || !(p[2] in stepCalls)) continue
            s = stepCost[p[1]] / stepCalls[p[1]]; fl = stepCost[p[2]] / stepCalls[p[2]]
            printf "%-22s %-20s %14.0f %14.0f %7.2f %5s %s\n", p[1], p[2], s, fl, s / fl, p[3], (s / fl <= p[3] ? "met" : "MISSED")
        }
    }' "$out"
