#include "strip/StripCellTexts.h"

#include "extraction/TimeLabels.h"

namespace kf {

QString StripCellTexts::timeText(MediaTime time) {
    const QString label = secondsLabel(time);
    // The shared label leaves the hours out below an hour.
    return label.count(QLatin1Char(':')) == 1 ? QStringLiteral("00:") + label : label;
}

QString StripCellTexts::spokenText(MediaTime time, bool captured, bool outsideInOut) {
    QString text = timeText(time);
    if (captured)
        text += QStringLiteral(", captured");
    if (outsideInOut)
        text += QStringLiteral(", outside the in and out points");
    return text;
}

QString StripCellTexts::listName() {
    return QStringLiteral("Frames");
}

QString StripCellTexts::listHint() {
    return QStringLiteral(
        "Left and Right Arrow move one thumbnail, Up and Down one row; Q captures the "
        "current frame; Space plays and pauses");
}

} // namespace kf
