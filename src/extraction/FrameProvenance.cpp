/*
 * Builds the record of where a written frame came from and formats it, as description text for
 * viewers and as the shortest exact decimal of its time.
 */
#include "FrameProvenance.h"

#include "TimeLabels.h"
#include "buildinfo/BuildInfo.h"
#include "media/FilePaths.h"

#include <cmath>

namespace kf {

FrameProvenance frameProvenance(const std::filesystem::path& source, MediaTime frameTime,
                                float nominalFrameRate) {
    FrameProvenance provenance;
    provenance.sourceFileName = fromFilesystemPath(source.filename());
    provenance.time = frameTime;
    provenance.frameNumber = frameIndex(frameTime, nominalFrameRate).frame;
    provenance.software = softwareName();
    return provenance;
}

QString softwareName() {
    return QStringLiteral("Kestrel Frames ") + build::version();
}

QString provenanceDescription(const FrameProvenance& provenance) {
    // The frame number fills %1 first; the two-argument arg then fills %2 and %3 in one pass, so a
    // file name containing "%3" is not expanded again.
    return QStringLiteral("Frame %1 at %2 of %3")
        .arg(provenance.frameNumber)
        .arg(secondsLabel(provenance.time), provenance.sourceFileName);
}

QString provenanceSeconds(const FrameProvenance& provenance) {
    const double seconds = provenance.time.seconds();
    // A time whose seconds are infinite or NaN is written as 0.
    return shortestSecondsText(std::isfinite(seconds) ? seconds : 0.0);
}

} // namespace kf
