/*
 * Paints and sizes the sidebar's rows from item roles. kindRole picks a header or a topic row, and
 * titleRole and snippetRole hold HighlightedText whose emphasis ranges become bold text on an
 * accent-tinted ground. Topic rows let the style draw the selection background first. The title
 * (up to four lines) and the optional snippet (up to two) are then laid out with QTextLayout, with
 * an ellipsis added where text is cut. sizeHint counts lines through lineCount, using the same
 * wrapping mode, formats and line limits as the painting.
 */
#include "help/widgets/HelpTopicRowDelegate.h"

#include "ui/AppPalette.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace kf {

namespace {

constexpr int kHorizontalPadding = 10;
constexpr int kVerticalPadding = 5;
constexpr int kLineGap = 2;
constexpr int kHeaderTopGap = 8;
constexpr int kSnippetLines = 2;
// A long title wraps rather than being cut: the sidebar is narrow and titles are what people scan.
constexpr int kTitleLines = 4;

// Each emphasis range becomes one format with the same bold weight and an accent ground at 25%
// opacity; start and length are narrowed to int for QTextLayout.
QList<QTextLayout::FormatRange> emphasisFormats(const HighlightedText& text, const QColor& accent) {
    QTextCharFormat emphasised;
    emphasised.setFontWeight(QFont::Bold);
    QColor ground = accent;
    ground.setAlphaF(0.25f);
    emphasised.setBackground(ground);
    QList<QTextLayout::FormatRange> formats;
    for (const TextRange& range : text.emphasis)
        formats.append({static_cast<int>(range.start), static_cast<int>(range.length), emphasised});
    return formats;
}

// Lays `text` out in at most `maxLines` lines of `width`; the last line leaves room for an
// ellipsis when text remains. Returns the lines' count and whether it was cut.
struct Laid {
    int lines = 0;
    bool cut = false;
    qreal height = 0;
};

// Lines are created until the text runs out or maxLines is reached. When the last allowed line
// still has text after it, that line is set again, narrower by one ellipsis width, so that
// drawText can put "…" after it. For example, with maxLines 2, width 200 and an ellipsis 10 wide:
// if the second line ends before the text does, it is broken at 190 and cut is set.
Laid layOut(QTextLayout& layout, qreal width, int maxLines) {
    Laid laid;
    const QFontMetricsF metrics(layout.font());
    const qreal ellipsisWidth = metrics.horizontalAdvance(QChar(0x2026));
    layout.beginLayout();
    for (int i = 0; i < maxLines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (i == maxLines - 1 && line.textStart() + line.textLength() < layout.text().size()) {
            line.setLineWidth(std::max<qreal>(0, width - ellipsisWidth));
            laid.cut = true;
        }
        // Lines stack with no extra spacing, and height is the running sum of line heights.
        line.setPosition(QPointF(0, laid.height));
        laid.height += line.height();
        ++laid.lines;
    }
    layout.endLayout();
    return laid;
}

// Uses the viewport width when the option comes from an item view, otherwise the option's rect,
// and takes padding off both sides, never going below 40. For example, a 220-pixel viewport gives
// 220 − 2×10 = 200.
qreal availableWidth(const QStyleOptionViewItem& option) {
    qreal width = option.rect.width();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        width = view->viewport()->width();
    return std::max<qreal>(40, width - 2 * kHorizontalPadding);
}

// Returns the height drawn.
qreal drawText(QPainter& painter, const HighlightedText& text, const QFont& font,
               const QColor& colour, const QColor& accent, QPointF at, qreal width, int maxLines) {
    QTextLayout layout(text.text, font);
    layout.setFormats(emphasisFormats(text, accent));
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    const Laid laid = layOut(layout, width, maxLines);
    painter.save();
    painter.setPen(colour);
    // The clip keeps drawing to the laid-out lines and width. The ellipsis goes after the last
    // line's natural width, which layOut left room for.
    painter.setClipRect(QRectF(at, QSizeF(width, laid.height)));
    layout.draw(&painter, at);
    if (laid.cut) {
        const QTextLine last = layout.lineAt(laid.lines - 1);
        // The painter's font is set explicitly because layout.draw uses the layout's font but
        // painter.drawText uses the painter's.
        painter.setFont(font);
        painter.drawText(at + QPointF(last.naturalTextWidth(), last.y() + last.ascent()),
                         QString(QChar(0x2026)));
    }
    painter.restore();
    return laid.height;
}

int lineCount(const HighlightedText& text, const QFont& font, qreal width, int maxLines) {
    QTextLayout layout(text.text, font);
    // Bold emphasis changes text widths, so the same ranges are applied; the colour is irrelevant
    // for counting, hence transparent.
    layout.setFormats(emphasisFormats(text, Qt::transparent));
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    return layOut(layout, width, maxLines).lines;
}

} // namespace

