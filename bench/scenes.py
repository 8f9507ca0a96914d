#!/usr/bin/env python3
"""Shots, sharpest nearby and near-duplicates: accuracy and speed, side by side with ffmpeg.

Accuracy: makes (once, cached in bench/.cache) small clips of shots with known cut frames -
hard cuts between different content, cuts between two dark shots and between shots of the same
look, continuous shots with a pan, a fast pan, flashes and fast motion, dissolves and a fade
through black - runs `kestrel-frames scenes --json` on each and counts the cuts found within one
frame, the false cuts, and the cuts inside each gradual transition.

Speed: makes a 1920x1080 25 fps H.264 clip of MINUTES minutes (default 5) of 5-second shots of
ffmpeg's test sources, then times in one run, alternating who goes first:
  export --scenes            against  ffmpeg -vf "select='gt(scene,0.3)'" -fps_mode vfr out%04d.png
  export --every 2 --sharpest         against  export --every 2
  export --every 2 --skip-similar     against  export --every 2 (and --skip-similar 0, which skips
                                               only identical hashes, for the cost of hashing)
Wall and processor times (user + system) are medians over ROUNDS (default 3); each ratio is the
median of the rounds' ratios. Peak memory from GNU time.

Usage: bench/scenes.py [BUILD_DIR]   (default build/release; build kestrel-frames first)
Environment: ROUNDS, MINUTES, PARTS ("accuracy speed" by default), SPEED ("scenes sharpest skip"
by default: which comparisons the speed part times).
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release"))
KF = os.path.join(BUILD, "bin/kestrel-frames")
CACHE = os.path.join(ROOT, "bench/.cache")
ROUNDS = int(os.environ.get("ROUNDS", "3"))
MINUTES = int(os.environ.get("MINUTES", "5"))
PARTS = os.environ.get("PARTS", "accuracy speed").split()
SPEED = os.environ.get("SPEED", "scenes sharpest skip").split()
FFMPEG = ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"]
RATE = 25

# Shots of the accuracy clips, 640x360: a lavfi source (any length; it is trimmed) by name.
S = "s=640x360:r=25"
DARK = ",lutyuv=y=val*0.2"
SOURCES = {
    "testsrc2": f"testsrc2={S}",
    "bars": f"smptebars={S}",
    "mandelbrot": f"mandelbrot={S}",
    "life": f"life={S}:mold=10:ratio=0.3:seed=1",
    "life2": f"life={S}:mold=10:ratio=0.3:seed=2",
    "life3": f"life={S}:mold=10:ratio=0.3:seed=3",
    "cellauto30": f"cellauto={S}:rule=30",
    "cellauto110": f"cellauto={S}:rule=110",
    "rgbtestsrc": f"rgbtestsrc={S}",
    "yuvtestsrc": f"yuvtestsrc={S}",
    "testsrc": f"testsrc={S}",
    "pal100bars": f"pal100bars={S}",
    "gradients": f"gradients={S}:speed=0.02",
    "dark-testsrc2": f"testsrc2={S}" + DARK,
    "dark-mandelbrot": f"mandelbrot={S}" + DARK,
    "dark-life": f"life={S}:mold=10:ratio=0.3:seed=4" + DARK,
    "dark-bars": f"smptebars={S}" + DARK,
    "dark-testsrc": f"testsrc={S}" + DARK,
    # continuous shots that must not cut
    "pan": "testsrc=s=1920x360:r=25,crop=640:360:x=t*100:y=0",
    "fast-pan": "testsrc2=s=1920x360:r=25,crop=640:360:x=t*320:y=0",
    "flashes": f"testsrc2={S},drawbox=c=white:t=fill:enable='between(n,30,31)+eq(n,80)'",
    "fast-motion": "testsrc2=s=640x360:r=25:d=36,setpts=PTS/6,fps=25",
}

# Each clip: (source, seconds, how it begins: "cut", "dissolve" (1 s, from the shot before) or
# "fade" (the shot before fades out over 1 s, this one fades in over 1 s: a cut through black)).
CLIPS = {
    "hard cuts": [("testsrc2", 4, None), ("bars", 3, "cut"), ("mandelbrot", 4, "cut"),
                  ("life", 3, "cut"), ("cellauto30", 4, "cut"), ("rgbtestsrc", 3, "cut"),
                  ("yuvtestsrc", 4, "cut"), ("testsrc", 3, "cut"), ("pal100bars", 4, "cut"),
                  ("gradients", 3, "cut"), ("testsrc2", 4, "cut")],
    "dark to dark": [("dark-testsrc2", 4, None), ("dark-mandelbrot", 4, "cut"),
                     ("dark-life", 4, "cut"), ("dark-bars", 4, "cut"), ("dark-testsrc", 4, "cut"),
                     ("dark-testsrc2", 4, "cut")],
    "same look": [("life", 4, None), ("life2", 4, "cut"), ("cellauto30", 4, "cut"),
                  ("cellauto110", 4, "cut"), ("life3", 4, "cut")],
    "motion inside shots": [("pan", 6, None), ("flashes", 6, "cut"), ("fast-pan", 4, "cut"),
                            ("fast-motion", 6, "cut"), ("testsrc", 4, "cut")],
    "dissolves and a fade": [("testsrc2", 4, None), ("bars", 4, "dissolve"),
                             ("mandelbrot", 4, "dissolve"), ("testsrc", 4, "fade"),
                             ("life", 4, "cut")],
}


def run(args, **kw):
    return subprocess.run(args, check=True, **kw)


def make_clip(name, shots):
    """The clip's path, its true cut frames and its gradual transitions (first, last frame)."""
    path = os.path.join(CACHE, "shots-" + name.replace(" ", "-") + ".mp4")
    inputs, graph, cuts, gradual = [], [], [], []
    current, length = None, 0.0
    for i, (source, seconds, start) in enumerate(shots):
        chain = f"{SOURCES[source]},trim=duration={seconds},setpts=PTS-STARTPTS,format=yuv420p,setsar=1"
        if start == "fade":
            chain += ",fade=t=in:d=1"
        if i + 1 < len(shots) and shots[i + 1][2] == "fade":
            chain += f",fade=t=out:st={seconds - 1}:d=1"
        inputs += ["-f", "lavfi", "-i", chain]
        label = f"[s{i}]"
        graph.append(f"[{i}:v]null{label}")
        if current is None:
            current, length = label, seconds
            continue
        joined = f"[j{i}]"
        if start == "dissolve":
            graph.append(f"{current}{label}xfade=transition=fade:duration=1:offset={length - 1}{joined}")
            gradual.append((round((length - 1) * RATE), round(length * RATE)))
            length += seconds - 1
        else:
            graph.append(f"{current}{label}concat=n=2:v=1:a=0{joined}")
            if start == "fade":
                gradual.append((round((length - 1) * RATE), round((length + 1) * RATE)))
            else:
                cuts.append(round(length * RATE))
            length += seconds
        current = joined
    if not os.path.exists(path):
        print(f"making {path} (once) ...", file=sys.stderr)
        run(FFMPEG + inputs + ["-filter_complex", ";".join(graph), "-map", current,
                               "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p",
                               path + ".part.mp4"])
        os.replace(path + ".part.mp4", path)
    return path, cuts, gradual


