#!/usr/bin/env bash
# Start-up of the command line, side by side with ffprobe, in one run.
#
# Makes (once, cached in bench/.cache) a 3-second 640x360 H.264 clip, then times, in alternating
# order, `kestrel-frames probe CLIP` against `ffprobe -v error -show_format -show_streams CLIP`:
# on a clip this short both runs are nearly all start-up (loading the libraries, starting the
# application, opening the file). Prints wall and processor (user + system) times, the medians
# over ROUNDS and the ratio ours / ffprobe against the goal (the median of each round's ratio,
# which pairs two runs made back to back and so keeps out most of the swings of a shared machine).
#
# Usage: bench/startup.sh [BUILD_DIR]       (default build/release; build it first)
# Environment: ROUNDS (default 10).
# Needs ffmpeg and ffprobe, and GNU time (/usr/bin/time), installed by scripts/install-deps --tests.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
kf=$build/bin/kestrel-frames
rounds=${ROUNDS:-10}
cache=$root/bench/.cache

[ -x "$kf" ] || { echo "build $kf first (scripts/build Release $build)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time is missing: run scripts/install-deps --tests" >&2; exit 1; }
mkdir -p "$cache"

clip=$cache/testsrc2-360p-3s.mp4
if [ ! -f "$clip" ]; then
  echo "making $clip (once) ..." >&2
  ffmpeg -nostdin -hide_banner -loglevel error -y \
    -f lavfi -i "testsrc2=size=640x360:rate=25:duration=3" \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p "$clip.part.mp4"
  mv "$clip.part.mp4" "$clip"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kf-bench-startup.XXXXXX")
trap 'rm -rf "$work"' EXIT

# measure NAME COMMAND... : appends "NAME ROUND WALL_SECONDS PROCESSOR_SECONDS" to $work/results.
measure() {
  local name=$1
  shift
  /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || {
    cat "$work/stderr" >&2
    echo "failed: $*" >&2
    exit 1
  }
  read -r wall user system <"$work/time"
  echo "$name $round $wall $(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" \
    >>"$work/results"
}

ours() { measure ours "$kf" probe "$clip"; }
theirs() { measure ffprobe ffprobe -v error -show_format -show_streams "$clip"; }

# One run of each before counting, so that neither side meets the files cold.
round=0
ours
theirs
: >"$work/results"
for ((round = 1; round <= rounds; round++)); do
  # Alternate who goes first, so that neither side always runs right after the other.
  if ((round % 2)); then ours; theirs; else theirs; ours; fi
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v rounds="$rounds" '
  { wall[$1, $2] = $3; cpu[$1, $2] = $4 }
  function median(values, n,   i, j, v) {
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && values[j - 1] > values[j]; j--) {
        v = values[j]; values[j] = values[j - 1]; values[j - 1] = v
      }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
  }
  function row(label, table, goal,   r, a, b, q, ratio) {
    for (r = 1; r <= rounds; r++) {
      a[r] = table["ours", r]; b[r] = table["ffprobe", r]; q[r] = a[r] / b[r]
    }
    ratio = median(q, rounds)
    printf "%-10s %8.3f %8.3f %7.3f", label, median(a, rounds), median(b, rounds), ratio
    if (goal) printf "  <= %.1f %s", goal, ratio <= goal ? "met" : "MISSED"
    printf "\n"
  }
  END {
    printf "probe of a 3-second 640x360 clip, medians of %d rounds, seconds\n", rounds
    printf "%-10s %8s %8s %7s\n", "", "ours", "ffprobe", "ratio"
    row("wall", wall, 1.2)
    row("processor", cpu, 0)
  }' "$work/results"
