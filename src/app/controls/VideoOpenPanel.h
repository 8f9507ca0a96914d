#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace kf {

// The modal "Choose Videos" panel: several video files may be chosen. Returns their paths, or
// nothing when cancelled. Callers load the first.
QStringList chooseVideos(QWidget* parent);

// The modal "Choose Output Folder" panel: one folder, which the panel may also create. Returns
// its path, or nothing when cancelled.
std::optional<QString> chooseOutputFolder(QWidget* parent);

} // namespace kf