def accuracy():
    rows, total_true, total_found, total_false, worst_gradual = [], 0, 0, 0, 0
    for name, shots in CLIPS.items():
        path, cuts, gradual = make_clip(name, shots)
        out = run([KF, "scenes", "--json", path], capture_output=True, text=True).stdout
        found = [shot["frame"] for shot in json.loads(out.splitlines()[-1])["shots"]][1:]
        hits = sum(1 for cut in cuts if any(abs(f - cut) <= 1 for f in found))
        inside = [sum(1 for f in found if a - 1 <= f <= b + 1) for a, b in gradual]
        false = sum(1 for f in found if not any(abs(f - c) <= 1 for c in cuts)
                    and not any(a - 1 <= f <= b + 1 for a, b in gradual))
        rows.append((name, len(cuts), hits, false, inside))
        total_true += len(cuts)
        total_found += hits
        total_false += false
        worst_gradual = max([worst_gradual] + inside)
    print("| clip | true cuts | found within one frame | false cuts | cuts inside each dissolve/fade |")
    print("|---|---|---|---|---|")
    for name, true, hits, false, inside in rows:
        print(f"| {name} | {true} | {hits} | {false} | {', '.join(map(str, inside)) or '-'} |")
    found_share = total_found / total_true
    false_share = total_false / max(total_found + total_false, 1)
    print(f"| **all** | {total_true} | {total_found} ({found_share:.0%}) | {total_false} "
          f"({false_share:.0%} of cuts reported) | at most {worst_gradual} |")
    print(f"\ngoals: >= 95 % found within one frame {'met' if found_share >= 0.95 else 'MISSED'}; "
          f"<= 5 % false {'met' if false_share <= 0.05 else 'MISSED'}; "
          f"a dissolve or fade at most one {'met' if worst_gradual <= 1 else 'MISSED'}")


