#pragma once

#include <QTextEdit>

namespace kf {

class TextFindBar;

// A topic's plain text, read-only and selectable, with every occurrence of the search query on a
// yellow ground and the first one scrolled into view and flashed. Giving it the text and query it
// already shows changes nothing, so a redraw never loses the reader's place or selection. Ctrl+F
// opens a find bar over it.
class HighlightingTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit HighlightingTextView(QWidget* parent = nullptr);

    void setContent(const QString& text, const QString& query);
    // Forgets what is shown, so that the next setContent lays the text out afresh.
    void reset();

    // The ranges now highlighted, as (start, length) pairs in the text.
    QList<QPair<int, int>> highlightedRanges() const { return highlighted_; }

    static QColor highlightColour();

    TextFindBar& findBar() const { return *findBar_; }

private:
    void applyHighlighting(const QString& text, const QString& query);

    std::optional<QString> lastKey_;
    QList<QPair<int, int>> highlighted_;
    TextFindBar* findBar_;
};

} // namespace kf
