#pragma once

#include <QWidget>

class QSlider;

namespace kf {

class ExtractionViewModel;
class PaneLabel;
class ProSegmented;

// Where the burned-in time goes and how large it is; both keep their values but cannot be
// changed while the timestamp is off.
class TimestampOptions : public QWidget {
    Q_OBJECT
public:
    explicit TimestampOptions(ExtractionViewModel& vm, QWidget* parent = nullptr);

    ProSegmented& positionControl() const { return *position_; }
    QSlider& fontSizeSlider() const { return *fontSize_; }
    PaneLabel& fontSizeValue() const { return *fontSizeValue_; }

private:
    void showOverlay();
    void storePosition(const QVariant& value);
    void storeFontSize(int position);

    ExtractionViewModel& vm_;
    ProSegmented* position_;
    QSlider* fontSize_;
    PaneLabel* fontSizeValue_;
};

} // namespace kf
