#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;

namespace kf {

class ExportSettingsModel;
class QualityRow;
class SmallButton;

// "Format": one chip per image format, "16-bit" for PNG, "Lossless" for WebP, and the quality
// (or effort) for every format but PNG.
class FormatSection : public QWidget {
    Q_OBJECT
public:
    explicit FormatSection(ExportSettingsModel& settings, QWidget* parent = nullptr);

    // In the order PNG, JPEG, HEIC, WebP.
    const QList<SmallButton*>& chips() const { return chips_; }
    QCheckBox& losslessToggle() const { return *lossless_; }
    QCheckBox& sixteenBitToggle() const { return *sixteenBit_; }
    QualityRow& qualityRow() const { return *quality_; }

private:
    void showFormat();

    ExportSettingsModel& settings_;
    QList<SmallButton*> chips_;
    QCheckBox* lossless_;
    QCheckBox* sixteenBit_;
    QualityRow* quality_;
};

} // namespace kf
