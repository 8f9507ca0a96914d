#!/usr/bin/env bash
# Installs the built tree into a temporary DESTDIR with prefix /usr and checks that the
# installed program runs (and finds its window module) and that every file the desktop looks for
# is where it looks.
#
# Usage: destdir-install.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
build=$1 source=$2 app_id=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_file() { [ -f "$root/usr/$1" ] || fail "missing usr/$1"; }

version=$("$root/usr/bin/kestrel-frames" --version 2>/dev/null) || fail "installed kestrel-frames --version failed"
[[ $version == "kestrel-frames "[0-9]* ]] || fail "installed kestrel-frames --version printed '$version'"

# The window's module, where the installed program looks for it: the player's version is its.
module=$(find "$root/usr/lib" -path '*/kestrel-frames/window.so' -type f)
[ -n "$module" ] || fail "no window module under usr/lib"
[ -z "$module" ] || [ "$(stat -c %a "$module")" = 644 ] || fail "$module is not mode 644"
player=$("$root/usr/bin/kestrel-frames" version --verbose 2>/dev/null | grep '^libmpv ') || true
[[ $player == "libmpv "[0-9]* ]] || fail "the installed program did not open its window module: '$player'"

expect_file "share/applications/$app_id.desktop"
expect_file "share/metainfo/$app_id.metainfo.xml"
expect_file "share/icons/hicolor/scalable/apps/$app_id.svg"
for size in 16 24 32 48 64 128 256; do
    png="share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    expect_file "$png"
    [ -f "$root/usr/$png" ] &&
        ! file "$root/usr/$png" | grep -q "PNG image data, $size x $size," &&
        fail "$png is not a $size x $size PNG"
done
expect_file share/man/man1/kestrel-frames.1.gz
expect_file share/bash-completion/completions/kestrel-frames
expect_file share/zsh/vendor-completions/_kestrel-frames
expect_file share/doc/kestrel-frames/copyright

# The help topics are installed once the program has them.
if [ -d "$source/src/resources/help" ]; then
    [ -n "$(ls -A "$root/usr/share/kestrel-frames/help" 2>/dev/null)" ] ||
        fail "no help topics in usr/share/kestrel-frames/help"
fi

# The entry's Exec and Icon must name what was installed.
entry="$root/usr/share/applications/$app_id.desktop"
if [ -f "$entry" ]; then
    exec_program=$(sed -nE 's/^Exec=([^ ]+).*/\1/p' "$entry")
    [ -x "$root/usr/bin/$exec_program" ] || fail "Exec names '$exec_program', which is not installed"
    grep -qx "Icon=$app_id" "$entry" || fail "the entry's Icon is not $app_id"
fi

[ $failures -eq 0 ] || exit 1
echo "installed into DESTDIR: $version, window module, entry, metadata, icons, manual page, completion"
