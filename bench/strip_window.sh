#!/usr/bin/env bash
# The frame strip on screen, as a person feels it (kf_bench_strip_window, in a real window):
#   - click: 20 clicks on thumbnails at random places of the 1080p benchmark clip, each timed
#     until the player shows the clicked frame, side by side with the player's own exact seek to
#     the same time from the same place (goal: median click <= 150 ms);
#   - paint: repaint time of the strip at zoom 12 on a made-up 3-hour video (goal <= 4 ms);
#   - hold: Right Arrow held for 3 s at the X server's auto-repeat delay and rate, at zoom 1 and
#     zoom 12: the player must end on the cell the last repeat asked for, with no more seeks
#     issued than the coalescer allows (one in flight, one more per completed seek).
# The player is headless (no picture); it reports a frame once mpv has decoded it and restarted
# playback there, the same moment for both sides of the click comparison.
#
# Usage: bench/strip_window.sh [BUILD_DIR]   (default build/release; build kf_bench_strip_window
#                                             first)
# Environment: MINUTES (default 1), the length of the 1080p clip (made once in bench/.cache with
# the export benchmark's recipe); CLIP, another clip; CLICKS (default 20). Runs on the X display
# in DISPLAY when there is one, else offscreen.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
bench=$(find "$build" -name kf_bench_strip_window -type f -perm -u+x | head -1)
minutes=${MINUTES:-1}
clicks=${CLICKS:-20}
cache=$root/bench/.cache
[ -n "$bench" ] || { echo "build kf_bench_strip_window first" >&2; exit 1; }
mkdir -p "$cache"

clip=${CLIP:-$cache/testsrc2-1080p-2997-gop60-bf2-${minutes}min.mp4}
if [ ! -f "$clip" ]; then
  echo "making $clip (once) ..." >&2
  seconds=$((minutes * 60))
  ffmpeg -nostdin -hide_banner -loglevel error -y \
    -f lavfi -i "testsrc2=size=1920x1080:rate=30000/1001:duration=$seconds" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$seconds" \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 60 -keyint_min 60 -sc_threshold 0 \
    -bf 2 -c:a aac -b:a 128k -shortest "$clip.part.mp4"
  mv "$clip.part.mp4" "$clip"
fi

if [ -n "${DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=xcb
  if command -v xset >/dev/null; then
    delay=$(xset q | awk '/auto repeat delay/ { print $4 }')
    rate=$(xset q | awk '/auto repeat delay/ { print $7 }')
  fi
else
  export QT_QPA_PLATFORM=offscreen
fi
# X's own defaults when the server does not say.
delay=${delay:-660}
rate=${rate:-25}

quiet() { grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR || true; }

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); platform $QT_QPA_PLATFORM"
echo
echo "== click on a thumbnail until the player shows its frame ($clip)"
"$bench" click "$clip" "$clicks" 2>&1 | quiet
echo
echo "== strip repaint, 3-hour video at zoom 12"
"$bench" paint 3 12 2>&1 | quiet
for zoom in 1 12; do
  echo
  echo "== Right Arrow held for 3 s, zoom $zoom (repeat after $delay ms at $rate Hz)"
  "$bench" hold "$clip" "$zoom" 3 "$delay" "$rate" 2>&1 | quiet
done
echo
echo "load average after the run: $(cut -d' ' -f1-3 /proc/loadavg)"
