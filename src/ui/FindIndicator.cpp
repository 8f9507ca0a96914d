/*
 * Shows a yellow box over a text match as a child of the text edit's viewport, so its geometry is
 * in viewport coordinates. flash() measures the match from cursor rectangles, copies its text,
 * sizes itself with a margin and restarts a 0-to-1 animation. Each animation step stores the
 * progress and repaints, and paintEvent turns that progress into a scale and an opacity. The
 * widget hides when the animation finishes or when the text scrolls.
 */
#include "ui/FindIndicator.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

namespace kf {

namespace {

constexpr int kDurationMs = 700;
constexpr int kMargin = 4; // room for the swell around the match
constexpr qreal kSwellEnds = 0.15;
constexpr qreal kFadeStarts = 0.6;

} // namespace

FindIndicator::FindIndicator(QTextEdit* text) : QWidget(text->viewport()), text_(text) {
    setObjectName(QStringLiteral("findIndicator"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    animation_.setDuration(kDurationMs);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        strength_ = value.toReal();
        update();
    });
    connect(&animation_, &QVariantAnimation::finished, this, &QWidget::hide);
    // A scroll moves the text under the box; the flash has done its work by then.
    connect(text_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        animation_.stop();
        hide();
    });
}

void FindIndicator::flash(int start, int end) {
    QTextCursor cursor(text_->document());
    cursor.setPosition(start);
    const QRect first = text_->cursorRect(cursor);
    cursor.setPosition(end);
    QRect last = text_->cursorRect(cursor);
    // A match broken over two lines is marked on its first line.
    if (last.top() != first.top())
        last = QRect(text_->viewport()->width(), first.top(), 0, first.height());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    word_ = cursor.selectedText();
    const QRect match(QPoint(first.left(), first.top()), QPoint(last.right(), first.bottom()));
    setGeometry(match.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    strength_ = 0;
    show();
    raise();
    // Stopping first makes a second flash during a running one start again from zero.
    animation_.stop();
    animation_.start();
    Q_EMIT flashStarted(match);
}

void FindIndicator::paintEvent(QPaintEvent*) {
    // From progress 0 to 0.15 the box grows from scale 1 to 1.15, and from 0.15 to 0.3 it shrinks
    // back to 1, where it stays; at 0.075, for example, the scale is 1.075.
    const qreal swell = strength_ < kSwellEnds
                            ? 1.0 + 0.15 * (strength_ / kSwellEnds)
                            : 1.15 - 0.15 * qMin(1.0, (strength_ - kSwellEnds) / kSwellEnds);
    // Opacity holds at 1 until 0.6 and then falls linearly to 0 at the end; 0.8 gives 0.5.
    const qreal opacity =
        strength_ < kFadeStarts ? 1.0 : 1.0 - (strength_ - kFadeStarts) / (1.0 - kFadeStarts);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(qBound(0.0, opacity, 1.0));
    const QRectF inner = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    painter.translate(inner.center());
    painter.scale(swell, swell);
    painter.translate(-inner.center());
    const QRectF box = inner.adjusted(-2, -1, 2, 1);
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
    painter.setBrush(QColor(255, 221, 0));
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(Qt::black);
    painter.setFont(text_->font());
    painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, word_);
}

} // namespace kf
