#pragma once

#include <QWidget>

namespace kf {

class ExportSettingsModel;
class ProSegmented;

// "Mode": interval, manual or scenes, the settings' tab.
class ModeSection : public QWidget {
    Q_OBJECT
public:
    explicit ModeSection(ExportSettingsModel& settings, QWidget* parent = nullptr);

    ProSegmented& modeControl() const { return *mode_; }

private:
    ProSegmented* mode_;
};

} // namespace kf
