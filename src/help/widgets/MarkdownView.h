#pragma once

#include "help/HelpImageProvider.h"
#include "help/HelpSearch.h"

#include <QTextBrowser>

namespace kf {

class TextFindBar;

// A help topic's Markdown rendered as rich text: selectable, 15 px body text, 24 px margins,
// colours taken from the palette (and redrawn when the appearance changes), pictures from the
// help folder scaled down to fit. While the help is searched, every occurrence of the query is
// marked. Links are not followed here; they are reported. Ctrl+F opens a find bar in a band above
// the text, so that it never hides the text's first lines.
class MarkdownView : public QTextBrowser {
    Q_OBJECT
public:
    explicit MarkdownView(QWidget* parent = nullptr);

    // Shows `markdown` from the top, finding its pictures in `imageFolder`.
    void showMarkdown(const QString& markdown, const std::optional<QString>& imageFolder);
    const QString& markdown() const { return markdown_; }
    TextFindBar& findBar() const { return *findBar_; }

    // Marks every occurrence of the trimmed `query` on a yellow ground, brings the first into
    // view and flashes it; without a match the topic is shown from the top. The query already
    // marked changes nothing, so a redraw never loses the reader's place or selection; a blank
    // one removes the marks and leaves the text where it is.
    void setHighlight(const QString& query);
    // The marked runs, as positions in the shown document.
    const QList<TextRange>& highlightedRanges() const { return highlighted_; }
    static QColor highlightColour();

Q_SIGNALS:
    void linkActivated(const QUrl& link);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    QString styleSheet() const;
    // Scales each picture to the width it can have (never above its own) and centres a picture
    // that stands alone in its paragraph.
    void fitImages();
    void markHighlights();
    void bringFirstHighlightIntoView();

    QString markdown_;
    HelpImageProvider images_{std::nullopt};
    bool rendering_ = false;
    QString highlightQuery_;
    QList<TextRange> highlighted_;
    TextFindBar* findBar_;
};

} // namespace kf
