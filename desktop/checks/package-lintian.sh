#!/usr/bin/env bash
# Builds the Debian package from the already built tree and has lintian judge it: no errors
# (warnings that do not apply are overridden in the package, each with its reason). Also checks
# that the dependencies were worked out from the shared libraries.
#
# Usage: package-lintian.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/kestrel-frames_*.deb)
echo "built $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libavcodec libmpv libqt6widgets6 libwebp qt6-qpa-plugins; do
    grep -q "$library" <<<"$depends" || { echo "FAIL: Depends lacks $library" >&2; exit 1; }
done

lintian --fail-on error --tag-display-limit 0 "$deb"
