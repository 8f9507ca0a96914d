#!/usr/bin/env bash
# Frame-browser thumbnails, side by side with the ffmpeg program, in one run.
#
# On the export benchmark's clip (5 minutes, 1920x1080, 29.97 fps H.264, GOP 60, 2 B-frames;
# made once in bench/.cache), through the real strip model and renderer (kf_bench_strip):
#   - first screen: the 90 cells of a 600 x 330 strip at zoom 1 (about the first minute) against
#     `ffmpeg -t 59.4 -i CLIP -vf fps=1.5157,scale=120:-1 -f null -`;
#   - the whole strip at zoom 1 against the same ffmpeg command over the whole clip;
#   - a 6 x 8 contact sheet (`kestrel-frames sheet`) against 48 runs of
#     `ffmpeg -ss T -i CLIP -frames:v 1 -vf scale=320:-1 out.png`;
#   - our peak memory while the whole strip is rendered at zoom 12.
# Ratios are ours / ffmpeg, medians over ROUNDS of each round's ratio (two runs back to back,
# alternating who goes first).
#
# Usage: bench/strip.sh [BUILD_DIR]   (default build/release; build kestrel-frames and
#                                      kf_bench_strip first)
# Environment: ROUNDS (default 3); MINUTES (default 5), the clip's length; CLIP, another clip
# to use instead. Needs ffmpeg and GNU time (/usr/bin/time).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
kf=$build/bin/kestrel-frames
bench=$(find "$build" -name kf_bench_strip -type f -perm -u+x | head -1)
rounds=${ROUNDS:-3}
minutes=${MINUTES:-5}
cache=$root/bench/.cache

[ -x "$kf" ] || { echo "build $kf first" >&2; exit 1; }
[ -n "$bench" ] || { echo "build kf_bench_strip first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time is missing: run scripts/install-deps --tests" >&2; exit 1; }
mkdir -p "$cache"
ffmpeg_quiet=(ffmpeg -nostdin -hide_banner -loglevel error -y)

clip=${CLIP:-$cache/testsrc2-1080p-2997-gop60-bf2-${minutes}min.mp4}
if [ ! -f "$clip" ]; then
  echo "making $clip (once) ..." >&2
  seconds=$((minutes * 60))
  "${ffmpeg_quiet[@]}" \
    -f lavfi -i "testsrc2=size=1920x1080:rate=30000/1001:duration=$seconds" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$seconds" \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 60 -keyint_min 60 -sc_threshold 0 \
    -bf 2 -c:a aac -b:a 128k -shortest "$clip.part.mp4"
  mv "$clip.part.mp4" "$clip"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kf-bench-strip.XXXXXX")
trap 'rm -rf "$work"' EXIT
: >"$work/results"

# Zoom 1 samples 2^0.6 thumbnails a second; 90 cells reach (90 - 1) / 2^0.6 s.
density=$(awk 'BEGIN { printf "%.6f", 2 ^ 0.6 }')
first_minute=$(awk -v d="$density" 'BEGIN { printf "%.3f", 89 / d + 0.01 }')
duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$clip")
mapfile -t sheet_times < <(awk -v d="$duration" 'BEGIN { for (i = 0; i < 48; i++) printf "%.3f\n", (i + 0.5) * d / 48 }')

cat >"$work/ffmpeg-sheet.sh" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
clip=$1 out=$2
shift 2
for t in "$@"; do
  ffmpeg -nostdin -hide_banner -loglevel error -y -ss "$t" -i "$clip" -frames:v 1 \
    -vf scale=320:-1 "$out/at-$t.png"
done
EOF
chmod +x "$work/ffmpeg-sheet.sh"

# timed NAME ROUND COMMAND... : wall seconds of COMMAND (GNU time) appended to the results.
timed() {
  local name=$1 round=$2
  shift 2
  rm -rf "$work/out" && mkdir "$work/out"
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >"$work/stdout" 2>"$work/stderr" || {
    cat "$work/stderr" >&2; echo "failed: $*" >&2; exit 1; }
  read -r wall peak <"$work/time"
  echo "$name $round $wall $peak" >>"$work/results"
}

