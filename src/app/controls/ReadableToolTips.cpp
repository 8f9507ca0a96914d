/*
 * Rewraps long plain-text tooltips across the whole application. An event filter on the
 * application object sees every tooltip request. When readable turns a tooltip into wrapping rich
 * text, the filter shows that text itself and swallows the event; otherwise Qt shows the tooltip
 * as usual.
 */
#include "app/controls/ReadableToolTips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace kf {

ReadableToolTips::ReadableToolTips(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

ReadableToolTips::~ReadableToolTips() {
    qApp->removeEventFilter(this);
}

// Rich text comes back unchanged, and so does plain text whose every line fits within longestLine
// characters; the filter takes an unchanged result as the sign to leave the event alone.
QString ReadableToolTips::readable(const QString& toolTip) {
    if (Qt::mightBeRichText(toolTip))
        return toolTip;
    const QStringList lines = toolTip.split(QLatin1Char('\n'));
    const bool hasLongLine = std::any_of(
        lines.begin(), lines.end(), [](const QString& line) { return line.size() > longestLine; });
    if (!hasLongLine)
        return toolTip;
    // A tooltip in rich text wraps its paragraphs at a width it chooses for reading.
    return Qt::convertFromPlainText(toolTip, Qt::WhiteSpaceNormal);
}

bool ReadableToolTips::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->toolTip().isEmpty())
        return false;
    const QString shown = readable(widget->toolTip());
    if (shown == widget->toolTip())
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), shown, widget, QRect(), widget->toolTipDuration());
    return true;
}

} // namespace kf
