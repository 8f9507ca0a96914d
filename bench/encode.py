#!/usr/bin/env python3
"""Image encoders side by side: Kestrel Frames' writer against the ffmpeg program.

Makes one 1920x1080 frame (ffmpeg's testsrc2 pattern, or --frame IMAGE scaled to that size),
then, in the same run and in alternating order, writes it REPS times per format with our
encoders (build/<dir>/bench/kf_bench_encode) and with ffmpeg's own encoders at matching
settings, and prints a table: milliseconds per file (wall and processor time), bytes per file,
PSNR against the frame and the ratios ours / ffmpeg.

Both sides are timed the same way: the whole loop of encode-and-write for REPS files, divided by
REPS. For ffmpeg, the time of an identical run that only reads the raw frames (to the
null muxer, which takes the frames without copying them) is subtracted, which removes its start-up and input. Every figure is the best of
--rounds rounds, which keeps out most of the noise of a shared machine. PNG and JPEG run on one
thread on both sides (ffmpeg -threads 1); HEIC and WebP run as each library threads itself.

Needs only python3 and ffmpeg. Run from anywhere: bench/encode.py [--build build/release]
"""

import argparse
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT = 1920, 1080


def run(args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs)


def timed(args):
    """Wall and processor milliseconds of one child process."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    run(args)
    wall = (time.perf_counter() - start) * 1e3
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1e3
    return wall, cpu


def ffmpeg(*args):
    return ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", *args]


def psnr(path, reference):
    """Average PSNR in RGB against the reference frame; None when ffmpeg cannot read the file."""
    result = subprocess.run(["ffmpeg", "-nostdin", "-hide_banner", "-i", path, "-i", reference,
                             "-lavfi", "[0:v]format=rgb24[a];[1:v]format=rgb24[b];[a][b]psnr",
                             "-f", "null", "-"], capture_output=True, text=True)
    match = re.search(r"average:(\S+)", result.stderr)
    return float(match.group(1)) if result.returncode == 0 and match else None


class Case:
    def __init__(self, name, label, reps, raw, encoder_args, extension, note=""):
        self.name = name            # our bench executable's case name
        self.label = label
        self.reps = reps
        self.raw = raw              # raw input pixel format fed to ffmpeg
        self.encoder_args = encoder_args
        self.extension = extension  # of ffmpeg's files
        self.note = note


def cases(quality, effort, jpeg_qscale):
    q100 = round(quality * 100)
    e100 = round(effort * 100)
    # libheif's x265 plugin: quality q -> crf (100 - q) / 2, preset slow, tune ssim, full range,
    # and these extra parameters; keyint=1 makes every frame a still picture as in a HEIC file.
    x265 = ("keyint=1:frame-threads=1:repeat-headers=1:info=0:limit-modes=0:limit-refs=0:"
            "rskip=0:rect=1:amp=1:aq-mode=1:psy-rd=1.0:psy-rdoq=1.0:tu-intra-depth=2:ctu=64")
    return [
        Case("png", "PNG", 20, "rgb24", ["-threads", "1", "-c:v", "png"], "png"),
        Case("png-alpha", "PNG with alpha", 20, "rgba", ["-threads", "1", "-c:v", "png"], "png"),
        Case("jpeg", f"JPEG q{quality:g}", 50, "rgb24",
             ["-threads", "1", "-c:v", "mjpeg", "-pix_fmt", "yuvj420p", "-q:v", str(jpeg_qscale)],
             "jpg", f"ffmpeg -q:v {jpeg_qscale}, the closest PSNR"),
        Case("heic", f"HEIC q{quality:g}", 3, "rgb24",
             ["-c:v", "libx265", "-preset", "slow", "-tune", "ssim", "-crf", f"{(100 - q100) / 2:g}",
              "-pix_fmt", "yuvj420p", "-x265-params", x265], "hevc",
             "ffmpeg 5.1 cannot write HEIF: its column is libx265 alone, raw HEVC, no container"),
        Case("webp", f"WebP q{quality:g}", 5, "rgb24",
             ["-threads", "1", "-c:v", "libwebp", "-quality", str(q100),
              "-compression_level", "6", "-lossless", "0", "-pix_fmt", "yuv420p"], "webp"),
        Case("webp-lossless", f"WebP lossless e{effort:g}", 3, "rgb24",
             ["-threads", "1", "-c:v", "libwebp", "-quality", str(e100),
              "-compression_level", "6", "-lossless", "1", "-pix_fmt", "bgra"], "webp"),
    ]


def raw_input(work, raw, reps):
    return ["-f", "rawvideo", "-pix_fmt", raw, "-s", f"{WIDTH}x{HEIGHT}",
            "-stream_loop", str(reps - 1), "-i", os.path.join(work, f"frame.{raw}")]


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def ours(bench, work, case, quality, effort):
    out = fresh(os.path.join(work, "ours"))
    result = run([bench, os.path.join(work, "frame.png"), out, str(case.reps), str(quality),
                  str(effort), case.name])
    name, wall, cpu, size = result.stdout.split()
    return float(wall), float(cpu), int(size), os.path.join(out, f"{case.name}-0." + {
        "png": "png", "png-alpha": "png", "jpeg": "jpg", "heic": "heic"}.get(case.name, "webp"))


def theirs(work, case):
    """ffmpeg's encode run and its read-only baseline run, each as (wall, cpu) in total."""
    out = fresh(os.path.join(work, "theirs"))
    baseline = timed(ffmpeg(*raw_input(work, case.raw, case.reps), "-f", "null", "-"))
    encode = timed(ffmpeg(*raw_input(work, case.raw, case.reps), *case.encoder_args,
                          "-f", "image2", os.path.join(out, "%04d." + case.extension)))
    first = os.path.join(out, "0001." + case.extension)
    return encode, baseline, os.path.getsize(first), first


