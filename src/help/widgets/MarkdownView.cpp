/*
 * Renders a markdown string as HTML in a read-only QTextBrowser, styled from the current palette,
 * with images loaded from a local folder through loadResource and scaled to the viewport in
 * fitImages. Search matches are overlaid as extra selections, so highlighting never edits the
 * document. showMarkdown stores the markdown and resets the highlight, render() rebuilds the
 * document from that state, and setHighlight() only marks matches again. render() also runs on a
 * palette change so that colours follow the theme. Clicked links are re-emitted as linkActivated
 * for the owner to handle.
 */
#include "help/widgets/MarkdownView.h"

#include "help/MarkdownHtml.h"
#include "ui/AppPalette.h"
#include "ui/FindIndicator.h"
#include "ui/TextFindBar.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTimer>

namespace kf {

namespace {

constexpr int kBodyPixels = 15;
constexpr int kMargin = 24;

// Formats a colour for the style sheet; for example, (200, 30, 30) at alpha 0.5 gives "rgba(200,
// 30, 30, 0.5)".
QString rgba(const QColor& colour, double alpha = 1.0) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(alpha);
}

} // namespace

MarkdownView::MarkdownView(QWidget* parent)
    : QTextBrowser(parent), findBar_(new TextFindBar(this)) {
    setObjectName(QStringLiteral("helpMarkdown"));
    // With both off, clicking a link only emits anchorClicked, and the browser never navigates
    // away from the topic.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    QFont font = this->font();
    font.setPixelSize(kBodyPixels);
    setFont(font);
    document()->setDocumentMargin(kMargin);
    connect(this, &QTextBrowser::anchorClicked, this, &MarkdownView::linkActivated);
    // The find bar reports the height of its band, and a top viewport margin of that height keeps
    // the band from covering the first lines.
    connect(findBar_, &TextFindBar::bandChanged, this,
            [this](int height) { setViewportMargins(0, height, 0, 0); });
}

QColor MarkdownView::highlightColour() {
    QColor yellow(255, 204, 0);
    yellow.setAlphaF(0.55f);
    return yellow;
}

void MarkdownView::showMarkdown(const QString& markdown,
                                const std::optional<QString>& imageFolder) {
    markdown_ = markdown;
    // Image names in the coming render resolve through this folder.
    images_ = HelpImageProvider(imageFolder);
    // Clearing the stored query means a setHighlight call after this, such as HelpDetailView's,
    // marks the matches again even when the query has not changed.
    highlightQuery_.clear();
    render();
    // Scrolling resets after the render, so a new topic opens at its top.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

QVariant MarkdownView::loadResource(int type, const QUrl& name) {
    // Only pictures are loaded, and only from this machine: the help window never goes to the
    // network, and a topic cannot pull in style sheets or other documents.
    if (type != QTextDocument::ImageResource)
        return {};
    const QImage image = images_.loadImage(name);
    if (image.isNull())
        return {};
    return image;
}

void MarkdownView::changeEvent(QEvent* event) {
    QTextBrowser::changeEvent(event);
    // The rendering_ flag stops a palette change raised during render() from starting a nested
    // render. The scroll position is restored afterwards, so a theme switch does not jump back to
    // the top.
    if (event->type() == QEvent::PaletteChange && !rendering_) {
        const int position = verticalScrollBar()->value();
        render();
        verticalScrollBar()->setValue(position);
    }
}

void MarkdownView::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    // Images are fitted again on every resize, so a narrowed pane shrinks them and a widened one
    // lets them grow back up to natural size.
    fitImages();
}

void MarkdownView::render() {
    rendering_ = true;
    document()->clear();
    // The default style sheet applies only to HTML set after it, so it has to come before setHtml.
    document()->setDefaultStyleSheet(styleSheet());
    setHtml(markdownToHtml(markdown_));
    fitImages();
    // Marks are laid again after each render because the old extra selections hold cursors into
    // the document just replaced.
    markHighlights();
    rendering_ = false;
}

void MarkdownView::setHighlight(const QString& query) {
    const QString q = trimmedQuery(query);
    // The query is compared after trimmedQuery; an unchanged result leaves the marks and the
    // scroll position alone.
    if (q == highlightQuery_)
        return;
    highlightQuery_ = q;
    markHighlights();
    if (!highlighted_.isEmpty()) {
        bringFirstHighlightIntoView();
    } else if (!q.isEmpty()) {
        setTextCursor(QTextCursor(document()));
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
    }
}

void MarkdownView::markHighlights() {
    // Extra selections lie over the text, so the rendered topic itself is never changed.
    highlighted_ = highlightQuery_.isEmpty()
                       ? QList<TextRange>()
                       : findMatches(highlightQuery_, document()->toPlainText());
    QList<ExtraSelection> marks;
    for (const TextRange& range : std::as_const(highlighted_)) {
        ExtraSelection mark;
        mark.cursor = QTextCursor(document());
        mark.cursor.setPosition(static_cast<int>(range.start));
        mark.cursor.setPosition(static_cast<int>(range.end()), QTextCursor::KeepAnchor);
        mark.format.setBackground(highlightColour());
        marks.append(mark);
    }
    setExtraSelections(marks);
}

