#!/usr/bin/env bash
# Export speed and memory, side by side with the ffmpeg program, in one run.
#
# Makes (once, cached in bench/.cache) a 1920x1080 29.97 fps H.264 clip with a 2-second GOP
# (60 frames), up to 2 B-frames and an AAC track, then times on the same machine, in
# alternating order:
#   - an export every 2 s and every 10 s against `ffmpeg -i CLIP -vf fps=1/N out%04d.png`;
#   - 20 exact times (--at) against a loop of `ffmpeg -ss T -i CLIP -frames:v 1 out.png`;
#   - the export every 2 s once more on one decoder (--threads 1), against the same ffmpeg run,
#     to show what the decoders side by side win;
#   - the nearest keyframe every 10 s (--keyframes) against
#     `ffmpeg -skip_frame nokey -i CLIP -vf fps=1/10 -fps_mode vfr out%04d.png`;
#   - an export every 2 s of a 10-second 3840x2160 HEVC 10-bit HDR (PQ, HDR10 metadata) clip
#     against ffmpeg's own HDR-to-SDR command (zscale + tonemap, the same curve and peak);
# PNG on both sides; and our export every 2 s once more with flushing to disk turned off
# (eatmydata), to show what making every file durable before it is named costs.
# Prints wall and processor times and the ratio ours / ffmpeg against the
# goal (medians over ROUNDS; each round's ratio pairs two runs made back to back, which keeps
# out most of the swings of a shared machine), and our peak memory; then our peak memory on a clip twice as long, to show that it
# stays flat.
#
# Usage: bench/export.sh [BUILD_DIR]       (default build/release; build it first)
# Environment: ROUNDS (default 3), MINUTES (default 5; the long clip is twice as long),
# CASES (default "sdr hdr"; "hdr" runs the HDR case alone).
# Needs ffmpeg, GNU time (/usr/bin/time) and eatmydata, all installed by scripts/install-deps --tests.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
kf=$build/bin/kestrel-frames
rounds=${ROUNDS:-3}
cases=${CASES:-sdr hdr}
minutes=${MINUTES:-5}
cache=$root/bench/.cache

[ -x "$kf" ] || { echo "build $kf first (scripts/build Release $build)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time is missing: run scripts/install-deps --tests" >&2; exit 1; }
command -v eatmydata >/dev/null || { echo "eatmydata is missing: run scripts/install-deps --tests" >&2; exit 1; }
mkdir -p "$cache"

ffmpeg_quiet=(ffmpeg -nostdin -hide_banner -loglevel error -y)

# clip MINUTES -> path of a cached clip that long. testsrc2 moves, so every frame differs;
# scene cuts are off so that every GOP is exactly 60 frames.
clip() {
  local seconds=$(($1 * 60))
  local path=$cache/testsrc2-1080p-2997-gop60-bf2-${1}min.mp4
  if [ ! -f "$path" ]; then
    echo "making $path (once) ..." >&2
    "${ffmpeg_quiet[@]}" \
      -f lavfi -i "testsrc2=size=1920x1080:rate=30000/1001:duration=$seconds" \
      -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$seconds" \
      -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 60 -keyint_min 60 -sc_threshold 0 \
      -bf 2 -c:a aac -b:a 128k -shortest "$path.part.mp4"
    mv "$path.part.mp4" "$path"
  fi
  echo "$path"
}

# A cached 4K HDR10 clip: testsrc2 in 10-bit HEVC tagged BT.2020 / PQ, MaxCLL 1000 cd/m².
hdr_clip() {
  local path=$cache/testsrc2-2160p-hevc10-pq-10s.mp4
  if [ ! -f "$path" ]; then
    echo "making $path (once) ..." >&2
    "${ffmpeg_quiet[@]}" -f lavfi -i "testsrc2=size=3840x2160:rate=25:duration=10" \
      -c:v libx265 -preset ultrafast -pix_fmt yuv420p10le -g 50 \
      -x265-params "log-level=error:hdr10=1:max-cll=1000,400:master-display=G(13250,34500)B(7500,3000)R(34000,16000)WP(15635,16450)L(10000000,50)" \
      -color_primaries bt2020 -color_trc smpte2084 -colorspace bt2020nc "$path.part.mp4"
    mv "$path.part.mp4" "$path"
  fi
  echo "$path"
}
# ffmpeg's HDR-to-SDR rendering with the curve and peak the frame source uses.
hdr_filters="fps=1/2,zscale=t=linear:npl=203,format=gbrpf32le,zscale=p=bt709,tonemap=tonemap=hable:desat=0:peak=4.926,zscale=t=bt709:r=full,format=gbrp16le,format=rgb24"

