#pragma once

#include <QDBusConnection>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace kf {

// Shows files or folders in the desktop's file manager, each selected in its folder.
class FileRevealer {
public:
    virtual ~FileRevealer() = default;
    // Absolute paths; never called with an empty list.
    virtual void reveal(const QStringList& paths) = 0;
};

// The freedesktop file-manager interface over D-Bus (org.freedesktop.FileManager1.ShowItems);
// where no file manager answers, the folder of the first path is opened instead.
class DesktopFileRevealer : public FileRevealer {
public:
    using FolderOpener = std::function<void(const QUrl& folder)>;

    // The session bus and the desktop's handler for folders, unless a test gives others.
    DesktopFileRevealer();
    DesktopFileRevealer(QDBusConnection bus, FolderOpener openFolder);

    void reveal(const QStringList& paths) override;

private:
    QDBusConnection bus_;
    FolderOpener openFolder_;
};

} // namespace kf
