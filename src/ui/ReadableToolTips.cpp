/*
 * Watches tooltip events for the whole application and, for a widget whose plain tooltip has a
 * line longer than longestLine, shows a rich-text copy broken at spaces instead. readable() does
 * the wrapping; eventFilter() steps in only when readable() changed the text, leaving every other
 * tooltip to Qt.
 */
#include "ui/ReadableToolTips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace kf {

ReadableToolTips::ReadableToolTips(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

ReadableToolTips::~ReadableToolTips() {
    qApp->removeEventFilter(this);
}

QString ReadableToolTips::readable(const QString& toolTip) {
    if (Qt::mightBeRichText(toolTip))
        return toolTip;
    const QStringList paragraphs = toolTip.split(QLatin1Char('\n'));
    const bool hasLongLine =
        std::any_of(paragraphs.begin(), paragraphs.end(),
                    [](const QString& paragraph) { return paragraph.size() > longestLine; });
    if (!hasLongLine)
        return toolTip;
    // Broken into lines here, at whole words, and kept so: a tooltip left to wrap rich text
    // itself squeezes a short paragraph into a narrow column.
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        QString line;
        // Greedy wrapping: a word starts a new line when a space and the word would pass
        // longestLine; a word longer than the limit still sits alone on a line, unbroken.
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            if (!line.isEmpty() && line.size() + 1 + word.size() > longestLine) {
                lines << line;
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        // Each paragraph closes its last line, so an empty paragraph from "\n\n" stays a blank
        // line.
        lines << line;
    }
    // Escaped only after wrapping, so "&" counts as one character, not five.
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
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
    // Returning true keeps Qt from also showing the unwrapped text.
    QToolTip::showText(help->globalPos(), shown, widget, QRect(), widget->toolTipDuration());
    return true;
}

} // namespace kf
