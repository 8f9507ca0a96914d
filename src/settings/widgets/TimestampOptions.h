#pragma once

#include <QWidget>

class QSlider;

namespace kf {

class ExportSettingsModel;
class PaneLabel;
class ProSegmented;

// Where the burned-in time goes, how large it is and how it stays readable (an outline or a
// backdrop); all keep their values but cannot be changed while the timestamp is off.
class TimestampOptions : public QWidget {
    Q_OBJECT
public:
    explicit TimestampOptions(ExportSettingsModel& settings, QWidget* parent = nullptr);

    ProSegmented& positionControl() const { return *position_; }
    QSlider& fontSizeSlider() const { return *fontSize_; }
    ProSegmented& styleControl() const { return *style_; }
    PaneLabel& fontSizeValue() const { return *fontSizeValue_; }

private:
    void showOverlay();
    void storePosition(const QVariant& value);
    void storeFontSize(int position);
    void storeStyle(const QVariant& value);

    ExportSettingsModel& settings_;
    ProSegmented* position_;
    QSlider* fontSize_;
    PaneLabel* fontSizeValue_;
    ProSegmented* style_;
};

} // namespace kf
