#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

namespace kf {

class ElidedLabel;
class ExportSettingsModel;
class LoadedVideo;

// Asks the user for a folder; nothing when cancelled.
using FolderChooser = std::function<std::optional<QString>(QWidget* parent)>;

// "Output folder": where the files go, and "Change…" to choose another.
class OutputFolderSection : public QWidget {
    Q_OBJECT
public:
    // `chooseFolder` defaults to the "Choose Output Folder" panel.
    explicit OutputFolderSection(ExportSettingsModel& settings, const LoadedVideo& video,
                                 FolderChooser chooseFolder = {}, QWidget* parent = nullptr);

    ElidedLabel& path() const { return *path_; }
    QPushButton& changeButton() const { return *change_; }

private:
    void showFolder();

    ExportSettingsModel& settings_;
    const LoadedVideo& video_;
    ElidedLabel* path_;
    QPushButton* change_;
};

} // namespace kf
