#!/usr/bin/env bash
# cpack makes a Debian package holding the same layout under /usr, with the
# Qt libraries among its dependencies.
#   check_deb.sh <build folder> <work folder>
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() { echo "$*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(find "$work" -maxdepth 1 -name 'brivanto_*.deb')
[ -n "$deb" ] && [ "$(echo "$deb" | wc -l)" -eq 1 ] || fail "no single brivanto .deb in $work"

[ "$(dpkg-deb -f "$deb" Package)" = brivanto ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.0.0 ] || fail "Version: $(dpkg-deb -f "$deb" Version)"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks Qt Widgets: $(dpkg-deb -f "$deb" Depends)"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/brivanto ./usr/share/applications/it.brivanto.Brivanto.desktop \
    ./usr/share/metainfo/it.brivanto.Brivanto.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/it.brivanto.Brivanto.png \
    ./usr/share/icons/hicolor/scalable/apps/it.brivanto.Brivanto.svg; do
    grep -qx -- "$path" <<<"$contents" || fail "the package lacks $path"
done

# The packaged entry names the packaged paths, not the build's install prefix.
dpkg-deb -x "$deb" "$work/root"
entry=$work/root/usr/share/applications/it.brivanto.Brivanto.desktop
grep -qx 'Exec=/usr/bin/brivanto' "$entry" || fail "packaged $(grep ^Exec= "$entry")"
grep -qx 'Path=/usr/share/brivanto' "$entry" || fail "packaged $(grep ^Path= "$entry")"
echo "made $(basename "$deb")"
