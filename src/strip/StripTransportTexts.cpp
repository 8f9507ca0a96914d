/*
 * Builds the words shown on the strip's transport and zoom bars. Each fixed phrase goes through Qt
 * translation under the context kf::StripTransportTexts, and numbers with decimals are written in
 * the current locale.
 */
#include "strip/StripTransportTexts.h"

#include "extraction/TimeLabels.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace kf::StripTransportTexts {

// Under a second the spacing shows whole milliseconds, so 0.66 s gives "660ms". From a second up
// it shows two decimals, so 1.5 gives "1.50s".
QString spacingLabel(qint64 framesPerThumbnail, double secondsPerThumbnail) {
    // One frame or fewer per thumbnail, including zero or negative counts, reads as every frame.
    if (framesPerThumbnail <= 1)
        return QCoreApplication::translate("kf::StripTransportTexts", "every frame \u00b7 1:1");
    // The decimals as the reader's language writes them; the units are the same everywhere.
    const QString spacing =
        secondsPerThumbnail < 1
            ? QLocale().toString(secondsPerThumbnail * 1000, 'f', 0) + QStringLiteral("ms")
            : QLocale().toString(secondsPerThumbnail, 'f', 2) + QLatin1Char('s');
    //: Under the strip: %1 frames between thumbnails, %2 the time between them ("660ms", "1.50s").
    return QCoreApplication::translate("kf::StripTransportTexts", "every %1 fr \u00b7 %2")
        .arg(framesPerThumbnail)
        .arg(spacing);
}

QString frameText(MediaTime time, float nominalFPS) {
    //: The current frame number under the strip.
    return QCoreApplication::translate("kf::StripTransportTexts", "frame %1")
        .arg(frameIndex(time, nominalFPS).frame);
}

QString widestFrameText(double duration, float nominalFPS) {
    // The duration, converted to a time at timescale 600, goes through the same frame numbering as
    // any playback time.
    return frameText(MediaTime::fromSeconds(duration, 600), nominalFPS);
}

QString shuttleRateText(double rate) {
    // Paused (0), normal forward speed (1) and non-finite rates give an empty string.
    if (rate == 0 || rate == 1 || !std::isfinite(rate))
        return {};
    // Three significant digits of the magnitude, so 0.5 stays "0.5" and 2 becomes "2". A negative
    // rate gets a typographic minus sign rather than a hyphen.
    const QString speed = QString::number(std::abs(rate), 'g', 3) + QStringLiteral("×");
    return rate < 0 ? QStringLiteral("−") + speed : speed;
}

// The tool tips are fixed phrases that only pass through translation; the shortcuts they name are
// just text here.
QString playPauseToolTip() {
    return QCoreApplication::translate(
        "kf::StripTransportTexts",
        "Play/Pause (Space) \u00b7 J/K/L shuttle \u00b7 Alt+Left/Right Arrow jump "
        "30s \u00b7 Shift+Left/Right Arrow jump 1min");
}

QString spacingToolTip() {
    return QCoreApplication::translate("kf::StripTransportTexts",
                                       "Spacing between thumbnails at the current zoom");
}

QString zoomOutToolTip() {
    return QCoreApplication::translate("kf::StripTransportTexts", "Zoom out (\u2212)");
}

QString zoomInToolTip() {
    return QCoreApplication::translate("kf::StripTransportTexts", "Zoom in (+)");
}

QString resetZoomToolTip() {
    return QCoreApplication::translate("kf::StripTransportTexts", "Reset zoom (Ctrl+0)");
}

} // namespace kf::StripTransportTexts
