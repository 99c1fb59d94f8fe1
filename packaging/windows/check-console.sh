# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by scripts/check-windows: brivanto-calc.exe in a console, as a user
# meets it in cmd or PowerShell. The console starts in code page 850 (an
# Italian Windows'); what it shows, read back from its screen buffer, must be
# the Linux build's output with every accent right, and once the program has
# ended the console is in code page 850 again. The console of each run is
# shot, as console-NAME.png.

console_dir=$work/console
mkdir -p "$console_dir"
cp "$top/packaging/Materiali.txt" "$console_dir/Materiali.txt"
printf 'nome;sp1;lamda1\r\nParete d'\''angolo è;12,5;0,04\r\nPorta-finestra «Niccolò» Ω;6;0,2\r\n' \
    >"$console_dir/pareti.csv"

# The rows of a console for TEXT, as the capture gives them: no trailing
# blanks, and no empty rows at the end.
console_rows() { sed -e 's/[[:space:]]*$//' | sed -e ':a' -e '/^\n*$/{$d;N;ba' -e '}'; }

console_case() {
    local name=$1
    shift
    local dir=$console_dir/$name
    mkdir -p "$dir"
    (cd "$console_dir" && "$host/cli/brivanto-calc" "$@" >"$dir/linux.out" 2>"$dir/linux.err")
    cat "$dir/linux.out" "$dir/linux.err" | console_rows >"$dir/want.txt"

    # The console stays open, for its screenshot, until the fifo's writer
    # closes it.
    rm -f "$dir/hold"
    mkfifo "$dir/hold"
    (cd "$console_dir" && wine "$win/wintool.exe" console "$(winepath -w "$dir/console.txt")" 850 \
        "$(winepath -w "$win/brivanto-calc.exe")" "$@" <"$dir/hold" >"$dir/wintool.log" 2>&1) &
    local pid=$!
    exec {hold}>"$dir/hold"
    local window=""
    for _ in $(seq 300); do
        [ -s "$dir/console.txt" ] && window=$(xdotool search --name '^wintool console' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$window" ] && import -window "$window" "$console_dir/console-$name.png" 2>/dev/null
    exec {hold}>&-
    wait $pid

    if [ ! -s "$dir/console.txt" ]; then
        fail "the console of brivanto-calc.exe $* was not read back; see $dir"
        return
    fi
    grep -v '^codepage ' "$dir/console.txt" | console_rows >"$dir/shown.txt"
    if cmp -s "$dir/want.txt" "$dir/shown.txt"; then
        ok "a console in code page 850 shows brivanto-calc.exe $* as on Linux, accents right ($(grep -c '' "$dir/shown.txt") rows; $console_dir/console-$name.png)"
    else
        fail "a console shows brivanto-calc.exe $* otherwise than Linux: $(diff "$dir/want.txt" "$dir/shown.txt" | head -n 4 | tr '\n' ' ')"
    fi
    if grep -q -x 'codepage 850' "$dir/console.txt"; then
        ok "after brivanto-calc.exe $* the console is in code page 850 again"
    else
        fail "after brivanto-calc.exe $* the console is left in $(grep '^codepage' "$dir/console.txt")"
    fi
}

console_case help --help
console_case missing "non c'è.csv"
console_case walls pareti.csv
console_case catalogue --catalogo Materiali.txt

