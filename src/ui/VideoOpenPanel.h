#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace kf {

// The modal "Choose Videos" panel: several video files may be chosen. Returns their paths, or
// nothing when cancelled. Callers load the first. It opens in
// videosStartFolder(lastVideo, outputFolder).
QStringList chooseVideos(QWidget* parent, const QString& lastVideo = {},
                         const QString& outputFolder = {});

// The modal "Choose Output Folder" panel: one folder, which the panel may also create. Returns
// its path, or nothing when cancelled. It opens in outputStartFolder(currentFolder, lastVideo).
std::optional<QString> chooseOutputFolder(QWidget* parent, const QString& currentFolder = {},
                                          const QString& lastVideo = {});

// Where the panels open: the first of these that is an existing folder. For videos, the folder
// of `lastVideo`, the output folder, the user's Videos folder; for the output, the output folder,
// the folder of `lastVideo`, the user's Pictures folder. Home when none is.
QString videosStartFolder(const QString& lastVideo, const QString& outputFolder = {});
QString outputStartFolder(const QString& currentFolder, const QString& lastVideo = {});

// "Videos (*.mp4 *.mov …)": the common video file names, not every pattern the MIME database
// knows (the list would fill the dialog's filter box many times over).
QString videoNameFilter();

} // namespace kf
