#!/usr/bin/env bash
# How closely the player's picture agrees with our stills on HDR and wide-gamut video.
#
# Makes the colour-bar and grey-ramp fixtures of the picture tests (10-bit HEVC, BT.2020, PQ with
# HDR10 metadata, HLG, and SDR), renders the frame at 0.4 s once through libmpv's GPU renderer
# with the player's own colour options (see src/media/Player.cpp) and once with mpv's defaults,
# exports the same frame with our command line, and prints the mean absolute difference per
# channel in 8-bit levels. Needs an X display (DISPLAY; Xvfb will do), ImageMagick and gcc.
#
# Usage: bench/player_agreement.sh [BUILD_DIR]       (default build/release; build it first)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
kf=$build/bin/kestrel-frames
[ -x "$kf" ] || { echo "build $kf first" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "needs an X display (e.g. Xvfb :63 & DISPLAY=:63)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kf-player-agreement.XXXXXX")
trap 'rm -rf "$work"' EXIT
gcc "$root/bench/mpv_frame.c" -o "$work/mpv_frame" $(pkg-config --cflags --libs mpv)

# The player's colour options, as Player.cpp sets them.
player=(tone-mapping hable tone-mapping-mode max hdr-compute-peak no gamut-mapping-mode clip
        target-trc bt.1886)
# Software OpenGL (llvmpipe) is fine for a still.
common=(gpu-sw yes)

mad() {
  convert "$1" -alpha off -depth 16 "$2" -alpha off -depth 16 -compose difference -composite \
    -separate -format "%[fx:mean*255] " info: |
    awk '{ printf "R %.2f  G %.2f  B %.2f", $1, $2, $3 }'
}

ff=(ffmpeg -nostdin -hide_banner -loglevel error -y)
bars() {
  local trc=$1 params=$2
  "${ff[@]}" -f lavfi -i "smptehdbars=size=480x136:rate=25:d=1" \
    -f lavfi -i "color=c=black:s=480x136:r=25:d=1,format=yuv444p10le,geq=lum='64+X*876/W':cb=512:cr=512" \
    -filter_complex "[0:v]format=yuv444p10le[bars];[bars][1:v]vstack,format=yuv420p10le" \
    -c:v libx265 -x265-params "$params" -pix_fmt yuv420p10le -color_primaries bt2020 \
    -color_trc "$trc" -colorspace bt2020nc "$work/$trc.mp4"
}
bars smpte2084 "log-level=error:hdr10=1:master-display=G(13250,34500)B(7500,3000)R(34000,16000)WP(15635,16450)L(10000000,50):max-cll=1000,400"
bars arib-std-b67 log-level=error
bars bt2020-10 log-level=error

printf "%-14s %-32s %s\n" "clip" "player settings vs still" "mpv defaults vs still"
for trc in smpte2084 arib-std-b67 bt2020-10; do
  mkdir "$work/out-$trc"
  "$kf" export -o "$work/out-$trc" --at 0.4 --pattern still "$work/$trc.mp4" >/dev/null
  still=$(ls "$work/out-$trc"/*.png)
  "$work/mpv_frame" "$work/$trc.mp4" 0.4 "$work/player-$trc.png" "${common[@]}" "${player[@]}" 2>/dev/null
  "$work/mpv_frame" "$work/$trc.mp4" 0.4 "$work/default-$trc.png" "${common[@]}" 2>/dev/null
  printf "%-14s %-32s %s\n" "$trc" "$(mad "$still" "$work/player-$trc.png")" \
    "$(mad "$still" "$work/default-$trc.png")"
done
