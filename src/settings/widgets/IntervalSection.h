#pragma once

#include <QWidget>

namespace kf {

class ExportSettingsModel;
class LoadedVideo;
class FramesField;
class PaneLabel;
class PointField;
class ProSegmented;
class SecondsField;

// "Interval": the unit, the interval in that unit, what it means in the loaded video and the
// part of the video it covers.
class IntervalSection : public QWidget {
    Q_OBJECT
public:
    explicit IntervalSection(ExportSettingsModel& settings, const LoadedVideo& video,
                             QWidget* parent = nullptr);

    ProSegmented& unitControl() const { return *unit_; }
    SecondsField& secondsField() const { return *seconds_; }
    FramesField& framesField() const { return *frames_; }
    // The part of the video the interval covers.
    PointField& inPointField() const { return *inPoint_; }
    PointField& outPointField() const { return *outPoint_; }
    // Hidden while there is no hint.
    PaneLabel& hint() const { return *hint_; }

private:
    void showUnit();
    void showHint();

    ExportSettingsModel& settings_;
    const LoadedVideo& video_;
    ProSegmented* unit_;
    SecondsField* seconds_;
    FramesField* frames_;
    QWidget* secondsRow_;
    QWidget* framesRow_;
    PointField* inPoint_;
    PointField* outPoint_;
    PaneLabel* hint_;
};

} // namespace kf