def matching_jpeg_qscale(bench, work, quality, effort):
    """ffmpeg's mjpeg takes a quantiser scale, not a 0-100 quality: pick the scale whose PSNR
    comes closest to that of our JPEG at `quality`."""
    reference = os.path.join(work, "frame.png")
    probe = Case("jpeg", "", 1, "rgb24", [], "jpg")
    our_psnr = psnr(ours(bench, work, probe, quality, effort)[3], reference)
    best = None
    for qscale in range(1, 11):
        path = os.path.join(work, f"probe-{qscale}.jpg")
        run(ffmpeg("-i", reference, "-c:v", "mjpeg", "-pix_fmt", "yuvj420p", "-q:v", str(qscale),
                   "-frames:v", "1", path))
        distance = abs(psnr(path, reference) - our_psnr)
        if best is None or distance < best[0]:
            best = (distance, qscale)
    return best[1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--frame", help="an image to use instead of testsrc2 (scaled to 1080p)")
    parser.add_argument("--filter", default="",
                        help="ffmpeg filters applied to the frame first, e.g. noise=alls=12:allf=t")
    parser.add_argument("--quality", type=float, default=0.85)
    parser.add_argument("--effort", type=float, default=0.75)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--only", nargs="*", help="case names, e.g. png jpeg")
    options = parser.parse_args()

    bench = os.path.join(options.build, "bench", "kf_bench_encode")
    if not os.access(bench, os.X_OK):
        sys.exit(f"{bench} is missing: cmake --build {options.build} --target kf_bench_encode")

    work = tempfile.mkdtemp(prefix="kf-bench-encode-")
    try:
        frame = os.path.join(work, "frame.png")
        source = (["-i", options.frame] if options.frame
                  else ["-f", "lavfi", "-i", f"testsrc2=s={WIDTH}x{HEIGHT}"])
        filters = ",".join(f for f in (options.filter, f"scale={WIDTH}:{HEIGHT}") if f)
        run(ffmpeg(*source, "-vf", filters, "-frames:v", "1",
                   "-pix_fmt", "rgb24", frame))
        for raw in ("rgb24", "rgba"):
            run(ffmpeg("-i", frame, "-f", "rawvideo", "-pix_fmt", raw,
                       os.path.join(work, f"frame.{raw}")))

        qscale = matching_jpeg_qscale(bench, work, options.quality, options.effort)
        selected = [c for c in cases(options.quality, options.effort, qscale)
                    if not options.only or c.name in options.only]
        # The best of the rounds for every timed run; ffmpeg's baseline is subtracted only
        # then, so that a slow baseline in one round cannot flatter ffmpeg.
        best = {}

        def keep(key, wall, cpu):
            previous = best.get(key)
            best[key] = (wall, cpu) if previous is None else (min(previous[0], wall),
                                                              min(previous[1], cpu))

        sizes = {}
        for _ in range(options.rounds):
            for case in selected:
                wall, cpu, size, path = ours(bench, work, case, options.quality, options.effort)
                keep((case.name, "ours"), wall, cpu)
                if (case.name, "ours") not in sizes:
                    sizes[(case.name, "ours")] = (size, psnr(path, frame))
                encode, baseline, size, path = theirs(work, case)
                keep((case.name, "theirs"), *encode)
                keep((case.name, "baseline"), *baseline)
                if (case.name, "theirs") not in sizes:
                    sizes[(case.name, "theirs")] = (size, psnr(path, frame))

        def number(value, digits=1):
            if value is None:
                return "n/a"
            return "inf" if value == float("inf") else f"{value:.{digits}f}"

        header = ("| format | ours ms | ffmpeg ms | time ratio | ours CPU ms | ffmpeg CPU ms "
                  "| CPU ratio | ours bytes | ffmpeg bytes | size ratio | PSNR ours / ffmpeg dB |")
        print(header)
        print("|" + "---|" * header.count(" | ") + "---|")
        for case in selected:
            o = best[(case.name, "ours")]
            t = [(e - b) / case.reps for e, b in zip(best[(case.name, "theirs")],
                                                     best[(case.name, "baseline")])]
            os_, op = sizes[(case.name, "ours")]
            ts, tp = sizes[(case.name, "theirs")]
            print(f"| {case.label} | {o[0]:.1f} | {t[0]:.1f} | {o[0] / t[0]:.2f} | {o[1]:.1f} "
                  f"| {t[1]:.1f} | {o[1] / t[1]:.2f} | {os_} | {ts} | {os_ / ts:.2f} "
                  f"| {number(op)} / {number(tp)} |")
        notes = [f"{c.label}: {c.note}" for c in selected if c.note]
        if notes:
            print()
            for note in notes:
                print("- " + note)
        print(f"\nframe {options.frame or 'testsrc2'} {options.filter} {WIDTH}x{HEIGHT}; repetitions "
              + ", ".join(f"{c.name} {c.reps}" for c in selected)
              + f"; best of {options.rounds} rounds")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
