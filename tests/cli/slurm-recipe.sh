#!/usr/bin/env bash
# The README's Slurm recipe on a real cluster: run through scripts/slurm-cluster, which starts
# the cluster and sets SLURM_CONF.
#
#   slurm-recipe.sh PROGRAM README
#
# An array over 20 small videos, one task killed with SIGKILL while it writes and requeued, and
# the report job after the array. In the end every planned frame of every video is there once,
# whole, the report job found nothing left to write, and its page shows every video.
set -euo pipefail
program=$1
readme=$2
: "${SLURM_CONF:?run this through scripts/slurm-cluster}"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Polls `check` until it succeeds, for up to `seconds`.
wait_until() {
  local what=$1 seconds=$2
  shift 2
  for _ in $(seq $((seconds * 5))); do
    if "$@"; then
      return 0
    fi
    sleep 0.2
  done
  fail "$what did not happen within $seconds s"
}

work=$(mktemp -d -t kestrel-slurm-recipe.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p bin logs stills videos
ln -s "$program" bin/kestrel-frames
export PATH=$work/bin:$PATH

# The scripts as the README gives them, with frames every 0.2 s instead of 10, so that the
# videos are short and the killed task is still writing when it is killed.
for script in stills.sh report.sh; do
  awk -v marker="<!-- slurm-recipe: $script -->" '
    $0 == marker { found = 1; next }
    found && /^```sh$/ { inside = 1; next }
    inside && /^```$/ { exit }
    inside { print }' "$readme" | sed 's/--every 10 /--every 0.2 /' >"$script"
  grep -q -- '--every 0.2 ' "$script" || fail "no $script with --every 10 in $readme"
done

# Twenty videos of 2 s, but for the seventh: 60 s of larger frames, whose task the test kills.
killed=7
for i in $(seq 20); do
  size=160x120 seconds=2
  if [ "$i" = "$killed" ]; then size=640x480 seconds=60; fi
  ffmpeg -v error -f lavfi -i "testsrc=size=$size:rate=10:duration=$seconds" \
    -c:v libx264 -pix_fmt yuv420p "videos/video$i.mp4"
  echo "$work/videos/video$i.mp4" >>videos.txt
done
planned_short=11 planned_long=301

job=$(sbatch --parsable --array=1-20%2 --cpus-per-task=1 stills.sh)
task="${job}_$killed"
killed_folder=stills/video$killed
count_files() { find "$1" -maxdepth 1 -name '*.png' 2>/dev/null | wc -l; }
writing() { [ "$(count_files "$killed_folder")" -ge 5 ]; }
wait_until "task $task writing its files" 600 writing
scancel --signal=KILL "$task"
ended() {
  case $(scontrol show job "$task" | grep -o 'JobState=[A-Z_]*') in
    *RUNNING* | *PENDING* | *COMPLETING*) return 1 ;;
  esac
}
wait_until "task $task ending after its kill" 120 ended
left=$(count_files "$killed_folder")
[ "$left" -lt "$planned_long" ] || fail "task $task had finished before it was killed"
echo "task $task killed with $left of $planned_long files written"

# Requeued, as Slurm does with a task whose node failed; it may start at once.
scontrol requeue "$task"
scontrol update JobId="$task" StartTime=now
array_done() { [ -z "$(squeue --noheader --jobs "$job")" ]; }
wait_until "the array ending" 900 array_done
sbatch --wait --dependency="afterany:$job" report.sh >/dev/null ||
  fail "the report job failed: $(cat logs/report_*.jsonl)"

# Every planned frame once and whole, in each video's folder and in its manifest: a copy beside
# a file would make one more.
for i in $(seq 20); do
  folder=stills/video$i
  expected=$planned_short
  [ "$i" = "$killed" ] && expected=$planned_long
  files=$(count_files "$folder")
  [ "$files" = "$expected" ] || fail "$folder holds $files stills, not $expected"
  lines=$(python3 - "$folder" <<'EOF'
import json, pathlib, sys
folder = pathlib.Path(sys.argv[1])
records = [json.loads(line) for line in (folder / ".kestrel-frames-manifest.jsonl").read_text().splitlines() if line.strip()]
names = [record["file"] for record in records]
assert len(names) == len(set(names)), "a file recorded twice"
for name in names:
    data = (folder / name).read_bytes()
    assert data.endswith(b"IEND\xaeB`\x82"), name + " is not whole"
print(len(names))
EOF
  ) || fail "the manifest of $folder"
  [ "$lines" = "$expected" ] || fail "the manifest of $folder records $lines files, not $expected"
done

# The requeued task wrote only what the killed one had not.
requeued_log=logs/stills_${job}_$killed.jsonl
grep -q "\"status\":\"Done — wrote $((planned_long - left)) PNGs, $left written before\"" \
  "$requeued_log" || fail "the requeued task's result: $(grep '"result"' "$requeued_log")"

# The report job found the batch complete, and its page shows every video with its sheet.
grep -q '"event":"summary".*"written":0' logs/report_*.jsonl ||
  fail "the report job wrote frames: $(grep summary logs/report_*.jsonl)"
[ "$(grep -c '<section>' report.html)" = 20 ] || fail "report.html does not show 20 videos"
[ "$(grep -c 'src="data:image/jpeg;base64,' report.html)" = 20 ] ||
  fail "report.html does not show 20 sheets"
echo "PASS: 20 videos, task $task killed and requeued, every frame once"
