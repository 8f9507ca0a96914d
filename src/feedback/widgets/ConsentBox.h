#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

class QCheckBox;

namespace kf {

// The consent check box on a rounded plate. When the tick is the only thing a report still
// needs, the plate takes a faint accent fill and outline, fading in and out quickly.
class ConsentBox : public QWidget {
    Q_OBJECT
public:
    ConsentBox(const QString& text, QColor accent, QWidget* parent = nullptr);

    QCheckBox& checkBox() const { return *checkBox_; }
    bool needsAttention() const { return needsAttention_; }
    void setNeedsAttention(bool needsAttention);
    // 0 without attention, 1 with it; in between while fading.
    qreal attention() const { return attention_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCheckBox* checkBox_;
    QColor accent_;
    bool needsAttention_ = false;
    qreal attention_ = 0;
    QVariantAnimation fade_;
};

} // namespace kf