work=$(mktemp -d "${TMPDIR:-/tmp}/kf-bench-export.XXXXXX")
trap 'rm -rf "$work"' EXIT

# measure NAME COMMAND... : runs COMMAND in a fresh, empty folder $work/out and appends
# "NAME ROUND WALL_SECONDS PEAK_KB PROCESSOR_SECONDS FILES" to $work/results.
measure() {
  local name=$1
  shift
  rm -rf "$work/out"
  mkdir "$work/out"
  /usr/bin/time -f '%e %M %U %S' -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || {
    cat "$work/stderr" >&2
    echo "failed: $*" >&2
    exit 1
  }
  local files
  files=$(find "$work/out" -name '*.png' | wc -l)
  read -r wall peak user system <"$work/time"
  echo "$name $round $wall $peak $(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }') $files" \
    >>"$work/results"
}

# The ffmpeg loop for single times, as a script of its own so that one time(1) covers it.
cat >"$work/ffmpeg-loop.sh" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
clip=$1 out=$2
shift 2
for t in "$@"; do
  ffmpeg -nostdin -hide_banner -loglevel error -y -ss "$t" -i "$clip" -frames:v 1 "$out/at-$t.png"
done
EOF
chmod +x "$work/ffmpeg-loop.sh"

want() { [[ " $cases " == *" $1 "* ]]; }
if want sdr; then
  short=$(clip "$minutes")
  long=$(clip $((minutes * 2)))
fi
want hdr && hdr=$(hdr_clip)

# 20 times spread over the clip, none on a keyframe.
mapfile -t times < <(awk -v n=20 -v d=$((minutes * 60)) \
  'BEGIN { for (i = 0; i < n; i++) printf "%.3f\n", 3.7 + i * (d - 10) / n }')
at=$(IFS=,; echo "${times[*]}")

ours() { measure "ours-$1" "$kf" export -o "$work/out" "${@:2}" "$short"; }
ours_hdr() { measure "ours-hdr" "$kf" export -o "$work/out" --every 2 "$hdr"; }
theirs_hdr() { measure "ffmpeg-hdr" "${ffmpeg_quiet[@]}" -i "$hdr" -vf "$hdr_filters" "$work/out/out%04d.png"; }
theirs_every() { measure "ffmpeg-every$1" "${ffmpeg_quiet[@]}" -i "$short" -vf "fps=1/$1" "$work/out/out%04d.png"; }
# The same export with fdatasync and fsync turned into no-ops: the price of durability.
unflushed() { measure "unflushed-$1" eatmydata "$kf" export -o "$work/out" "${@:2}" "$short"; }
theirs_at() { measure "ffmpeg-at" "$work/ffmpeg-loop.sh" "$short" "$work/out" "${times[@]}"; }
theirs_keyframes() {
  measure "ffmpeg-keyframes" "${ffmpeg_quiet[@]}" -skip_frame nokey -i "$short" -vf fps=1/10 \
    -fps_mode vfr "$work/out/out%04d.png"
}

: >"$work/results"
for ((round = 1; round <= rounds; round++)); do
  echo "round $round of $rounds ..." >&2
  # Alternate who goes first, so that neither side always meets a warm or a cold cache.
  if want hdr; then
    if ((round % 2)); then ours_hdr; theirs_hdr; else theirs_hdr; ours_hdr; fi
  fi
  want sdr || continue
  if ((round % 2)); then
    ours every2 --every 2; theirs_every 2; ours every2-1 --every 2 --threads 1
    unflushed every2 --every 2
    ours every10 --every 10; theirs_every 10
    ours at --at "$at"; theirs_at
    ours keyframes --every 10 --keyframes; theirs_keyframes
  else
    unflushed every2 --every 2; ours every2-1 --every 2 --threads 1; theirs_every 2
    ours every2 --every 2
    theirs_every 10; ours every10 --every 10
    theirs_at; ours at --at "$at"
    theirs_keyframes; ours keyframes --every 10 --keyframes
  fi
