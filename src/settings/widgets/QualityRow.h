#pragma once

#include <QWidget>

class QSlider;

namespace kf {

class ExportSettingsModel;
class PaneLabel;

// "Quality" or, for lossless WebP, "Effort": a slider from 10 % to 100 % in steps of 5 % and the
// value as a whole percentage. Each meaning has its own stored value; switching between them
// leaves the other untouched.
class QualityRow : public QWidget {
    Q_OBJECT
public:
    explicit QualityRow(ExportSettingsModel& settings, QWidget* parent = nullptr);

    // Whether the slider now sets the effort (lossless WebP) rather than the quality.
    bool showsEffort() const;

    PaneLabel& title() const { return *title_; }
    QSlider& slider() const { return *slider_; }
    PaneLabel& value() const { return *value_; }

    // Slider positions: 0 is 0.10, each step adds 0.05, 18 is 1.00.
    static int positionOf(double value);
    static double valueAt(int position);

private:
    void showValue();
    void store(int position);

    ExportSettingsModel& settings_;
    PaneLabel* title_;
    QSlider* slider_;
    PaneLabel* value_;
};

} // namespace kf
