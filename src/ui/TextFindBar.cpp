/*
 * A find bar that floats over a QTextEdit. The constructor builds the row, wires up the field, the
 * buttons and the Find, FindNext and FindPrevious shortcuts, and filters events from both the text
 * and the field. Every search goes through find. It moves the text's cursor to the match and
 * flashes it, then updateStatus counts the matches and re-places the bar. open and close report
 * the band height through bandChanged, and place keeps an open bar at the viewport's top right
 * whenever the text is resized.
 */
#include "ui/TextFindBar.h"

#include "ui/FindIndicator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace kf {

namespace {

constexpr int kFieldWidth = 180;
constexpr int kInsetFromEdge = 8;

// Walks every occurrence from the document's start. ordinal ends as the number of the last match
// that starts at or before upTo: with matches at 3, 10 and 20 and upTo 10, the function returns 3
// and sets ordinal to 2. The whole document is searched on each status update.
int countMatches(const QTextDocument& document, const QString& query, int upTo, int* ordinal) {
    int count = 0;
    *ordinal = 0;
    // QTextCursor needs a non-const document. The cursor is only used as the starting point for
    // searching.
    QTextCursor at(const_cast<QTextDocument*>(&document));
    while (true) {
        at = document.find(query, at);
        if (at.isNull())
            break;
        ++count;
        if (at.selectionStart() <= upTo)
            *ordinal = count;
    }
    return count;
}

} // namespace

TextFindBar::TextFindBar(QTextEdit* text)
    : QFrame(text), text_(text), field_(new QLineEdit), status_(new QLabel),
      previous_(new QToolButton), next_(new QToolButton), indicator_(new FindIndicator(text)) {
    setObjectName(QStringLiteral("textFindBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    field_->setObjectName(QStringLiteral("findField"));
    field_->setPlaceholderText(tr("Find"));
    field_->setClearButtonEnabled(true);
    field_->setFixedWidth(kFieldWidth);
    field_->installEventFilter(this);
    status_->setObjectName(QStringLiteral("findStatus"));
    previous_->setText(QStringLiteral("‹"));
    previous_->setToolTip(tr("Previous match (Shift+Return)"));
    next_->setText(QStringLiteral("›"));
    next_->setToolTip(tr("Next match (Return)"));
    auto* done = new QToolButton;
    done->setText(tr("Done"));
    done->setToolTip(tr("Close the find bar (Esc)"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(4);
    row->addWidget(field_);
    row->addWidget(status_);
    row->addWidget(previous_);
    row->addWidget(next_);
    row->addWidget(done);

    // textEdited fires only for the user's edits, not for text set by code. Searching from the
    // selection start lets the current match grow in place.
    connect(field_, &QLineEdit::textEdited, this, [this] { find(false, true); });
    connect(previous_, &QToolButton::clicked, this, &TextFindBar::findPrevious);
    connect(next_, &QToolButton::clicked, this, &TextFindBar::findNext);
    connect(done, &QToolButton::clicked, this, &TextFindBar::close);

    // The shortcuts belong to the text with WidgetWithChildrenShortcut, so they fire while the
    // focus is in the text or its children, including this bar, which is the text's child.
    auto* openKey = new QShortcut(QKeySequence::Find, text, this, &TextFindBar::open);
    openKey->setContext(Qt::WidgetWithChildrenShortcut);
    auto* nextKey = new QShortcut(QKeySequence::FindNext, text, this, &TextFindBar::findNext);
    nextKey->setContext(Qt::WidgetWithChildrenShortcut);
    auto* previousKey =
        new QShortcut(QKeySequence::FindPrevious, text, this, &TextFindBar::findPrevious);
    previousKey->setContext(Qt::WidgetWithChildrenShortcut);

    // Watching the text's resizes lets an open bar follow the viewport's corner.
    text_->installEventFilter(this);
    hide();
}

void TextFindBar::open() {
    place();
    show();
    raise();
    // The band is the bar's height plus an 8 px inset above and below: a 30 px bar gives 46.
    Q_EMIT bandChanged(sizeHint().height() + 2 * kInsetFromEdge);
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void TextFindBar::close() {
    hide();
    Q_EMIT bandChanged(0);
    text_->setFocus(Qt::OtherFocusReason);
}

bool TextFindBar::findNext() {
    return find(false, false);
}

bool TextFindBar::findPrevious() {
    return find(true, false);
}

QString TextFindBar::statusText() const {
    return status_->text();
}

// With an empty query, the status is cleared and the arrows disabled, and the cursor stays where
// it is.
bool TextFindBar::find(bool backwards, bool fromSelectionStart) {
    const QString query = field_->text();
    if (query.isEmpty()) {
        updateStatus(false);
        return false;
    }
    QTextDocument& document = *text_->document();
    QTextCursor from = text_->textCursor();
    // Typing more of a word keeps the match where it is rather than jumping past it.
    if (fromSelectionStart)
        from.setPosition(from.selectionStart());
    const QTextDocument::FindFlags flags =
        backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // With a selection, a forward search starts after it and a backward search before it, so
    // repeating findNext steps past the current match.
    QTextCursor found = document.find(query, from, flags);
    if (found.isNull()) {
        // When nothing lies beyond the cursor, the search runs again from the document's start, or
        // from its end when going backwards. A second miss means the query is nowhere in the text.
        QTextCursor wrapped(&document);
        if (backwards)
            wrapped.movePosition(QTextCursor::End);
        found = document.find(query, wrapped, flags);
    }
    if (!found.isNull()) {
        text_->setTextCursor(found);
        text_->ensureCursorVisible();
        indicator_->flash(found.selectionStart(), found.selectionEnd());
    }
    updateStatus(!found.isNull());
    return !found.isNull();
}

void TextFindBar::updateStatus(bool found) {
    const QString query = field_->text();
    if (query.isEmpty()) {
        status_->clear();
    } else if (!found) {
        status_->setText(tr("Not found"));
    } else {
        int ordinal = 0;
        // The ordinal is counted against the cursor that find has just placed on the match.
        const int count =
            countMatches(*text_->document(), query, text_->textCursor().selectionStart(), &ordinal);
        //: The match shown and the number of matches: "2 of 5".
        status_->setText(tr("%1 of %2").arg(ordinal).arg(count));
    }
    // The arrows only work while the query has a match.
    previous_->setEnabled(found);
    next_->setEnabled(found);
    // The status text changes the bar's size hint, so an open bar is placed again to keep its
    // right edge inset.
    if (isVisible())
        place();
}

void TextFindBar::place() {
    const QRect area = text_->viewport()->geometry();
    // A narrow text gets a narrower bar rather than one that hangs over its left edge. It sits at
    // the top of the view, in the band above the text when the view keeps one.
    const int width = qMin(sizeHint().width(), area.width() - 2 * kInsetFromEdge);
    // Example: for a viewport at x 0 that is 600 px wide (right edge 599) and a 320 px hint, the
    // width is 320 and x is 599 - 320 - 8 = 271. For a 200 px viewport, the width shrinks to 184.
    setGeometry(area.right() - width - kInsetFromEdge, text_->contentsRect().top() + kInsetFromEdge,
                width, sizeHint().height());
}

bool TextFindBar::eventFilter(QObject* watched, QEvent* event) {
    // The resize is not consumed, so the text still handles it.
    if (watched == text_ && event->type() == QEvent::Resize && isVisible())
        place();
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            // Consuming the key keeps Escape and Return from reaching the line edit or any widget
            // above it.
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace kf
