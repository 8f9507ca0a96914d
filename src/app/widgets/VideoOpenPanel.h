#pragma once

#include <QStringList>

class QWidget;

namespace kf {

// The modal "Choose Videos" panel: several video files may be chosen. Returns their paths, or
// nothing when cancelled. Callers load the first.
QStringList chooseVideos(QWidget* parent);

} // namespace kf