QFont HelpTopicRowDelegate::snippetFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(11);
    return font;
}

// Header and snippet share the 11-pixel size; headers differ by their DemiBold weight.
QFont HelpTopicRowDelegate::headerFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    return font;
}

void HelpTopicRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem styled = option;
    initStyleOption(&styled, index);
    const AppPalette colours = AppPalette::matching(option.palette);
    const auto kind = static_cast<RowKind>(index.data(kindRole).toInt());
    // Painting uses the row's own rect width, less padding on both sides.
    const qreal width = option.rect.width() - 2 * kHorizontalPadding;

    if (kind == RowKind::header) {
        const QFont font = headerFont(option.font);
        painter->save();
        painter->setFont(font);
        painter->setPen(colours.textSecondary);
        // The top gap pushes the header down to separate sections, and the name is elided to one
        // line rather than wrapped.
        const QRect text =
            option.rect.adjusted(kHorizontalPadding, kHeaderTopGap, -kHorizontalPadding, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(),
                                                        Qt::ElideRight, text.width()));
        painter->restore();
        return;
    }

    // The selection's background, as the style draws it; the text is ours.
    styled.text.clear();
    styled.icon = QIcon();
    const QWidget* widget = option.widget;
    // Falls back to the application style when the option carries no widget.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &styled, painter, widget);

    const bool selected = option.state & QStyle::State_Selected;
    // On a selected row the title and the snippet both use HighlightedText, so they stay readable
    // on the selection colour.
    const QColor primary = selected ? option.palette.color(QPalette::HighlightedText)
                                    : option.palette.color(QPalette::Text);
    const QColor secondary = selected ? primary : colours.textSecondary;
    const auto title = index.data(titleRole).value<HighlightedText>();
    QPointF at(option.rect.left() + kHorizontalPadding, option.rect.top() + kVerticalPadding);
    // The title's drawn height moves the point down, so the snippet starts right under however
    // many lines the title took.
    at.ry() +=
        drawText(*painter, title, option.font, primary, colours.appAccent, at, width, kTitleLines);
    const QVariant snippet = index.data(snippetRole);
    if (snippet.isValid()) {
        at.ry() += kLineGap;
        drawText(*painter, snippet.value<HighlightedText>(), snippetFont(option.font), secondary,
                 colours.appAccent, at, width, kSnippetLines);
    }
}

QSize HelpTopicRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const auto kind = static_cast<RowKind>(index.data(kindRole).toInt());
    const int width = static_cast<int>(availableWidth(option));
    if (kind == RowKind::header)
        return {width, QFontMetrics(headerFont(option.font)).height() + kHeaderTopGap + 4};
    const int titleLines = lineCount(index.data(titleRole).value<HighlightedText>(), option.font,
                                     availableWidth(option), kTitleLines);
    // At least one title line is counted, so an empty title still gets a row. For example, if the
    // title takes 2 lines at a 17-pixel line height, that gives 2×17 + 2×5 = 44; a one-line
    // snippet with a 14-pixel line height adds 2 + 14, making 60.
    qreal height =
        std::max(1, titleLines) * QFontMetricsF(option.font).height() + 2 * kVerticalPadding;
    const QVariant snippet = index.data(snippetRole);
    if (snippet.isValid()) {
        const QFont font = snippetFont(option.font);
        const int lines = lineCount(snippet.value<HighlightedText>(), font, availableWidth(option),
                                    kSnippetLines);
        height += kLineGap + lines * QFontMetricsF(font).height();
    }
    // The height is rounded up so that fractional line heights do not clip the last line.
    return {width, static_cast<int>(std::ceil(height))};
}

} // namespace kf