void MarkdownView::bringFirstHighlightIntoView() {
    const int start = static_cast<int>(highlighted_.constFirst().start);
    const int end = static_cast<int>(highlighted_.constFirst().end());
    // Show the whole first match, then leave the cursor at its start so that nothing is selected.
    QTextCursor cursor(document());
    cursor.setPosition(end);
    setTextCursor(cursor);
    ensureCursorVisible();
    cursor.setPosition(start);
    setTextCursor(cursor);
    ensureCursorVisible();
    // The text is often filled before its page of the detail view is shown; flash once the view
    // is on screen and laid out.
    QTimer::singleShot(0, this, [this, start, end] {
        if (isVisible())
            findBar_->indicator().flash(start, end);
    });
}

// Colours come from the live palette and AppPalette, so a render after a palette change picks up
// the new theme; table borders use the secondary text colour at half opacity.
QString MarkdownView::styleSheet() const {
    const AppPalette colours = AppPalette::matching(palette());
    const QColor text = palette().color(QPalette::Text);
    const QColor link = palette().color(QPalette::Link);
    const QColor rule = colours.textSecondary;
    return QStringLiteral(
               "body { color: %1; }"
               "a { color: %2; text-decoration: none; }"
               "h1 { font-size: 26px; font-weight: 600; margin-top: 0px; margin-bottom: 12px; }"
               "h2 { font-size: 20px; font-weight: 600; margin-top: 18px; margin-bottom: 8px; }"
               "h3 { font-size: 17px; font-weight: 600; margin-top: 14px; margin-bottom: 6px; }"
               "p, ul, ol { margin-top: 0px; margin-bottom: 10px; }"
               "li { margin-bottom: 3px; }"
               "code { font-family: monospace; background-color: %3; }"
               "pre { font-family: monospace; background-color: %3; padding: 8px; "
               "margin-bottom: 10px; }"
               "blockquote { color: %4; margin-left: 12px; }"
               "table { border-collapse: collapse; margin-bottom: 10px; }"
               "th { background-color: %5; font-weight: 600; }"
               "th, td { border: 1px solid %6; padding: 4px 8px; }")
        .arg(rgba(text), rgba(link), rgba(colours.wellBackground), rgba(colours.textSecondary),
             rgba(colours.panelRaised), rgba(rule, 0.5));
}

void MarkdownView::fitImages() {
    // The room for an image is the viewport less the document margin on both sides and 4 more
    // pixels, never under 32; for example, a 600-pixel viewport gives 600 − 48 − 4 = 548.
    const qreal available =
        std::max<qreal>(32, viewport()->width() - 2 * document()->documentMargin() - 4);
    struct Change {
        int position;
        int length;
        QTextImageFormat format;
    };
    // Edits are collected first and applied after the walk, because changing formats while
    // iterating a block's fragments could split or merge the fragments being visited.
    QList<Change> changes;
    QList<int> blocksToCentre;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        int images = 0;
        bool onlyImages = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) {
                // Whitespace-only text does not stop a block from counting as image-only.
                if (!fragment.text().trimmed().isEmpty())
                    onlyImages = false;
                continue;
            }
            ++images;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage image = document()
                                     ->resource(QTextDocument::ImageResource, QUrl(format.name()))
                                     .value<QImage>();
            if (image.isNull())
                continue;
            const QSizeF natural = image.deviceIndependentSize();
            // Images are only shrunk, never enlarged past natural size, and the height keeps the
            // aspect ratio; for example, 800×400 with 548 available becomes 548×274.
            const qreal width = std::min(natural.width(), available);
            // An image already at that width gets no edit, so a resize to the same width changes
            // nothing.
            if (qFuzzyCompare(format.width(), width))
                continue;
            format.setWidth(width);
            format.setHeight(natural.height() * width / natural.width());
            changes.append({fragment.position(), fragment.length(), format});
        }
        // A paragraph holding only images is centred, and only if it is not centred already.
        if (images > 0 && onlyImages && block.blockFormat().alignment() != Qt::AlignHCenter)
            blocksToCentre.append(block.position());
    }
    for (const Change& change : changes) {
        QTextCursor cursor(document());
        cursor.setPosition(change.position);
        cursor.setPosition(change.position + change.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(change.format);
    }
    for (int position : blocksToCentre) {
        QTextCursor cursor(document());
        cursor.setPosition(position);
        QTextBlockFormat centred = cursor.blockFormat();
        centred.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(centred);
    }
}

} // namespace kf