done
want sdr && round=0 measure "long-every2" "$kf" export -o "$work/out" --every 2 "$long"

echo
awk -v minutes="$minutes" -v rounds="$rounds" -v cases="$cases" '
  { wall[$1, $2] = $3; cpu[$1, $2] = $5; files[$1] = $6; if ($4 > peak[$1]) peak[$1] = $4 }
  function median(values, n,   i, j, v) {
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && values[j - 1] > values[j]; j--) {
        v = values[j]; values[j] = values[j - 1]; values[j - 1] = v
      }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
  }
  # The median over the rounds of ours, of theirs and of the per-round ratio, for one measure.
  function medians(table, key, theirs,   r, a, b, q) {
    for (r = 1; r <= rounds; r++) {
      a[r] = table["ours-" key, r]; b[r] = table["ffmpeg-" theirs, r]
      q[r] = table["ours-" key, r] / table["ffmpeg-" theirs, r]
    }
    M["ours"] = median(a, rounds); M["ffmpeg"] = median(b, rounds); M["ratio"] = median(q, rounds)
  }
  # THEIRS: the ffmpeg run to compare with, when it is not the one of the same name.
  function row(label, key, goal, theirs,   w, ratio) {
    if (theirs == "") theirs = key
    medians(wall, key, theirs); w["ours"] = M["ours"]; w["ffmpeg"] = M["ffmpeg"]; ratio = M["ratio"]
    medians(cpu, key, theirs)
    printf "%-27s %8.2f %8.2f %6.3f %-7s %-6s | %7.2f %7.2f %6.3f | %5.0f MB | %4d %4d\n",
      label, w["ours"], w["ffmpeg"], ratio, "<= " goal, ratio <= goal ? "met" : "MISSED",
      M["ours"], M["ffmpeg"], M["ratio"], peak["ours-" key] / 1024, files["ours-" key],
      files["ffmpeg-" theirs]
  }
  END {
    printf "%d-minute clip, medians of %d rounds; wall and processor (user + system) seconds\n",
      minutes, rounds
    printf "%-27s %8s %8s %6s %-14s | %7s %7s %6s | %8s | %9s\n", "case", "ours", "ffmpeg",
      "ratio", "goal", "cpu ours", "ffmpeg", "ratio", "our peak", "files o/f"
    if (index(cases, "hdr")) {
      row("4K HDR PQ, every 2 s", "hdr", 0.35)
      printf "%-27s ffmpeg peak %.0f MB\n", "", peak["ffmpeg-hdr"] / 1024
    }
    if (!index(cases, "sdr"))
      exit
    row("every 2 s", "every2", 0.55)
    row("every 2 s, one decoder", "every2-1", 0.55, "every2")
    row("every 10 s", "every10", 0.12)
    row("20 times (--at, -ss loop)", "at", 0.14)
    row("keyframes every 10 s", "keyframes", 1.0)
    for (r = 1; r <= rounds; r++) {
      d[r] = wall["ours-every2", r] / wall["unflushed-every2", r]
      dc[r] = cpu["ours-every2", r] / cpu["unflushed-every2", r]
    }
    cost = median(d, rounds); cpucost = median(dc, rounds)
    printf "\nflushing every file before it is named, every 2 s: wall %.3f, processor %.3f of the run without (goal: at most 1.10) %s\n",
      cost, cpucost, cost <= 1.10 ? "met" : "MISSED"
    printf "\nour peak memory, every 2 s: %.0f MB on the %d-minute clip, %.0f MB on the %d-minute clip (goal: under 350 MB, flat)\n",
      peak["ours-every2"] / 1024, minutes, peak["long-every2"] / 1024, minutes * 2
  }' "$work/results"
