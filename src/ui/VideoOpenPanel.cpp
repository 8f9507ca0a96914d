/*
 * Runs the file dialogs for choosing videos and an output folder. Each dialog starts in a folder
 * that firstExistingFolder picks from a preference list: the caller's last video or output folder,
 * then a standard user folder, then home. Both are QFileDialog objects run modally with exec, and
 * a cancel gives an empty result.
 */
#include "ui/VideoOpenPanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace kf {

namespace {

// The first of `candidates` that is an existing folder, else the home folder.
QString firstExistingFolder(const QStringList& candidates) {
    // Empty candidates are skipped, such as the folder of no last video or a standard location the
    // platform cannot determine.
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir())
            return candidate;
    }
    return QDir::homePath();
}

QString folderOf(const QString& file) {
    // absolutePath drops the file name, so "/v/clip.mp4" gives "/v". A relative path is resolved
    // against the current directory.
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

} // namespace

QString videosStartFolder(const QString& lastVideo, const QString& outputFolder) {
    return firstExistingFolder({folderOf(lastVideo), outputFolder,
                                QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)});
}

QString outputStartFolder(const QString& currentFolder, const QString& lastVideo) {
    return firstExistingFolder(
        {currentFolder, folderOf(lastVideo),
         QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)});
}

QString videoNameFilter() {
    static const QStringList patterns{
        QStringLiteral("*.mp4"),  QStringLiteral("*.mov"),  QStringLiteral("*.mkv"),
        QStringLiteral("*.webm"), QStringLiteral("*.avi"),  QStringLiteral("*.m4v"),
        QStringLiteral("*.mpg"),  QStringLiteral("*.mpeg"), QStringLiteral("*.ts"),
        QStringLiteral("*.mts"),  QStringLiteral("*.m2ts"), QStringLiteral("*.wmv"),
        QStringLiteral("*.ogv"),  QStringLiteral("*.flv"),  QStringLiteral("*.3gp")};
    // Translated under the context "kf::VideoOpenPanel", so the translations of these strings are
    // filed there. The patterns are joined with spaces, as "*.mp4 *.mov …".
    return QCoreApplication::translate("kf::VideoOpenPanel", "Videos (%1)")
        .arg(patterns.join(QLatin1Char(' ')));
}

QStringList chooseVideos(QWidget* parent, const QString& lastVideo, const QString& outputFolder) {
    // An object rather than the static helpers, so that tests can reach it; it still uses the
    // desktop's own dialog where the platform theme offers one.
    QFileDialog dialog(parent, QCoreApplication::translate("kf::VideoOpenPanel", "Choose Videos"),
                       videosStartFolder(lastVideo, outputFolder));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(
        {videoNameFilter(), QCoreApplication::translate("kf::VideoOpenPanel", "All Files (*)")});
    // A cancelled or rejected dialog gives an empty list. Otherwise every chosen file's path is
    // returned.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

std::optional<QString> chooseOutputFolder(QWidget* parent, const QString& currentFolder,
                                          const QString& lastVideo) {
    QFileDialog dialog(parent,
                       QCoreApplication::translate("kf::VideoOpenPanel", "Choose Output Folder"),
                       outputStartFolder(currentFolder, lastVideo));
    // Directory mode with ShowDirsOnly means only folders can be chosen and listed.
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Not ReadOnly, so the panel offers to create a new folder.
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // An accepted dialog with no selection counts as a cancel. Otherwise the first selected entry,
    // the folder, is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace kf
