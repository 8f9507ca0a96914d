#pragma once

#include <QList>
#include <QWidget>

class QLineEdit;

namespace kf {

class ExportSettingsModel;
class SmallButton;

// The file-name pattern and a chip per token that appends it; both can only be changed while
// sequential numbering is on.
class FilenamePatternGroup : public QWidget {
    Q_OBJECT
public:
    explicit FilenamePatternGroup(ExportSettingsModel& settings, QWidget* parent = nullptr);

    QLineEdit& patternField() const { return *pattern_; }
    // In the order of filenameTokens.
    const QList<SmallButton*>& tokenChips() const { return chips_; }

private:
    void showNumbering();
    void storePattern(const QString& pattern);

    ExportSettingsModel& settings_;
    QLineEdit* pattern_;
    QWidget* chipBlock_;
    QList<SmallButton*> chips_;
};

} // namespace kf
