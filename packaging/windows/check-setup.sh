# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by scripts/check-windows: what a user who wants no installer gets,
# the zip, and what the setup program does, for the user alone and for every
# user: installed silently (/S), the programs and the catalogue in the
# program folder, the Start-menu entry that starts Brivanto in that folder, the
# uninstaller registered for "App e funzionalità"; the installed brivanto.exe
# opens its window and lists the catalogue; the uninstaller takes away every
# file and registry key that the setup wrote. The lists of both are left in
# setup/.

setup_dir=$work/setup
mkdir -p "$setup_dir"

# The files a Windows user gets, zip and setup alike.
shipped=(brivanto.exe brivanto-calc.exe Materiali.txt)
sample=$top/packaging/materiali.csv
[ -f "$sample" ] && shipped+=(materiali.csv)
shipped_source() {
    case $1 in
    Materiali.txt) echo "$top/packaging/Materiali.txt" ;;
    materiali.csv) echo "$sample" ;;
    *) echo "$win/$1" ;;
    esac
}

# --- The zip -------------------------------------------------------------------
zip=$win/brivanto-$version-windows-x64.zip
if [ -f "$zip" ]; then
    unzip -Z1 "$zip" | grep -v '/$' | sort >"$setup_dir/zip.list"
    printf 'Brivanto/%s\n' "${shipped[@]}" | sort >"$setup_dir/zip.want"
    zip_ok=1
    cmp -s "$setup_dir/zip.list" "$setup_dir/zip.want" || zip_ok=0
    for file in "${shipped[@]}"; do
        unzip -p "$zip" "Brivanto/$file" | cmp -s - "$(shipped_source "$file")" || zip_ok=0
    done
    if [ $zip_ok = 1 ]; then
        ok "$(basename "$zip") holds, in a folder Brivanto, the build's ${shipped[*]} ($(stat -c %s "$zip") bytes)"
    else
        fail "$(basename "$zip") holds $(tr '\n' ' ' <"$setup_dir/zip.list"), or other bytes than the build's"
    fi
else
    fail "no $zip"
fi

# --- The setup program -----------------------------------------------------------
# What the Wine prefix holds outside Windows's own folders and the temporary
# files: FILE gets its files, one a line; REGISTRY the entries of the
# programs' part of the registry (Software, for the user and the machine),
# where a setup writes; the rest is the system's and Wine's own bookkeeping.
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print | sort) >"$1"
    local hive
    for hive in HKCU HKLM; do
        wine reg export "$hive\Software" "$setup_dir/$hive.reg" /y >/dev/null 2>&1
        python3 "$helpers/regentries.py" "$setup_dir/$hive.reg"
    done >"$2"
}
# Lines of $2 that $1 lacks, but for Wine's own settings and what Windows has
# from the start: the user's program folder and the key of the uninstallers,
# which Wine makes only when a program first needs them.
added() {
    comm -13 "$1" "$2" | grep -v -E \
        -e '^\[HKEY_(CURRENT_USER|LOCAL_MACHINE)\\Software\\Wine[]\\]' \
        -e '^\./users/[^/]*/AppData/Local/Programs$' \
        -e '^\[HKEY_(CURRENT_USER|LOCAL_MACHINE)\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\]$'
}
reg_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Brivanto'

