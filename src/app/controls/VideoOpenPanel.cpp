/*
 * Two modal file dialogs. One picks several existing video files, filtered by the video name
 * patterns the MIME database knows. The other picks or creates a single folder. Each gives an
 * empty result when the user cancels.
 */
#include "app/controls/VideoOpenPanel.h"

#include <QFileDialog>
#include <QMimeDatabase>

namespace kf {

namespace {

// Every file name pattern the desktop's MIME database knows for a video type.
QStringList videoPatterns() {
    QStringList patterns;
    for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
        if (type.name().startsWith(QLatin1String("video/")))
            patterns += type.globPatterns();
    }
    // A database that lists no video types would leave the filter empty, so a fixed list of common
    // extensions is used instead.
    if (patterns.isEmpty()) {
        patterns = {QStringLiteral("*.mp4"), QStringLiteral("*.m4v"),  QStringLiteral("*.mov"),
                    QStringLiteral("*.mkv"), QStringLiteral("*.webm"), QStringLiteral("*.avi"),
                    QStringLiteral("*.mpg"), QStringLiteral("*.mpeg"), QStringLiteral("*.ts"),
                    QStringLiteral("*.mts"), QStringLiteral("*.m2ts"), QStringLiteral("*.wmv"),
                    QStringLiteral("*.ogv"), QStringLiteral("*.3gp")};
    }
    // Several types can share a pattern, and sorting keeps the filter text in a fixed order.
    patterns.removeDuplicates();
    patterns.sort();
    return patterns;
}

} // namespace

QStringList chooseVideos(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Choose Videos"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // This gives two filters, such as Videos (*.avi *.mkv …) and All Files (*), with the video
    // filter offered first.
    dialog.setNameFilters(
        {QStringLiteral("Videos (%1)").arg(videoPatterns().join(QLatin1Char(' '))),
         QStringLiteral("All Files (*)")});
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

std::optional<QString> chooseOutputFolder(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Choose Output Folder"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Not ReadOnly, so the panel offers to create a new folder.
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The folder is the first selected entry; cancelling or an empty selection gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace kf
