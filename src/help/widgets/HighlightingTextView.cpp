#include "help/widgets/HighlightingTextView.h"

#include "help/HelpSearch.h"
#include "ui/FindIndicator.h"
#include "ui/TextFindBar.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

namespace kf {

namespace {

constexpr int kTextPixels = 14;
constexpr int kInset = 20;

} // namespace

HighlightingTextView::HighlightingTextView(QWidget* parent)
    : QTextEdit(parent), findBar_(new TextFindBar(this)) {
    setObjectName(QStringLiteral("helpHighlightingText"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setUndoRedoEnabled(false);
    QFont font = this->font();
    font.setPixelSize(kTextPixels);
    setFont(font);
    document()->setDocumentMargin(kInset);
    // List items read "•<tab>text"; the default tab stop would leave a wide gap.
    setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QStringLiteral("0000")));
}

QColor HighlightingTextView::highlightColour() {
    QColor yellow(255, 204, 0);
    yellow.setAlphaF(0.55f);
    return yellow;
}

void HighlightingTextView::setContent(const QString& text, const QString& query) {
    QString key = query + QChar(u'\0') + text;
    if (lastKey_ == key)
        return;
    lastKey_ = std::move(key);
    applyHighlighting(text, query);
}

void HighlightingTextView::reset() {
    lastKey_.reset();
}

void HighlightingTextView::applyHighlighting(const QString& text, const QString& query) {
    // Through the document: the view's own setPlainText would give the whole text the format
    // under the cursor, which may be a highlight.
    document()->setPlainText(text);
    highlighted_.clear();
    const QString q = trimmedQuery(query);
    const QList<TextRange> ranges = q.isEmpty() ? QList<TextRange>() : findMatches(q, text);
    QTextCharFormat marked;
    marked.setBackground(highlightColour());
    for (const TextRange& range : ranges) {
        QTextCursor cursor(document());
        cursor.setPosition(static_cast<int>(range.start));
        cursor.setPosition(static_cast<int>(range.end()), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(marked);
        highlighted_.append({static_cast<int>(range.start), static_cast<int>(range.length)});
    }

    if (!ranges.isEmpty()) {
        // Show the whole first match, then leave the cursor at its start so that nothing is
        // selected.
        QTextCursor cursor(document());
        cursor.setPosition(static_cast<int>(ranges.constFirst().end()));
        setTextCursor(cursor);
        ensureCursorVisible();
        cursor.setPosition(static_cast<int>(ranges.constFirst().start));
        setTextCursor(cursor);
        ensureCursorVisible();
        // The text is often filled before its page of the detail view is shown; flash once the
        // view is on screen and laid out.
        const int start = static_cast<int>(ranges.constFirst().start);
        const int end = static_cast<int>(ranges.constFirst().end());
        QTimer::singleShot(0, this, [this, start, end] {
            if (isVisible())
                findBar_->indicator().flash(start, end);
        });
    } else {
        setTextCursor(QTextCursor(document()));
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
    }
}

} // namespace kf
