/*
 * Lays out the text for a given width in linesFor(), which painting, the height-for-width query
 * and the size hints all share. A single-line label is elided in the middle. A multi-line label
 * wraps with QTextLayout, and its last allowed line elides everything that remains from there on.
 * Newlines are first turned into line separators so that they break lines inside the layout.
 */
#include "ui/ElidedLabel.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace kf {

ElidedLabel::ElidedLabel(int maxLines, Style style, Tone tone, QWidget* parent)
    : PaneLabel(QString(), style, tone, parent), maxLines_(std::max(1, maxLines)) {
    // An ignored width lets layouts squeeze the label to any width, where it elides instead of
    // growing; only multi-line labels also trade width for height.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (maxLines_ > 1) {
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
}

QStringList ElidedLabel::linesFor(int width) const {
    const QFontMetrics metrics = fontMetrics();
    QString full = text();
    full.replace(QLatin1Char('\n'), QChar::LineSeparator);
    if (maxLines_ == 1)
        return {metrics.elidedText(full, Qt::ElideMiddle, width)};

    QStringList lines;
    QTextLayout layout(full, font());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With maxLines 3, lines one and two are taken as wrapped, and the third gets the rest of
        // the text with a trailing ellipsis, after which layout stops.
        if (lines.size() == maxLines_ - 1) {
            lines << metrics.elidedText(full.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << full.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QSize ElidedLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    const int width = fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right();
    return {width, maxLines_ > 1 ? heightForWidth(width) : minimumSizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) + margins.left() +
                margins.right(),
            fontMetrics().height() + margins.top() + margins.bottom()};
}

int ElidedLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const qsizetype lines = linesFor(width - margins.left() - margins.right()).size();
    // The label is at least one line high, even when no line was laid out.
    return int(std::max<qsizetype>(1, lines)) * fontMetrics().lineSpacing() + margins.top() +
           margins.bottom();
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    QRect line = contentsRect();
    line.setHeight(fontMetrics().lineSpacing());
    for (const QString& text : shownLines()) {
        painter.drawText(line, int(alignment() | Qt::TextSingleLine), text);
        line.translate(0, fontMetrics().lineSpacing());
    }
}

} // namespace kf