def speed_clip():
    path = os.path.join(CACHE, f"shots-1080p-25-{MINUTES}min.mp4")
    if os.path.exists(path):
        return path
    print(f"making {path} (once) ...", file=sys.stderr)
    big = "s=1920x1080:r=25"
    cycle = [f"testsrc2={big}", f"smptehdbars={big}", f"testsrc={big}", f"rgbtestsrc={big}",
             f"yuvtestsrc={big}", f"pal75bars={big}", f"life={big}:mold=10:ratio=0.3",
             f"cellauto={big}:rule=110", f"gradients={big}:speed=0.02",
             f"testsrc2={big},lutyuv=y=val*0.2", f"testsrc={big},hflip,noise=alls=12:allf=t"]
    shots = MINUTES * 60 // 5
    inputs, graph = [], ""
    for i in range(shots):
        inputs += ["-f", "lavfi", "-i",
                   f"{cycle[i % len(cycle)]},trim=duration=5,setpts=PTS-STARTPTS,format=yuv420p,setsar=1"]
        graph += f"[{i}:v]"
    graph += f"concat=n={shots}:v=1:a=0"
    run(FFMPEG + inputs + ["-filter_complex", graph, "-c:v", "libx264", "-preset", "veryfast",
                           "-pix_fmt", "yuv420p", path + ".part.mp4"])
    os.replace(path + ".part.mp4", path)
    return path


def measure(args, work):
    out = os.path.join(work, "out")
    shutil.rmtree(out, ignore_errors=True)
    os.mkdir(out)
    timing = os.path.join(work, "time")
    args = [a.replace("OUT", out) for a in args]
    run(["/usr/bin/time", "-f", "%e %M %U %S", "-o", timing] + args,
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wall, peak, user, system = open(timing).read().split()[-4:]
    files = len([f for f in os.listdir(out) if f.endswith(".png")])
    return float(wall), float(user) + float(system), int(peak) // 1024, files


def speed():
    clip = speed_clip()
    cases = {
        "scenes": [KF, "export", "--scenes", "-o", "OUT", clip],
        "ffmpeg-scene": FFMPEG + ["-i", clip, "-vf", "select='gt(scene,0.3)'", "-fps_mode", "vfr",
                                  "OUT/out%04d.png"],
        "every2": [KF, "export", "--every", "2", "-o", "OUT", clip],
        "sharpest": [KF, "export", "--every", "2", "--sharpest", "-o", "OUT", clip],
        "skip": [KF, "export", "--every", "2", "--skip-similar", "-o", "OUT", clip],
        "skip0": [KF, "export", "--every", "2", "--skip-similar", "0", "-o", "OUT", clip],
    }
    wanted = {"scenes": ["scenes", "ffmpeg-scene"], "sharpest": ["sharpest", "every2"],
              "skip": ["skip", "skip0", "every2"]}
    cases = {name: args for name, args in cases.items()
             if any(name in wanted[comparison] for comparison in SPEED)}
    results = {name: [] for name in cases}
    work = tempfile.mkdtemp(prefix="kf-bench-scenes.")
    try:
        for r in range(ROUNDS):
            print(f"round {r + 1} of {ROUNDS} ...", file=sys.stderr)
            order = list(cases)
            if r % 2:
                order.reverse()
            for name in order:
                results[name].append(measure(cases[name], work))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    def row(label, ours, theirs, goal):
        ratio = statistics.median(o[0] / t[0] for o, t in zip(results[ours], results[theirs]))
        cpu = statistics.median(o[1] / t[1] for o, t in zip(results[ours], results[theirs]))
        med = lambda name, i: statistics.median(x[i] for x in results[name])
        print(f"| {label} | {med(ours, 0):.2f} | {med(theirs, 0):.2f} | {ratio:.3f} | "
              f"<= {goal} {'met' if ratio <= goal else 'MISSED'} | {med(ours, 1):.2f} | "
              f"{med(theirs, 1):.2f} | {cpu:.3f} | {max(x[2] for x in results[ours])} MB | "
              f"{results[ours][0][3]} / {results[theirs][0][3]} |")

    print(f"\n{MINUTES}-minute 1080p clip of {MINUTES * 12} shots, medians of {ROUNDS} rounds\n")
    print("| case | ours s | rival s | ratio | goal | CPU ours s | CPU rival s | CPU ratio | our peak | PNGs ours / rival |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    if "scenes" in SPEED:
        row("scenes vs ffmpeg select", "scenes", "ffmpeg-scene", 0.8)
    if "sharpest" in SPEED:
        row("--sharpest vs plain, every 2 s", "sharpest", "every2", 1.5)
    if "skip" in SPEED:
        row("--skip-similar vs plain, every 2 s", "skip", "every2", 1.05)
        row("--skip-similar 0 vs plain, every 2 s", "skip0", "every2", 1.05)
    if "scenes" in SPEED:
        print(f"\nffmpeg's peak: {max(x[2] for x in results['ffmpeg-scene'])} MB")


if __name__ == "__main__":
    if not os.access(KF, os.X_OK):
        sys.exit(f"build {KF} first (scripts/build Release {BUILD})")
    os.makedirs(CACHE, exist_ok=True)
    if "accuracy" in PARTS:
        accuracy()
    if "speed" in PARTS:
        speed()
