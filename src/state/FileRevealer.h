#pragma once

#include <QDBusConnection>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace kf {

// Shows files or folders in the desktop's file manager, each selected in its folder.
class FileRevealer {
public:
    // Told the folder of the paths when nothing on the desktop could show them; possibly later,
    // on the GUI thread.
    using Unshown = std::function<void(const QString& folder)>;

    virtual ~FileRevealer() = default;
    // Absolute paths; never called with an empty list.
    virtual void reveal(const QStringList& paths, Unshown unshown) = 0;
};

// The freedesktop file-manager interface over D-Bus (org.freedesktop.FileManager1.ShowItems);
// where no file manager answers, the folder of the first path is opened instead, and where
// nothing opens folders either, `unshown` is told.
class DesktopFileRevealer : public FileRevealer {
public:
    // Opens a folder; false when the desktop has no handler for it.
    using FolderOpener = std::function<bool(const QUrl& folder)>;

    // The session bus and the desktop's handler for folders, unless a test gives others.
    DesktopFileRevealer();
    DesktopFileRevealer(QDBusConnection bus, FolderOpener openFolder);

    void reveal(const QStringList& paths, Unshown unshown) override;

private:
    QDBusConnection bus_;
    FolderOpener openFolder_;
};

} // namespace kf