ours_first() {
  timed ours-first-process "$1" "$bench" first-screen "$clip"
  read -r _ _ _ any _ own <"$work/stdout"
  echo "ours-first-any $1 $any 0" >>"$work/results"
  echo "ours-first $1 $own 0" >>"$work/results"
}
ours_whole() {
  timed ours-whole-process "$1" "$bench" whole "$clip" 1
  echo "ours-whole $1 $(awk '{ print $6 }' "$work/stdout") 0" >>"$work/results"
}
theirs_first() { timed ffmpeg-first "$1" "${ffmpeg_quiet[@]}" -t "$first_minute" -i "$clip" -vf "fps=$density,scale=120:-1" -f null -; }
theirs_whole() { timed ffmpeg-whole "$1" "${ffmpeg_quiet[@]}" -i "$clip" -vf "fps=$density,scale=120:-1" -f null -; }
ours_sheet() { timed ours-sheet "$1" "$kf" sheet -o "$work/out/sheet.png" "$clip"; }
theirs_sheet() { timed ffmpeg-sheet "$1" "$work/ffmpeg-sheet.sh" "$clip" "$work/out" "${sheet_times[@]}"; }

for ((round = 1; round <= rounds; round++)); do
  echo "round $round of $rounds ..." >&2
  if ((round % 2)); then
    ours_first $round; theirs_first $round
    ours_whole $round; theirs_whole $round
    ours_sheet $round; theirs_sheet $round
  else
    theirs_first $round; ours_first $round
    theirs_whole $round; ours_whole $round
    theirs_sheet $round; ours_sheet $round
  fi
done
echo "zoom 12, whole strip ..." >&2
timed ours-zoom12 0 "$bench" whole "$clip" 12
zoom12=$(cat "$work/stdout")

echo
awk -v rounds="$rounds" -v zoom12="$zoom12" '
  { wall[$1, $2] = $3; if ($4 > peak[$1]) peak[$1] = $4 }
  function median(values, n,   i, j, v) {
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && values[j - 1] > values[j]; j--) {
        v = values[j]; values[j] = values[j - 1]; values[j - 1] = v
      }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
  }
  function row(label, ours, theirs, goal,   r, a, b, q, ratio) {
    for (r = 1; r <= rounds; r++) {
      a[r] = wall[ours, r]; b[r] = wall[theirs, r]; q[r] = a[r] / b[r]
    }
    ratio = median(q, rounds)
    printf "%-34s %8.2f %8.2f %6.3f  <= %-5s %s\n", label, median(a, rounds), median(b, rounds),
      ratio, goal, ratio <= goal ? "met" : "MISSED"
  }
  function plain(label, key,   r, a) {
    for (r = 1; r <= rounds; r++) a[r] = wall[key, r]
    printf "%-34s %8.2f\n", label, median(a, rounds)
  }
  END {
    printf "medians of %d rounds, wall seconds\n", rounds
    printf "%-34s %8s %8s %6s  %s\n", "case", "ours", "ffmpeg", "ratio", "goal"
    plain("first screen: every cell a picture", "ours-first-any")
    row("first screen: every cell its own", "ours-first", "ffmpeg-first", 0.5)
    row("whole strip, zoom 1", "ours-whole", "ffmpeg-whole", 0.5)
    row("6 x 8 contact sheet", "ours-sheet", "ffmpeg-sheet", 0.5)
    plain("(first screen, whole process)", "ours-first-process")
    plain("(whole strip, whole process)", "ours-whole-process")
    printf "\nzoom 12, whole strip: %s\n", zoom12
    printf "peak resident memory at zoom 12: %.0f MB (goal <= 600 MB)\n", peak["ours-zoom12"] / 1024
  }' "$work/results"
