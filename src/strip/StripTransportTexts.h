#pragma once

#include "media/MediaTime.h"

#include <QString>
#include <QtGlobal>

namespace kf {

// The words of the strip's transport and zoom bars.
namespace StripTransportTexts {

// How far apart the thumbnails are: "every frame · 1:1", "every 20 fr · 660ms",
// "every 45 fr · 1.50s".
QString spacingLabel(qint64 framesPerThumbnail, double secondsPerThumbnail);
// "frame 1234": the frame shown at `time`.
QString frameText(MediaTime time, float nominalFPS);
// The frame text of the video's last frame: the widest the frame text gets.
QString widestFrameText(double duration, float nominalFPS);
// The speed of a shuttle ("2×", "−1×", "0.5×"); empty while paused or playing forward at 1×,
// which need no word.
QString shuttleRateText(double rate);

QString playPauseToolTip();
QString spacingToolTip();
QString zoomOutToolTip();
QString zoomInToolTip();
QString resetZoomToolTip();

} // namespace StripTransportTexts

} // namespace kf
