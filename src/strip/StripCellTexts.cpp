#include "strip/StripCellTexts.h"

#include "extraction/TimeLabels.h"

#include <QCoreApplication>

namespace kf {

QString StripCellTexts::timeText(MediaTime time) {
    const QString label = secondsLabel(time);
    // The shared label leaves the hours out below an hour.
    return label.count(QLatin1Char(':')) == 1 ? QStringLiteral("00:") + label : label;
}

QString StripCellTexts::spokenText(MediaTime time, bool captured, bool outsideInOut) {
    QString text = timeText(time);
    if (captured)
        //: What a screen reader says of a thumbnail: %1 is its time.
        text = QCoreApplication::translate("kf::StripCellTexts", "%1, captured").arg(text);
    if (outsideInOut)
        text =
            QCoreApplication::translate("kf::StripCellTexts", "%1, outside the in and out points")
                .arg(text);
    return text;
}

QString StripCellTexts::listName() {
    //: What a screen reader calls the strip of thumbnails.
    return QCoreApplication::translate("kf::StripCellTexts", "Frames");
}

QString StripCellTexts::listHint() {
    return QCoreApplication::translate(
        "kf::StripCellTexts",
        "Left and Right Arrow move one thumbnail, Up and Down one row; Q captures the "
        "current frame; Space plays and pauses");
}

} // namespace kf
