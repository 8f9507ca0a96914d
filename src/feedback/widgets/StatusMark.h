#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace kf {

// The form's few marks, drawn in one colour: "exclamationmark.triangle",
// "exclamationmark.circle.fill" and "checkmark.circle.fill". Other names give an empty pixmap.
QPixmap statusMark(const QString& symbol, const QColor& colour, int size, qreal devicePixelRatio);

} // namespace kf
