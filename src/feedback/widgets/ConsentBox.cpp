/*
 * A check box on a plate whose accent highlight is painted with strength attention_.
 * setNeedsAttention animates that value through fade_, and each animation step stores the new
 * value and repaints.
 */
#include "feedback/widgets/ConsentBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>

namespace kf {

ConsentBox::ConsentBox(const QString& text, QColor accent, QWidget* parent)
    : QWidget(parent), checkBox_(new QCheckBox(text)), accent_(std::move(accent)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(checkBox_);
    layout->addStretch();
    QFont callout = checkBox_->font();
    callout.setPixelSize(12);
    checkBox_->setFont(callout);

    fade_.setDuration(150);
    fade_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        attention_ = value.toReal();
        update();
    });
}

void ConsentBox::setNeedsAttention(bool needsAttention) {
    // A call that repeats the current state does nothing, so a fade already running is not
    // restarted.
    if (needsAttention_ == needsAttention)
        return;
    needsAttention_ = needsAttention;
    fade_.stop();
    // Each fade starts from the current value, so reversing it half way carries on smoothly from
    // there.
    fade_.setStartValue(attention_);
    fade_.setEndValue(needsAttention ? 1.0 : 0.0);
    fade_.start();
}

void ConsentBox::paintEvent(QPaintEvent*) {
    // At zero attention nothing is painted, and the plate is invisible.
    if (attention_ <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = accent_;
    // At full attention the fill has 12% alpha and the outline 55%. Half way through a fade they
    // are 6% and 27.5%.
    fill.setAlphaF(0.12 * attention_);
    QColor outline = accent_;
    outline.setAlphaF(0.55 * attention_);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    // The half-pixel inset puts the 1-pixel antialiased outline on pixel centres, just inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

} // namespace kf
