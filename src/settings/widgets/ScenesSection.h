#pragma once

#include <QWidget>

class QDoubleSpinBox;
class QSlider;

namespace kf {

class ExportSettingsModel;
class PaneLabel;

// "Scenes": how readily a change of picture counts as a cut (a slider from 0 % to 100 % in steps
// of 5 %) and the shortest shot, in seconds.
class ScenesSection : public QWidget {
    Q_OBJECT
public:
    explicit ScenesSection(ExportSettingsModel& settings, QWidget* parent = nullptr);

    QSlider& sensitivitySlider() const { return *sensitivity_; }
    PaneLabel& sensitivityValue() const { return *sensitivityValue_; }
    QDoubleSpinBox& shortestShotField() const { return *shortestShot_; }

    // Slider positions: 0 is 0.00, each step adds 0.05, 20 is 1.00.
    static int positionOf(double sensitivity);
    static double sensitivityAt(int position);

private:
    void showCuts();

    ExportSettingsModel& settings_;
    QSlider* sensitivity_;
    PaneLabel* sensitivityValue_;
    QDoubleSpinBox* shortestShot_;
};

} // namespace kf
