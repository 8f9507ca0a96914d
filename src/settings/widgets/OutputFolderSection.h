#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

namespace kf {

class ElidedLabel;
class ExtractionViewModel;

// Asks the user for a folder; nothing when cancelled.
using FolderChooser = std::function<std::optional<QString>(QWidget* parent)>;

// "Output folder": where the files go, and "Change…" to choose another.
class OutputFolderSection : public QWidget {
    Q_OBJECT
public:
    // `chooseFolder` defaults to the "Choose Output Folder" panel.
    explicit OutputFolderSection(ExtractionViewModel& vm, FolderChooser chooseFolder = {},
                                 QWidget* parent = nullptr);

    ElidedLabel& path() const { return *path_; }
    QPushButton& changeButton() const { return *change_; }

private:
    void showFolder();

    ExtractionViewModel& vm_;
    ElidedLabel* path_;
    QPushButton* change_;
};

} // namespace kf
