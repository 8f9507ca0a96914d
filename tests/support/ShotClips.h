#pragma once

#include <QString>

namespace kf::test {

// Clips for the shot analysis and the frame choices, made by ffmpeg and cached as every fixture.

// Six shots of two seconds at 25 fps, 320 × 180: testsrc2 (moving), still colour bars, a dark
// Mandelbrot zoom, a dark game of life (a cut between two dark shots), a pan across a test
// pattern fading out to black, and testsrc2 fading in with a flash of white at 11.5 s. Cuts at
// frames 50, 100, 150 and 200; the fade through black around frame 250 may count once.
QString sixShotsClip();

// 5 s at 25 fps, 320 × 180: moving testsrc2 dissolving over one second (2 s to 3 s) into a
// dark Mandelbrot zoom. A dissolve is one change of shot, spread out: one cut at most.
QString dissolveClip();

// 5 s at 25 fps, 320 × 180: still colour bars dissolving over one second (2 s to 3 s) into
// testsrc, whose counter ticks over every second: no cut but the dissolve, which may give one.
QString barsDissolveClip();

// 4 s at 25 fps, 320 × 180, H.264 with two B-frames no frame refers to between each pair of
// P-frames (frames 3k are I or P, the others B) and no keyframe at the cut: testsrc2 cut to
// colour bars at `cutFrame`. A cut on a B-frame lies between two frames the analysis decodes.
QString bFrameCutClip(int cutFrame);

// 5.5 s of still colour bars with fresh grain on every frame, 25 fps: one picture throughout.
QString stillWithGrainClip();

// An indexed clip (160 × 120 index in the top-left corner of 640 × 480, 25 fps, 4 s) of two
// shots, cut at frame 45, in which every frame but frame 51 (a P-frame: frames 3k are I or P,
// the others B-frames no frame refers to) is blurred. Read a frame's index from its top-left
// 160 × 120 pixels.
QString indexedShotsClip();

} // namespace kf::test
