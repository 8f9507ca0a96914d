#pragma once

#include <QWidget>

namespace kf {

class ExtractionViewModel;
class ProSegmented;

// "Mode": interval, manual or scenes, the view model's tab.
class ModeSection : public QWidget {
    Q_OBJECT
public:
    explicit ModeSection(ExtractionViewModel& vm, QWidget* parent = nullptr);

    ProSegmented& modeControl() const { return *mode_; }

private:
    ProSegmented* mode_;
};

} // namespace kf
