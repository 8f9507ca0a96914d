#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace kf {

// The modal "Choose Videos" panel: several video files may be chosen. Returns their paths, or
// nothing when cancelled. Callers load the first. It opens in videosStartFolder(lastVideo).
QStringList chooseVideos(QWidget* parent, const QString& lastVideo = {});

// The modal "Choose Output Folder" panel: one folder, which the panel may also create. Returns
// its path, or nothing when cancelled. It opens in outputStartFolder(currentFolder).
std::optional<QString> chooseOutputFolder(QWidget* parent, const QString& currentFolder = {});

// The folder of `lastVideo` while it exists, else the user's Videos folder, else home.
QString videosStartFolder(const QString& lastVideo);
// `currentFolder` while it exists, else the user's Pictures folder, else home.
QString outputStartFolder(const QString& currentFolder);

// "Videos (*.mp4 *.mov …)": the common video file names, not every pattern the MIME database
// knows (the list would fill the dialog's filter box many times over).
QString videoNameFilter();

} // namespace kf
