#pragma once

#include "media/MediaTime.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace kf {

// Which frames a contact sheet shows: `count` times spread evenly over the video (each in the
// middle of its share), or one every `everySeconds` from the start.
struct ContactSheetSampling {
    int columns = 6;
    std::optional<int> rows{}; // with neither rows nor everySeconds: 8
    std::optional<double> everySeconds{};
};

struct ContactSheetPlan {
    std::vector<MediaTime> times;
    // Any frame in [t - before, t + after] will do: half the spacing either side, the upper end
    // left out, so that a keyframe on the border between two thumbnails serves only one.
    MediaTime toleranceBefore;
    MediaTime toleranceAfter;
    int columns = 0;
    int rows = 0;
};

// The times for a video of `duration` seconds (0 when unknown: one frame, the first).
ContactSheetPlan planContactSheet(double duration, const ContactSheetSampling& sampling);

// Where everything sits on a sheet `width` pixels wide: a header line, then the grid, each
// thumbnail with its time under it.
struct ContactSheetLayout {
    int width = 0;
    int height = 0;
    int columns = 0;
    int rows = 0;
    int gap = 0;
    QSize tileSize;
    int labelHeight = 0;
    int headerHeight = 0;
    double labelFontSize = 0;
    double headerFontSize = 0;

    // Laid out for thumbnails of `pictureSize`'s aspect (the video's upright display size).
    static ContactSheetLayout of(int width, int columns, int rows, QSize pictureSize);

    QRect tileRect(int index) const;
    QRect labelRect(int index) const;
};

struct ContactSheetCell {
    QImage picture; // null when the frame could not be made
    QString label;
};

// The sheet: dark background, each picture fitted into its tile, labels and header in the
// embedded overlay font. Needs a QGuiApplication. The result is Format_RGB32 in sRGB.
QImage drawContactSheet(const ContactSheetLayout& layout, const QString& header,
                        const std::vector<ContactSheetCell>& cells);

} // namespace kf