# One install and uninstall: MODE is CurrentUser or AllUsers, ROOT the
# registry's root where the uninstaller is registered (HKCU or HKLM), START
# the Start-menu folder, as Windows names it.
setup_round() {
    local mode=$1 root=$2 dir=$setup_dir/$1
    mkdir -p "$dir"
    snapshot "$dir/before.files" "$dir/before.registry"
    local options=(/S)
    [ "$mode" = AllUsers ] && options+=(/AllUsers)
    wine "$win/brivanto-setup.exe" "${options[@]}" >"$dir/setup.log" 2>&1
    local status=$?
    snapshot "$dir/installed.files" "$dir/installed.registry"
    added "$dir/before.files" "$dir/installed.files" >"$dir/written.files"
    added "$dir/before.registry" "$dir/installed.registry" >"$dir/written.registry"

    local key="$root\\$uninstall_key" folder folder_unix
    folder=$(reg_value "$key" InstallLocation)
    folder_unix=$( [ -n "$folder" ] && winepath -u "$folder" 2>/dev/null)
    if [ $status -ne 0 ] || [ -z "$folder_unix" ] || [ ! -d "$folder_unix" ]; then
        fail "brivanto-setup.exe ${options[*]}: status $status, installed in \"$folder\"; see $dir"
        return
    fi
    local files_ok=1 file
    for file in "${shipped[@]}" Disinstalla.exe; do
        [ -f "$folder_unix/$file" ] || files_ok=0
    done
    for file in "${shipped[@]}"; do
        cmp -s "$folder_unix/$file" "$(shipped_source "$file")" || files_ok=0
    done
    if [ $files_ok = 1 ]; then
        ok "brivanto-setup.exe ${options[*]} installs ${shipped[*]} and Disinstalla.exe in $folder"
    else
        fail "brivanto-setup.exe ${options[*]}: $folder holds $(ls "$folder_unix" | tr '\n' ' ')"
    fi
    case $mode in
    CurrentUser) [[ $folder == *'\AppData\Local\Programs\Brivanto' ]] ||
        fail "installed for the user alone in $folder, not in his own program folder" ;;
    AllUsers) [[ $folder == 'C:\Program Files\Brivanto' ]] ||
        fail "installed for every user in $folder, not in the program folder" ;;
    esac

    # "App e funzionalità" shows these.
    local name version_shown publisher icon size uninstall
    name=$(reg_value "$key" DisplayName)
    version_shown=$(reg_value "$key" DisplayVersion)
    publisher=$(reg_value "$key" Publisher)
    icon=$(reg_value "$key" DisplayIcon)
    size=$(reg_value "$key" EstimatedSize)
    uninstall=$(reg_value "$key" QuietUninstallString)
    if [ "$name" = Brivanto ] && [ "$version_shown" = "$version_text" ] && [ -n "$publisher" ] &&
        [ "$icon" = "$folder\\brivanto.exe,0" ] && [ $((size)) -gt 0 ] &&
        [ "$(reg_value "$key" UninstallString)" = "\"$folder\\Disinstalla.exe\" /$mode" ]; then
        ok "the uninstaller is registered in $root: \"$name\" $version_shown by $publisher, icon $icon, $((size)) KB"
    else
        fail "the uninstaller's registration in $root: \"$name\" \"$version_shown\" \"$publisher\" \"$icon\" \"$size\""
    fi

    # The Start-menu entry starts brivanto.exe in the folder of its catalogue.
    local link
    link=$(grep -i '/Start Menu/Programs/Brivanto.lnk$' "$dir/written.files" | head -n 1)
    case $mode in
    CurrentUser) [[ $link == ./users/*/AppData/Roaming/* ]] || fail "the user's Start-menu entry is $link" ;;
    AllUsers) [[ $link == ./ProgramData/* ]] || fail "every user's Start-menu entry is $link" ;;
    esac
    if [ -n "$link" ] && python3 "$helpers/shortcut.py" "$WINEPREFIX/drive_c/$link" >"$dir/shortcut.txt" &&
        grep -q -x -F "target=$folder\\brivanto.exe" "$dir/shortcut.txt" &&
        grep -q -x -F "working_folder=$folder" "$dir/shortcut.txt"; then
        ok "the Start menu's ${link#./} starts brivanto.exe in $folder, beside Materiali.txt"
    else
        fail "the Start-menu entry ${link:-is missing}: $(tr '\n' ' ' <"$dir/shortcut.txt" 2>/dev/null)"
    fi

    # The installed program, started where its entry starts it, opens its
    # window and lists the catalogue as the Linux build does.
    if [ "$mode" = CurrentUser ]; then
        if drive_window installed "$folder_unix" wine "$folder_unix/brivanto.exe"; then
            local rows
            rows=$(cat "$work/window/installed.rows" 2>/dev/null || echo 0)
            if [ "$rows" -gt 0 ] && [ "$rows" = "$(cat "$work/window/windows.rows" 2>/dev/null)" ] &&
                [ "$(cat "$work/window/installed.status")" = 0 ]; then
                ok "the installed brivanto.exe opens its window and lists $rows rows of its catalogue, as brivanto.exe beside Materiali.txt does: $work/window/installed-catalogue.png"
            else
                fail "the installed brivanto.exe lists $rows rows of its catalogue; see $work/window"
            fi
        else
            fail "the installed brivanto.exe's window never showed; see $work/window/installed.log"
        fi
    fi

    # The uninstaller, started silently as its registration says, runs from a
    # copy of itself, which it leaves among the temporary files for the
    # system to take away; it is done when its registration, the last thing
    # it takes away, has gone.
    local program=${uninstall#\"}
    program=${program%%\"*}
    local arguments
    read -r -a arguments <<<"${uninstall#\"*\" }"
    wine "$program" "${arguments[@]}" >"$dir/uninstall.log" 2>&1
    for _ in $(seq 300); do
        wine reg query "$key" >/dev/null 2>&1 || break
        sleep 0.1
    done
    snapshot "$dir/uninstalled.files" "$dir/uninstalled.registry"
    comm -12 "$dir/written.files" "$dir/uninstalled.files" >"$dir/left.files"
    comm -12 "$dir/written.registry" "$dir/uninstalled.registry" >"$dir/left.registry"
    if [ ! -s "$dir/left.files" ] && [ ! -s "$dir/left.registry" ] && [ -s "$dir/written.files" ] &&
        grep -q -F "$uninstall_key" "$dir/written.registry"; then
        ok "the uninstaller takes away the $(grep -c '' "$dir/written.files") files and folders and the $(grep -c '' "$dir/written.registry") registry entries that the setup wrote ($dir/written.*)"
    else
        fail "after the uninstaller: $(cat "$dir/left.files" "$dir/left.registry" | head -n 5 | tr '\n' ' ')"
    fi
}

setup_round CurrentUser HKCU
setup_round AllUsers HKLM
